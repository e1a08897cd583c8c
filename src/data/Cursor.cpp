#include "data/Cursor.h"

#include <QAtomicInt>

namespace tramonel::data {

namespace {

QString connectionName()
{
    static QAtomicInt counter;
    return QString("%1-cursor-%2").arg(Database::defaultName()).arg(counter.fetchAndAddRelaxed(1) + 1);
}

const char* const serverCursor = "tramonel_lista";

void declare(const Database& own, const QString& sql)
{
    // Compiling a plan of this size costs about a second before the first row: a list
    // read page by page never gains it back.
    if (own.scalar("SHOW server_version_num").toInt() >= 110000)
        own.exec("SET jit = off");
    own.exec("BEGIN");
    own.exec(QString("DECLARE %1 NO SCROLL CURSOR FOR %2").arg(serverCursor, sql));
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
        if (own_.engine() == Engine::Postgres && params.empty())
            declare(own_, sql);
        else
            query_.emplace(own_.query(sql, params));
    } catch (...) {
        own_.close();
        throw;
    }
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
        if (!query_)
            rows = Rows::fetch(own_, QString("FETCH %1 FROM %2").arg(count).arg(serverCursor));
        else
            rows = Rows::read(*query_, count);
    } catch (const DbError&) {
        atEnd_ = true;
        if (!query_)
            throw;
        throw own_.failed(std::move(*query_), sql_);
    }
    if (rows.count() < count)
        atEnd_ = true;
    return rows;
}

} // namespace tramonel::data
