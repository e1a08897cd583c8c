#pragma once

#include "data/Database.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace tramonel::schema::demo {

// Inserts many rows into one table through prepared statements that are reused for
// every row: several rows per statement, so the per-statement cost of the driver is
// paid once for a whole group. Values are bound by position and must already be in
// their bindable form (see data::Database::bindable). Call finish() before committing.
class BulkInsert {
public:
    BulkInsert(const data::Database& db, const QString& table, const QStringList& columns);

    // Appends one row: exactly as many values as columns, in column order.
    void add(std::initializer_list<QVariant> values);
    void finish();
    qint64 rows() const { return rows_; }

private:
    QString statement(int rowCount) const;
    void run(QSqlQuery& q, int rowCount);

    data::Database db_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    std::vector<QVariant> pending_;
    std::optional<QSqlQuery> many_;
    qint64 rows_ = 0;
};

} // namespace tramonel::schema::demo

namespace tramonel::schema::demo {

// The settings of one large load into empty tables, inside the caller's transaction.
// The tables' secondary indexes are dropped and built again by finish(): one sort each
// instead of millions of scattered insertions. On SQLite the per-row CHECK constraints
// are skipped and the page cache enlarged until the object goes away; the rows come from
// our own generator, and its tests hold them against those constraints.
class BulkLoad {
public:
    BulkLoad(const data::Database& db, const QStringList& tables);
    ~BulkLoad();
    BulkLoad(const BulkLoad&) = delete;
    BulkLoad& operator=(const BulkLoad&) = delete;

    // Builds the indexes again; call before committing.
    void finish();

private:
    data::Database db_;
    QStringList tables_;
    QVariant cacheSize_;
};

} // namespace tramonel::schema::demo
