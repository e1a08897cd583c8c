#pragma once

#include "schema/Schema.h"

#include <QDateTime>

#include <functional>
#include <vector>

namespace tramonel::schema {

// One numbered step of the schema. `apply` must be safe to run again on a database
// that already has the step (IF NOT EXISTS, inserts that skip stored rows).
struct Migration {
    int version = 0;
    QString description;
    std::function<void(const data::Database&)> apply;
};

// The program's own steps, numbered 1, 2, ... in order.
const std::vector<Migration>& migrations();

// Brings the database to the last step of `steps` (see migrate(db) in Schema.h).
MigrationResult migrate(const data::Database& db, const std::vector<Migration>& steps);

// The dated copy beside an SQLite file, made before upgrading it to `toVersion`:
// "<file>.antes-v<N>-<yyyyMMdd-HHmm>.bak" (with "-2", "-3"... when taken).
QString backupFileName(const QString& databaseFile, int toVersion, const QDateTime& when);

bool tableExists(const data::Database& db, const QString& table);

// The table holding the stored schema version, one row.
inline constexpr const char* versionTable = "tramonel_schema";

} // namespace tramonel::schema
