#include "finance/AccountStore.h"

namespace tramonel::finance {

AccountStore::AccountStore(const data::Database& db)
    : lookup_(db, "conta", "idconta", "descricao")
{
}

QStringList AccountStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> AccountStore::idByName(const QString& descricao) const
{
    return lookup_.idByName(descricao);
}

std::optional<Account> AccountStore::byName(const QString& descricao) const
{
    const data::Rows r = lookup_.rowByName("idconta, idbanco", descricao);
    if (r.isEmpty())
        return std::nullopt;
    return Account { r.value(0, "idconta").toLongLong(), r.value(0, "idbanco") };
}

} // namespace tramonel::finance
