/*
 * Wraps one named Qt SQL connection, SQLite or PostgreSQL, in a State shared by every copy. Each
 * statement goes through query(), which binds values in their engine form and turns a failure into
 * a DbError through failed() and error(). Nested transactions are counted in State: only the
 * outermost level sends BEGIN, COMMIT or ROLLBACK. A failed statement or an inner rollback marks
 * the transaction doomed, so the outer commit rolls back and throws, and failed queries are held
 * until the transaction ends. New identifiers are "largest plus one", guarded on PostgreSQL by
 * advisory locks keyed on the table name.
 */
#include "data/Database.h"

#include "data/ConstraintNames.h"
#include "data/ErrorLog.h"
#include "data/SqlValues.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <atomic>

namespace tramonel::data {

namespace {

// Read and set atomically, because errors are translated on whichever thread ran the statement.
std::atomic<ConstraintNamer> constraintNamer { nullptr };

} // namespace

void setConstraintNamer(ConstraintNamer namer)
{
    constraintNamer.store(namer);
}

// Shared through d_, so a transaction begun through one copy, such as the copy inside a
// Transaction, is seen by every other copy.
struct Database::State {
    QString name;
    ConnectionSettings settings;
    // 0 means no transaction is open.
    int txDepth = 0;
    bool doomed = false;
    // Failed statements of the open transaction. PostgreSQL refuses to free a prepared
    // statement inside an aborted transaction ("Unable to free statement"), so they
    // are freed after it ends.
    std::vector<QSqlQuery> failedInTransaction;
    // 0 turns the test hook off; otherwise the statement number that must fail, counted in
    // statements.
    int failAt = 0;
    int statements = 0;

    // Also frees the held failed queries, now that the transaction they aborted is over.
    void endTransaction()
    {
        txDepth = 0;
        doomed = false;
        failedInTransaction.clear();
    }
};

namespace {

// The constraint a unique violation names, or empty when it is not one.
QString violatedConstraint(Engine engine, const QSqlError& e)
{
    const QString text = e.databaseText();
    if (engine == Engine::Postgres) {
        // 23505 is PostgreSQL's SQLSTATE for a unique violation; any other code is not treated as
        // one.
        if (e.nativeErrorCode() != "23505")
            return {};
        static const QRegularExpression re(R"(constraint \"([^\"]+)\")");
        const auto m = re.match(text);
        // Names are upper-cased to match the "(TRAMONEL.NAME)" form. When no name is found,
        // "UNIQUE" still marks the error, so isUniqueViolation holds.
        return m.hasMatch() ? m.captured(1).toUpper() : QString("UNIQUE");
    }
    // SQLite names columns, not constraints. For example, "UNIQUE constraint failed: t.a, t.b"
    // gives the columns "t.a,t.b", which the registered namer maps to a constraint name.
    static const QRegularExpression re(R"(UNIQUE constraint failed: ([A-Za-z0-9_.,\s]+))");
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QString columns = m.captured(1).trimmed().toLower().remove(' ');
    const ConstraintNamer namer = constraintNamer.load();
    const QString name = namer ? namer(columns) : QString();
    return name.isEmpty() ? QString("UNIQUE") : name;
}

void sqlitePragmas(const Database& db)
{
    // WAL lets other connections, such as a Cursor's own, read while this one writes.
    db.query("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    // Off by default in SQLite; the tables that declare foreign keys expect them kept.
    db.exec("PRAGMA foreign_keys=ON");
}

} // namespace

Database Database::open(const ConnectionSettings& settings, const QString& connectionName)
{
    // Removing an earlier connection of the same name first stops addDatabase from replacing it
    // while it is in use.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);

    Database db;
    db.d_ = std::make_shared<State>();
    db.d_->name = connectionName;
    db.d_->settings = settings;

    QSqlDatabase h;
    if (settings.engine == Engine::Sqlite) {
        // An empty path falls back to the default and is stored in the settings, so settings() and
        // describe() name the file actually opened. Its folder is created because SQLite creates
        // the file but not the folder.
        const QString path
            = settings.sqlitePath.isEmpty() ? ConnectionSettings::defaultSqlitePath() : settings.sqlitePath;
        db.d_->settings.sqlitePath = path;
        QDir().mkpath(QFileInfo(path).absolutePath());
        h = QSqlDatabase::addDatabase("QSQLITE", connectionName);
        h.setDatabaseName(path);
        // Waits up to 10 seconds for another connection's lock instead of failing at once.
        h.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    } else {
        h = QSqlDatabase::addDatabase("QPSQL", connectionName);
        h.setHostName(settings.host);
        h.setPort(settings.port);
        h.setDatabaseName(settings.database);
        h.setUserName(settings.user);
        h.setPassword(settings.password);
        h.setConnectOptions("connect_timeout=10");
    }
    // Numeric columns come back as double instead of text.
    h.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);

