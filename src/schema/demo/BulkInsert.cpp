#include "schema/demo/BulkInsert.h"

#include "schema/Ddl.h"
#include "schema/Tables.h"

#include <QSqlError>

#include <algorithm>

namespace tramonel::schema::demo {

namespace {
// Below the smallest limit on bound values per statement that SQLite builds have used.
constexpr int maxValuesPerStatement = 990;
constexpr int maxRowsPerStatement = 64;
} // namespace

BulkInsert::BulkInsert(const data::Database& db, const QString& table, const QStringList& columns)
    : db_(db)
    , table_(table)
    , columns_(columns)
    , rowsPerStatement_(std::clamp(maxValuesPerStatement / int(columns.size()), 1, maxRowsPerStatement))
{
    pending_.reserve(std::size_t(rowsPerStatement_) * columns_.size());
}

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

void BulkInsert::run(QSqlQuery& q, int rowCount)
{
    const int n = rowCount * int(columns_.size());
    for (int i = 0; i < n; ++i)
        q.bindValue(i, pending_[std::size_t(i)]);
    if (!q.exec())
        throw db_.error(q.lastError(), table_);
    rows_ += rowCount;
    pending_.clear();
}

void BulkInsert::add(std::initializer_list<QVariant> values)
{
    Q_ASSERT(values.size() == std::size_t(columns_.size()));
    pending_.insert(pending_.end(), values.begin(), values.end());
    if (pending_.size() < std::size_t(rowsPerStatement_) * columns_.size())
        return;
    if (!many_) {
        many_.emplace(db_.handle());
        const QString sql = statement(rowsPerStatement_);
        if (!many_->prepare(sql))
            throw db_.error(many_->lastError(), sql);
    }
    run(*many_, rowsPerStatement_);
}

void BulkInsert::finish()
{
    const int left = int(pending_.size() / columns_.size());
    if (left == 0)
        return;
    QSqlQuery q(db_.handle());
    const QString sql = statement(left);
    if (!q.prepare(sql))
        throw db_.error(q.lastError(), sql);
    run(q, left);
}

BulkLoad::BulkLoad(const data::Database& db, const QStringList& tables)
    : db_(db)
    , tables_(tables)
{
    if (db_.engine() == data::Engine::Sqlite) {
        cacheSize_ = db_.scalar("PRAGMA cache_size");
        db_.exec("PRAGMA ignore_check_constraints=ON");
        db_.exec("PRAGMA cache_size=-262144"); // 256 MiB, taken only as the file grows
    }
    for (const QString& name : tables_)
        if (const Table* t = findTable(name))
            for (const QStringList& columns : t->indexes)
                db_.exec("DROP INDEX IF EXISTS " + indexName(t->name, columns));
}

BulkLoad::~BulkLoad()
{
    if (db_.engine() != data::Engine::Sqlite)
        return;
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
