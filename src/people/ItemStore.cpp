#include "people/ItemStore.h"

namespace tramonel::people {

ItemStore::ItemStore(const data::Database& db)
    : lookup_(db, "item", "iditem", "item")
{
}

QStringList ItemStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> ItemStore::idByName(const QString& name) const
{
    return lookup_.idByName(name);
}

} // namespace tramonel::people
