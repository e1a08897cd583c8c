#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tramonel::schema {

// The schema version this program writes.
int programVersion();
// The version stored in the database (0 for a database without our schema).
int storedVersion(const data::Database& db);
// The program's tables that the database lacks, in creation order.
QStringList missingTables(const data::Database& db);

struct MigrationResult {
    int from = 0;
    int to = 0;
    QString backupPath; // SQLite copy made before changing an existing file, or empty
};

// Brings the database to programVersion(): each numbered step in its own transaction,
// safe to run again. Throws DbError, or SchemaTooNew when the stored schema is newer.
MigrationResult migrate(const data::Database& db);

class SchemaTooNew : public data::DbError {
public:
    using data::DbError::DbError;
};

} // namespace tramonel::schema
