#include "schema/FuelingBranchIndex.h"

#include "schema/Ddl.h"
#include "schema/Tables.h"

namespace tramonel::schema {

void fuelingBranchIndex(const data::Database& db)
{
    // Every index of the table is created if missing: the new one among them.
    for (const QString& sql : createIndexSql(*findTable("abastecimento")))
        db.exec(sql);
}

} // namespace tramonel::schema
