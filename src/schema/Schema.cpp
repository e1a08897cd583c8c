/*
 * Answers version and table questions about a database and forwards migrate(db) to the program's
 * own list of steps.
 */
#include "schema/Schema.h"

#include "schema/Migrations.h"
#include "schema/Tables.h"

namespace tramonel::schema {

int programVersion()
{
    // The number of the last listed step, which is 10 with the list as it stands.
    return migrations().back().version;
}

int storedVersion(const data::Database& db)
{
    // Without the version table, the database is treated as holding none of our schema.
    if (!tableExists(db, versionTable))
        return 0;
    // An empty version table makes MAX return NULL, which toInt turns into 0.
    return db.scalar(QString("SELECT MAX(versao) FROM %1").arg(versionTable)).toInt();
}

QStringList missingTables(const data::Database& db)
{
    QStringList missing;
    for (const Table& t : tables())
        if (!tableExists(db, t.name))
            missing << t.name;
    return missing;
}

MigrationResult migrate(const data::Database& db)
{
    return migrate(db, migrations());
}

} // namespace tramonel::schema
