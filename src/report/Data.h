#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

class QSqlQuery;

namespace tramonel::report {

// One record a band prints; field names are looked up without regard to case, since
// PostgreSQL folds unquoted column names to lower case.
using Row = QVariantMap;
using Rows = QList<Row>;

QVariant fieldOf(const Row& row, const QString& field);

// Reads every row of an executed query, column names in upper case.
Rows rowsFromQuery(QSqlQuery& query);

// The named row sets a report reads. A section runs over one of them; elements can
// also read another set by name (its first row), as a heading reads the trip's row.
class DataSet {
public:
    DataSet() = default;
    DataSet(std::initializer_list<std::pair<QString, Rows>> sets);

    void set(const QString& name, Rows rows) { sets_.insert(name, std::move(rows)); }
    const Rows& rows(const QString& name) const;
    bool contains(const QString& name) const { return sets_.contains(name); }

private:
    QHash<QString, Rows> sets_;
};

// What an expression or a check box sees while its band prints.
class Context {
public:
    virtual ~Context() = default;
    // Field of the row being printed (the innermost running section).
    virtual QVariant value(const QString& field) const = 0;
    // Field of a named set: its current row while a section runs over it, else its first.
    virtual QVariant value(const QString& source, const QString& field) const = 0;
    virtual const Row& row() const = 0;
    virtual int page() const = 0; // from 1
    virtual int pageCount() const = 0; // 0 during the first pass
    virtual QDateTime printedAt() const = 0;
};

} // namespace tramonel::report