    const QString tried = db.d_->settings.describe();
    if (!h.open()) {
        const QString text
            = QString("Não foi possível abrir o banco de dados (%1): %2").arg(tried, h.lastError().text());
        ErrorLog::write(text, {});
        throw DbError(text);
    }
    // A failure in these setup statements closes the handle and is reported as a failure to open.
    try {
        if (settings.engine == Engine::Sqlite)
            sqlitePragmas(db);
        else
            db.exec("SET client_min_messages TO WARNING");
    } catch (const DbError& e) {
        h.close();
        throw DbError(QString("Não foi possível abrir o banco de dados (%1): %2").arg(tried, e.text()));
    }
    return db;
}

Engine Database::engine() const
{
    return d_->settings.engine;
}

const ConnectionSettings& Database::settings() const
{
    return d_->settings;
}

QSqlDatabase Database::handle() const
{
    // false: a closed connection is returned as it is, without an attempt to reopen it.
    return QSqlDatabase::database(d_->name, false);
}

void Database::close()
{
    // Calling close again, or on a default-constructed Database, does nothing.
    if (!d_)
        return;
    d_->endTransaction();
    {
        QSqlDatabase h = handle();
        h.close();
    }
    QSqlDatabase::removeDatabase(d_->name);
    d_.reset();
}

QVariant Database::bindable(const QVariant& v) const
{
    // An invalid value and empty text both become a typed null, so the driver binds NULL with a
    // definite type.
    if (!v.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : v;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        // A date is bound as midnight of that day. SQLite stores it as ISO text, while PostgreSQL
        // takes the QDateTime.
        return engine() == Engine::Sqlite ? QVariant(isoDateTimeText(d.startOfDay())) : QVariant(d.startOfDay());
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return engine() == Engine::Sqlite ? QVariant(isoDateTimeText(dt)) : QVariant(dt);
    }
    default:
        return v;
    }
}

DbError Database::error(const QSqlError& e, const QString& sql) const
{
    const QString constraint = violatedConstraint(engine(), e);
    // The log receives the driver's own text, before the user-facing prefix is added below.
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    ErrorLog::write(text, sql);
    if (!constraint.isEmpty())
        text = QString("Violação de restrição única (TRAMONEL.%1): %2").arg(constraint, text);
    return DbError(text, constraint, sql);
}

DbError Database::failed(QSqlQuery&& query, const QString& sql) const
{
    DbError e = error(query.lastError(), sql);
    // Outside a transaction the query is simply dropped with the caller's copy.
    if (d_->txDepth > 0) {
        d_->doomed = true;
        d_->failedInTransaction.push_back(std::move(query));
    }
    return e;
}

void Database::failStatementForTesting(int k) const
{
    d_->failAt = k;
    d_->statements = 0;
}

int Database::statementsSinceHook() const
{
    return d_->statements;
}

QSqlQuery Database::query(const QString& sql, const Params& params) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    // The hook counts only while it is set. When it reaches failAt, the statement runs this probe
    // in place of sql and is thrown through failed(), so it is logged and dooms a transaction like
    // a real failure.
    if (d_->failAt > 0 && ++d_->statements == d_->failAt) {
        q.exec("SELECT falha FROM tramonel_falha_de_teste");
        throw failed(std::move(q), sql);
    }
    // PostgreSQL cannot prepare statements such as BEGIN or SET: run those directly.
    if (params.empty()) {
        if (!q.exec(sql))
            throw failed(std::move(q), sql);
        return q;
    }
    // Named placeholders are prepared, then each value is bound in its bindable() form.
    if (!q.prepare(sql))
        throw failed(std::move(q), sql);
    for (const auto& [name, value] : params)
        q.bindValue(name, bindable(value));
    if (!q.exec())
        throw failed(std::move(q), sql);
    return q;
}

int Database::exec(const QString& sql, const Params& params) const
{
    // The count is -1 when the driver cannot tell, as after a SELECT.
    return query(sql, params).numRowsAffected();
}

QVariant Database::scalar(const QString& sql, const Params& params) const
{
    QSqlQuery q = query(sql, params);
    // With no row the result is an invalid QVariant, which toInt and toLongLong read as 0.
    return q.next() ? q.value(0) : QVariant();
}

