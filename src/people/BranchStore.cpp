#include "people/BranchStore.h"

namespace tramonel::people {

BranchStore::BranchStore(const data::Database& db)
    : lookup_(db, "filial", "codigo", "fantasia")
{
}

QStringList BranchStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> BranchStore::idByName(const QString& fantasia) const
{
    return lookup_.idByName(fantasia);
}

QString BranchStore::nameByCode(const QString& codigo) const
{
    bool ok = false;
    const qint64 code = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return data::Rows::fetch(
        lookup_.db(), "SELECT fantasia FROM filial WHERE codigo = :codigo", { { ":codigo", code } })
        .firstText("fantasia");
}

} // namespace tramonel::people
