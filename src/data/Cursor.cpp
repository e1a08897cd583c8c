#include "data/Cursor.h"

#include <QAtomicInt>

namespace tramonel::data {

namespace {

QString connectionName()
{
    static QAtomicInt counter;
    return QString("%1-cursor-%2").arg(Database::defaultName()).arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

bool Cursor::available(const Database& shared)
{
    if (shared.inTransaction())
        return false;
    const ConnectionSettings& s = shared.settings();
    return s.engine == Engine::Postgres || (!s.sqlitePath.isEmpty() && !s.sqlitePath.startsWith(':'));
}

Cursor::Cursor(const Database& shared, const QString& sql, const Params& params)
    : own_(Database::open(shared.settings(), connectionName()))
    , sql_(sql)
{
    try {
        query_.emplace(own_.query(sql, params));
    } catch (...) {
        own_.close();
        throw;
    }
    fields_ = query_->record();
}

Cursor::~Cursor()
{
    // The connection goes first: a PostgreSQL query freed while its connection is open
    // would read and discard every row the server has not yet sent.
    own_.close();
    query_.reset();
}

Rows Cursor::next(int count)
{
    if (atEnd_)
        return {};
    Rows rows;
    try {
        rows = Rows::read(*query_, count);
    } catch (const DbError&) {
        atEnd_ = true;
        throw own_.failed(std::move(*query_), sql_);
    }
    if (rows.count() < count)
        atEnd_ = true;
    return rows;
}

} // namespace tramonel::data
