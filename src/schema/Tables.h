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

struct Table {
    QString name;
    QString key; // identifier column, the primary key
    std::vector<Column> columns;
    std::vector<UniqueKey> uniques;
    std::vector<QStringList> indexes; // columns of each index, in index order

    QString primaryKeyName() const; // PK_<TABLE>
    const Column* column(const QString& name) const;
};

// IX_<TABLE>_<COLUMN>[_<COLUMN>...]
QString indexName(const QString& table, const QStringList& columns);
// CK_<TABLE>_<COLUMN>: the SQLite check that stands in for the engine's own type checks.
QString checkName(const QString& table, const QString& column);

// Every table of the program, in creation order.
const std::vector<Table>& tables();
const Table* findTable(const QString& name);

} // namespace tramonel::schema
