#pragma once

#include "data/ConnectionSettings.h"
#include "data/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace tramonel::data {

// Named parameters in statement order: {":placa", plate}, ...
using Params = std::vector<std::pair<QString, QVariant>>;

// One open connection, shared by value. A connection belongs to the thread that
// opened it: a worker opens its own with another name.
class Database {
public:
    Database() = default;

    // Opens (and for SQLite creates) the database; throws DbError naming what was tried.
    static Database open(const ConnectionSettings& settings, const QString& connectionName = defaultName());
    static QString defaultName() { return QStringLiteral("tramonel"); }

    bool isValid() const { return d_ != nullptr; }
    Engine engine() const;
    QSqlDatabase handle() const;
    const ConnectionSettings& settings() const;
    void close();

    // Runs a statement with every value bound. Throws DbError on failure.
    QSqlQuery query(const QString& sql, const Params& params = {}) const;
    // Runs a write statement; returns the number of rows it touched.
    int exec(const QString& sql, const Params& params = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {}) const;

    // The form a value takes when bound: empty text becomes NULL, dates take the
    // engine's storage form.
    QVariant bindable(const QVariant& value) const;

    // Transactions nest: only the outermost begin/commit reach the database. An inner
    // rollback, or a statement that fails inside the transaction, dooms the whole of it:
    // the database rolls back when the outermost level ends, and any commit from then on
    // throws instead of reporting a save that did not happen.
    void begin() const;
    void commit() const;
    void rollback() const;
    bool inTransaction() const;

    // Turns a driver error into a DbError (constraint names recognised, statement kept).
    DbError error(const QSqlError& e, const QString& sql = {}) const;
    // The error of a statement that failed on this connection: logged, and inside a
    // transaction it dooms the transaction. Takes the query so that PostgreSQL frees
    // its prepared statement only once the transaction has ended.
    DbError failed(QSqlQuery&& query, const QString& sql) const;

    // Test hook: the k-th statement run from now on (1 = the next one) fails at the
    // database as a real error would, in place of what it was to run; 0 turns it off.
    void failStatementForTesting(int k) const;
    // Statements run since the hook was last set to k > 0.
    int statementsSinceHook() const;

private:
    struct State;
    std::shared_ptr<State> d_;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database db_;
    bool done_ = false;
};

// Inside a transaction: waits until no other workstation is taking a new identifier of
// `table`, and makes the others wait until this transaction ends, so that "largest plus
// one" read now is still free at the commit. PostgreSQL only (a transaction-scoped
// advisory lock per table); SQLite's BEGIN IMMEDIATE already lets one writer in at a time.
// Outside a transaction it does nothing.
void lockNewIds(const Database& db, const QString& table);

// "Largest stored identifier plus one, or 1". Table and column are the program's own names.
// Inside a transaction it first takes lockNewIds(table).
qint64 nextId(const Database& db, const QString& table, const QString& column);

// Outside a transaction, holds the same lock as lockNewIds for as long as it lives (on
// PostgreSQL, for the connection), so a lone insert taking a new identifier waits for
// the others too. Inside a transaction the transaction's own lock does that.
class NewIdLock {
public:
    NewIdLock(const Database& db, const QString& table);
    ~NewIdLock();
    NewIdLock(const NewIdLock&) = delete;
    NewIdLock& operator=(const NewIdLock&) = delete;

private:
    Database db_;
    qint32 key_ = 0;
    bool held_ = false;
};

// Runs `insert(id)` with a fresh identifier; on a unique conflict (another
// workstation took the number) tries once more with a new one. Returns the id used.
template <class Insert>
qint64 insertWithNewId(const Database& db, const QString& table, const QString& column, Insert&& insert)
{
    const NewIdLock lock(db, table);
    for (int attempt = 0;; ++attempt) {
        const qint64 id = nextId(db, table, column);
        try {
            insert(id);
            return id;
        } catch (const DbError& e) {
            if (!e.isUniqueViolation() || attempt > 0 || db.inTransaction())
                throw;
        }
    }
}

// Runs `work()` in one transaction; when it fails on a unique key (another workstation
// took a number meanwhile) the whole save runs once more with fresh numbers. Inside an
// outer transaction it never retries: the outer caller's work is what must run again.
template <class Work> auto saveWithRetry(const Database& db, Work&& work)
{
    const bool outer = db.inTransaction();
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction tx(db);
            auto result = work();
            tx.commit();
            return result;
        } catch (const DbError& e) {
            if (!e.isUniqueViolation() || attempt > 0 || outer)
                throw;
        }
    }
}

} // namespace tramonel::data
