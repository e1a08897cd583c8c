/*
 * Loads rows in batches. add() gathers values into one flat pending buffer, and each time the
 * buffer holds a full batch it runs a multi-row INSERT that is prepared once and reused. finish()
 * sends any remainder through a statement sized to it; the destructor does not, so rows short of a
 * batch are lost if finish() is not called. On SQLite, statements bind through the sqlite3 library
 * directly; on other engines they bind positionally through QSqlQuery. BulkLoad drops the listed
 * tables' indexes when constructed and rebuilds them only in finish(). On SQLite it also switches
 * off check constraints and enlarges the cache, restoring both in its destructor.
 */
#include "schema/demo/BulkInsert.h"

#include "schema/Ddl.h"
#include "schema/Tables.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <sqlite3.h>

namespace tramonel::schema::demo {

namespace {

// Below the smallest limit on bound values per statement that SQLite builds have used.
constexpr int maxValuesPerStatement = 990;
// Caps the rows per statement even when there are few columns.
constexpr int maxRowsPerStatement = 64;

class QtStatement : public BulkInsert::Statement {
public:
    QtStatement(const data::Database& db, const QString& sql)
        : db_(db)
        , q_(db.handle())
    {
        if (!q_.prepare(sql))
            throw db_.error(q_.lastError(), sql);
    }
    void exec(const std::vector<QVariant>& values) override
    {
        // QSqlQuery positions count from 0, in the order of the ? marks in the statement.
        for (std::size_t i = 0; i < values.size(); ++i)
            q_.bindValue(int(i), values[i]);
        if (!q_.exec())
            throw db_.error(q_.lastError());
    }

private:
    data::Database db_;
    QSqlQuery q_;
};

// On SQLite the statement is driven through the library Qt's driver itself uses, on the
// driver's own connection: binding through QSqlQuery costs more than the insert itself
// when millions of rows go in. Errors take the same path as the driver's own.
class SqliteStatement : public BulkInsert::Statement {
public:
    // The QVariant type name is checked before the handle is cast out of it. A connection whose
    // driver exposes no sqlite3 handle throws instead.
    SqliteStatement(const data::Database& db, const QString& sql)
        : db_(db)
    {
        const QVariant h = db.handle().driver()->handle();
        if (qstrcmp(h.typeName(), "sqlite3*") != 0 || !h.data())
            throw data::DbError("Conexão SQLite sem acesso direto à biblioteca.");
        handle_ = *static_cast<sqlite3* const*>(h.data());
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
            fail();
    }
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    void exec(const std::vector<QVariant>& values) override
    {
        // SQLite parameter positions start at 1.
        for (std::size_t i = 0; i < values.size(); ++i)
            bind(int(i) + 1, values[i]);
        const int rc = sqlite3_step(stmt_);
        // The statement is reset whether the step succeeded or not, so the same prepared batch can
        // run again on the next call.
        sqlite3_reset(stmt_);
        if (rc != SQLITE_DONE)
            fail();
    }

private:
    void bind(int pos, const QVariant& v)
    {
        int rc = SQLITE_OK;
        // Integer types are bound as 64-bit integers, doubles as REAL, and nulls as NULL. Every
        // other value is bound as its toString() text.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt_, pos, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, pos, v.toDouble());
            break;
        default:
            if (v.isNull()) {
                rc = sqlite3_bind_null(stmt_, pos);
            } else {
                const QString s = v.toString();
                // The length is in bytes, two per UTF-16 code unit. SQLITE_TRANSIENT makes SQLite
                // copy the text, since s is destroyed at the end of this block.
                rc = sqlite3_bind_text16(stmt_, pos, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            }
        }
        if (rc != SQLITE_OK)
            fail();
    }

    [[noreturn]] void fail() const
    {
        // The extended SQLite code becomes the native error code, so db_.error reports it the same
        // way as errors from the Qt driver.
        const QSqlError e(QString(), QString::fromUtf8(sqlite3_errmsg(handle_)), QSqlError::StatementError,
            QString::number(sqlite3_extended_errcode(handle_)));
        throw db_.error(e);
    }

