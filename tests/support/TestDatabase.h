#pragma once

#include "data/Database.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

namespace tramonel::test {

// Engines a suite runs against: SQLite always, PostgreSQL when TRAMONEL_TEST_PG
// names a server ("host=..;port=..;user=.."). Without one, a run that requires it
// (postgresRequired()) stops with an error; any other prints a SKIP line once.
QList<data::Engine> engines();
// The test command requires the PostgreSQL rows: TRAMONEL_TEST_PG_REQUIRED=1.
bool postgresRequired();
QString engineName(data::Engine e);

// A fresh database of its own, with the program's schema unless `migrated` is false.
// PostgreSQL: a new database on the test server, dropped again at the end.
class TestDatabase {
public:
    explicit TestDatabase(data::Engine engine = data::Engine::Sqlite, bool migrated = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    data::Database& db() { return db_; }
    const data::ConnectionSettings& settings() const { return settings_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    data::ConnectionSettings settings_;
    data::Database db_;
    QString pgName_;
};

// Adds a QTest data row per engine, named after it, with column "engine" (int).
void addEngineRows();

} // namespace tramonel::test
