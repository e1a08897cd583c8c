/*
 * Gives each test a database of its own: a SQLite file in a temporary directory, or a freshly
 * created PostgreSQL database on the server named by TRAMONEL_TEST_PG. The schema is migrated into
 * it on request. engines() decides which engines a data-driven test runs.
 */
#include "support/TestDatabase.h"

#include "schema/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>
#include <mutex>

namespace tramonel::test {

using data::ConnectionSettings;
using data::Database;
using data::Engine;

namespace {

// Parses "key=value" pairs separated by ";". Example: "host=db;port=5432;user=t" gives host db,
// port 5432 and user t. Unknown keys are ignored.
ConnectionSettings pgServer()
{
    ConnectionSettings s;
    s.engine = Engine::Postgres;
    const QString server = qEnvironmentVariable("TRAMONEL_TEST_PG");
    for (const QString& part : server.split(';', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0).trimmed();
        const QString value = part.section('=', 1).trimmed();
        if (key == "host")
            s.host = value;
        else if (key == "port")
            s.port = value.toInt();
        else if (key == "user")
            s.user = value;
        else if (key == "password")
            s.password = value;
    }
    // Connects to the maintenance database, because the test database does not exist yet when
    // CREATE or DROP runs.
    s.database = "postgres";
    return s;
}

QString uniqueName()
{
    static QAtomicInt counter;
    // Process id plus an atomic counter, e.g. tramonel_t4242_0 and then tramonel_t4242_1; used as
    // both the connection name and the PostgreSQL database name.
    return QString("tramonel_t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

QList<Engine> engines()
{
    QList<Engine> list { Engine::Sqlite };
    if (!qEnvironmentVariableIsEmpty("TRAMONEL_TEST_PG")) {
        list << Engine::Postgres;
        return list;
    }
    if (postgresRequired())
        qFatal("TRAMONEL_TEST_PG_REQUIRED is set but TRAMONEL_TEST_PG names no PostgreSQL server: "
               "the PostgreSQL rows cannot run.");
    static std::once_flag told;
    std::call_once(told, [] {
        std::printf("SKIP: PostgreSQL rows left out: TRAMONEL_TEST_PG names no server "
                    "(scripts/run-tests.sh starts one).\n");
        std::fflush(stdout);
    });
    return list;
}

bool postgresRequired()
{
    return qEnvironmentVariableIntValue("TRAMONEL_TEST_PG_REQUIRED") != 0;
}

QString engineName(Engine e)
{
    return e == Engine::Sqlite ? "sqlite" : "postgres";
}

void addEngineRows()
{
    QTest::addColumn<int>("engine");
    for (Engine e : engines())
        QTest::newRow(qPrintable(engineName(e))) << int(e);
}

TestDatabase::TestDatabase(Engine engine, bool migrated)
{
    const QString conn = uniqueName();
    if (engine == Engine::Sqlite) {
        dir_ = std::make_unique<QTemporaryDir>();
        settings_.engine = Engine::Sqlite;
        settings_.sqlitePath = dir_->filePath("test.db");
    } else {
        const ConnectionSettings server = pgServer();
        {
            // The admin connection is closed inside its own block, before the test connection
            // opens.
            Database admin = Database::open(server, conn + "_admin");
            admin.exec(QString("CREATE DATABASE %1").arg(conn));
            admin.close();
        }
        // Set only after CREATE DATABASE has returned, so the destructor drops only a database
        // this object made.
        pgName_ = conn;
        settings_ = server;
        settings_.database = conn;
    }
    db_ = Database::open(settings_, conn);
    if (migrated)
        schema::migrate(db_);
}

TestDatabase::~TestDatabase()
{
    const QString conn = db_.isValid() ? db_.handle().connectionName() : QString();
    // Closing first is needed because PostgreSQL refuses to drop a database that still has
    // sessions.
    db_.close();
    if (!pgName_.isEmpty()) {
        // Drop errors are swallowed so the destructor never throws; any leftover database stays on
        // the server.
        try {
            Database admin = Database::open(pgServer(), conn + "_drop");
            admin.exec(QString("DROP DATABASE IF EXISTS %1").arg(pgName_));
            admin.close();
        } catch (const data::DbError&) {
        }
    }
}

} // namespace tramonel::test
