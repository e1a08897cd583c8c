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

bool BranchStore::readCode(const QString& text, std::optional<qint64>& code)
{
    code.reset();
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    if (ok)
        code = value;
    return ok;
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