    data::Database db_;
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

// Rows per statement is 990 divided by the column count, clamped to between 1 and 64. With 4
// columns, 247 is clamped to 64; with 25 columns it is 39.
BulkInsert::BulkInsert(const data::Database& db, const QString& table, const QStringList& columns)
    : db_(db)
    , table_(table)
    , columns_(columns)
    , rowsPerStatement_(std::clamp(maxValuesPerStatement / int(columns.size()), 1, maxRowsPerStatement))
{
    pending_.reserve(std::size_t(rowsPerStatement_) * columns_.size());
}

BulkInsert::~BulkInsert() = default;

// The statement type follows the engine, as in the class comments above.
std::unique_ptr<BulkInsert::Statement> BulkInsert::prepare(int rowCount) const
{
    const QString sql = statement(rowCount);
    if (db_.engine() == data::Engine::Sqlite)
        return std::make_unique<SqliteStatement>(db_, sql);
    return std::make_unique<QtStatement>(db_, sql);
}

// With columns a and b and rowCount 2, this gives INSERT INTO t (a,b) VALUES (?,?),(?,?).
QString BulkInsert::statement(int rowCount) const
{
    QString one = "(";
    for (int i = 0; i < columns_.size(); ++i)
        one += i ? ",?" : "?";
    one += ')';
    QString sql = QString("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(','));
    for (int r = 0; r < rowCount; ++r) {
        if (r)
            sql += ',';
        sql += one;
    }
    return sql;
}

// The counters change only after exec returns, because exec throws on failure, leaving the batch
// still pending.
void BulkInsert::run(Statement& s, int rowCount)
{
    s.exec(pending_);
    rows_ += rowCount;
    pending_.clear();
}

void BulkInsert::add(std::initializer_list<QVariant> values)
{
    append(values.begin(), values.end());
}

void BulkInsert::add(const QVariantList& values)
{
    append(values.constData(), values.constData() + values.size());
}

void BulkInsert::append(const QVariant* begin, const QVariant* end)
{
    // Each add must supply exactly one value per column; otherwise the flat buffer no longer
    // splits into rows.
    Q_ASSERT(end - begin == columns_.size());
    pending_.insert(pending_.end(), begin, end);
    if (pending_.size() < std::size_t(rowsPerStatement_) * columns_.size())
        return;
    // The full-batch statement is prepared on the first full batch and reused for every later one.
    if (!many_)
        many_ = prepare(rowsPerStatement_);
    run(*many_, rowsPerStatement_);
}

void BulkInsert::finish()
{
    // The pending values always form whole rows, so this division is exact.
    const int left = int(pending_.size() / columns_.size());
    if (left > 0)
        run(*prepare(left), left);
}

BulkLoad::BulkLoad(const data::Database& db, const QStringList& tables)
    : db_(db)
    , tables_(tables)
{
    if (db_.engine() == data::Engine::Sqlite) {
        // The current cache size is saved here for the destructor to restore.
        cacheSize_ = db_.scalar("PRAGMA cache_size");
        db_.exec("PRAGMA ignore_check_constraints=ON");
        // A negative cache_size is a size in KiB: 262144 KiB is 256 MiB.
        db_.exec("PRAGMA cache_size=-262144"); // 256 MiB, taken only as the file grows
    }
    // Rows then go in without index upkeep. Names not found among the tables are skipped, both
    // here and in finish().
    for (const QString& name : tables_)
        if (const Table* t = findTable(name))
            for (const QStringList& columns : t->indexes)
                db_.exec(QString("DROP INDEX IF EXISTS %1").arg(indexName(t->name, columns)));
}

BulkLoad::~BulkLoad()
{
    if (db_.engine() != data::Engine::Sqlite)
        return;
    // Destructors must not throw, so a failed restore is swallowed.
    try {
        db_.exec("PRAGMA ignore_check_constraints=OFF");
        db_.exec(QString("PRAGMA cache_size=%1").arg(cacheSize_.toLongLong()));
    } catch (const data::DbError&) {
        // The connection is going away or broken: nothing left to restore.
    }
}

void BulkLoad::finish()
{
    for (const QString& name : tables_)
        if (const Table* t = findTable(name))
            for (const QString& sql : createIndexSql(*t))
                db_.exec(sql);
}

} // namespace tramonel::schema::demo
