#pragma once

#include "data/Database.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace tramonel::schema::demo {

// Inserts many rows into one table through one prepared statement reused for every
// group of rows (several rows per statement, so the per-statement cost is paid once per
// group). Values are bound by position and must already be in their bindable form (see
// data::Database::bindable). Call finish() before committing.
class BulkInsert {
public:
    BulkInsert(const data::Database& db, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Appends one row: exactly as many values as columns, in column order.
    void add(std::initializer_list<QVariant> values);
    // A row built up before it is written.
    void add(const QVariantList& values);
    void finish();
    qint64 rows() const { return rows_; }

    // A prepared statement of a fixed number of rows.
    class Statement {
    public:
        virtual ~Statement() = default;
        virtual void exec(const std::vector<QVariant>& values) = 0;
    };

private:
    std::unique_ptr<Statement> prepare(int rowCount) const;
    QString statement(int rowCount) const;
    void run(Statement& s, int rowCount);
    void append(const QVariant* begin, const QVariant* end);

    data::Database db_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    std::vector<QVariant> pending_;
    std::unique_ptr<Statement> many_;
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
