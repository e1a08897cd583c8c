#include "people/SupplierStore.h"

namespace tramonel::people {

SupplierStore::SupplierStore(const data::Database& db)
    : lookup_(db, "fornecedor", "idfornec", "fantasia")
{
}

QStringList SupplierStore::names() const
{
    return lookup_.names();
}

QStringList SupplierStore::activeNames() const
{
    return lookup_.names("situacao = 'A'");
}

std::optional<qint64> SupplierStore::idByName(const QString& fantasia) const
{
    return lookup_.idByName(fantasia);
}

} // namespace tramonel::people
