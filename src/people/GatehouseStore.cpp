#include "people/GatehouseStore.h"

namespace tramonel::people {

GatehouseStore::GatehouseStore(const data::Database& db)
    : lookup_(db, "portaria", "codigoportaria", "portaria")
{
}

QStringList GatehouseStore::names() const
{
    return lookup_.names({}, "codfilial, portaria, codigoportaria");
}

std::optional<qint64> GatehouseStore::idByName(const QString& portaria) const
{
    return lookup_.idByName(portaria);
}

} // namespace tramonel::people