void Database::begin() const
{
    // A nested begin only deepens the count and sends nothing.
    if (d_->txDepth > 0) {
        ++d_->txDepth;
        return;
    }
    // BEGIN IMMEDIATE takes SQLite's write lock at the start rather than at the first write.
    exec(engine() == Engine::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    // endTransaction first clears any leftover doom and failed queries; setting the depth must
    // come after it, since it resets the depth to 0.
    d_->endTransaction();
    d_->txDepth = 1;
}

void Database::commit() const
{
    if (d_->txDepth == 0)
        return;
    // This check comes before the depth is lowered. Example: at depth 2, an inner statement fails.
    // The inner commit rolls back to depth 1 and throws; the outer commit then finds doomed, sends
    // ROLLBACK and throws.
    if (d_->doomed) {
        rollback();
        const QString text = "A operação não foi gravada: uma etapa anterior falhou e tudo foi desfeito.";
        ErrorLog::write(text, "COMMIT");
        throw DbError(text, {}, "COMMIT");
    }
    if (--d_->txDepth > 0)
        return;
    try {
        exec("COMMIT");
    } catch (...) {
        // The decrement already reached 0; going back to 1 makes rollback send ROLLBACK and reset
        // the state.
        d_->txDepth = 1;
        rollback();
        throw;
    }
    d_->endTransaction();
}

void Database::rollback() const
{
    if (d_->txDepth == 0)
        return;
    if (--d_->txDepth > 0) {
        // The outer levels cannot save part of an operation: they end in a rollback too.
        d_->doomed = true;
        return;
    }
    try {
        exec("ROLLBACK");
    } catch (const DbError&) {
        // Already logged; the connection is broken or the transaction already gone.
    }
    // This runs even when ROLLBACK failed, so the state never stays inside a transaction.
    d_->endTransaction();
}

bool Database::inTransaction() const
{
    // An invalid Database reports no transaction.
    return d_ && d_->txDepth > 0;
}

Transaction::Transaction(const Database& db)
    : db_(db)
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    // A commit that throws has already rolled this level back.
    done_ = true;
    db_.commit();
}

namespace {

// Advisory locks of new identifiers: one key per table in a key space of their own
// (the two-number form, apart from the migrations' single-number lock).
constexpr qint32 newIdLockSpace = 0x54524d4c;

// FNV-1a of the table's name: the same number on every workstation.
qint32 newIdLockKey(const QString& table)
{
    // These are FNV-1a's 32-bit offset basis and prime. The name is lower-cased first, so "Conta"
    // and "conta" share one lock; the cast to qint32 wraps the hash into the signed range the lock
    // functions take.
    quint32 h = 2166136261u;
    for (const char c : table.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return qint32(h);
}

} // namespace

void lockNewIds(const Database& db, const QString& table)
{
    if (db.engine() != Engine::Postgres || !db.inTransaction())
        return;
    // PostgreSQL releases this lock itself at COMMIT or ROLLBACK, so nothing unlocks it.
    db.query("SELECT pg_advisory_xact_lock(:espaco, :chave)",
        { { ":espaco", newIdLockSpace }, { ":chave", newIdLockKey(table) } });
}

NewIdLock::NewIdLock(const Database& db, const QString& table)
    : db_(db)
    , key_(newIdLockKey(table))
{
    // Inside a transaction this does nothing, and held_ stays false, so the destructor unlocks
    // nothing; nextId takes the transaction's own lock instead.
    if (db.engine() != Engine::Postgres || db.inTransaction())
        return;
    // A session-level lock: it lasts until the destructor unlocks it or the connection closes.
    db.query("SELECT pg_advisory_lock(:espaco, :chave)", { { ":espaco", newIdLockSpace }, { ":chave", key_ } });
    held_ = true;
}

NewIdLock::~NewIdLock()
{
    if (!held_)
        return;
    try {
        db_.query("SELECT pg_advisory_unlock(:espaco, :chave)", { { ":espaco", newIdLockSpace }, { ":chave", key_ } });
    } catch (const DbError&) {
        // Already logged; a lost connection releases it anyway.
    }
}

qint64 nextId(const Database& db, const QString& table, const QString& column)
{
    lockNewIds(db, table);
    // COALESCE gives 1 for an empty table; stored identifiers 1, 2 and 5 give 6.
    const QString sql = QString("SELECT COALESCE(MAX(%1)+1,1) FROM %2").arg(column, table);
    return db.scalar(sql).toLongLong();
}

} // namespace tramonel::data
