#include "finance/BankStore.h"

namespace tramonel::finance {

BankStore::BankStore(const data::Database& db)
    : lookup_(db, "banco", "idbanco", "banco")
{
}

QStringList BankStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> BankStore::idByName(const QString& name) const
{
    return lookup_.idByName(name);
}

} // namespace tramonel::finance
