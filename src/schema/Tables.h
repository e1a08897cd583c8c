#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tramonel::schema {

// Abstract column types; Ddl.cpp maps them to each engine.
enum class Type {
    Integer, // whole number
    Number, // number without declared precision
    Decimal, // number(size, scale)
    Text, // text of at most `size` characters
    Date, // date with time of day
    Binary, // bytes kept as they are (a scanned file)
};

struct Column {
    QString name;
    Type type = Type::Integer;
    int size = 0;
    int scale = 0;
};

struct UniqueKey {
    QString name;
    QStringList columns;
};

// A column naming a row of another table by that table's identifier: FK_<TABLE>_<COLUMN>.
struct ForeignKey {
    QString column;
    QString table;
};

// A rule over a row's columns, in SQL both engines read the same.
struct Check {
    QString name;
    QString condition;
};

struct Table {
    QString name;
    QString key; // identifier column, the primary key
    std::vector<Column> columns;
    std::vector<UniqueKey> uniques;
    std::vector<QStringList> indexes; // columns of each index, in index order
    std::vector<ForeignKey> foreignKeys = {};
    std::vector<Check> checks = {};

    QString primaryKeyName() const; // PK_<TABLE>
    const Column* column(const QString& name) const;
};

// IX_<TABLE>_<COLUMN>[_<COLUMN>...]
QString indexName(const QString& table, const QStringList& columns);
QString foreignKeyName(const QString& table, const QString& column);
// CK_<TABLE>_<COLUMN>: the SQLite check that stands in for the engine's own type checks.
QString checkName(const QString& table, const QString& column);

// Every table of the program, in creation order.
const std::vector<Table>& tables();
const Table* findTable(const QString& name);

} // namespace tramonel::schema
