/*
 * Passes fuel names and name-to-code lookups straight through to one name lookup over the
 * combustivel table's code and name columns.
 */
#include "fleet/FuelStore.h"

namespace tramonel::fleet {

FuelStore::FuelStore(const data::Database& db)
    : lookup_(db, "combustivel", "codcombustival", "combustival")
{
}

QStringList FuelStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> FuelStore::idByName(const QString& name) const
{
    return lookup_.idByName(name);
}

} // namespace tramonel::fleet
