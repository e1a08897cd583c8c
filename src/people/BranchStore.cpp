#include "people/BranchStore.h"

namespace tramonel::people {

BranchStore::BranchStore(const data::Database& db)
    : lookup_(db, "filial", "codigo", "fantasia")
    , byCodeName_(db, "filial", "codigo", "codigo || ' - ' || fantasia")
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

QStringList BranchStore::codeNames() const
{
    return byCodeName_.names();
}

std::optional<qint64> BranchStore::idByCodeName(const QString& text) const
{
    return byCodeName_.idByName(text);
}

QString BranchStore::codeNameOf(qint64 codigo) const
{
    return data::Rows::fetch(lookup_.db(),
        "SELECT codigo || ' - ' || fantasia AS nome FROM filial WHERE codigo = :codigo", { { ":codigo", codigo } })
        .firstText("nome");
}

} // namespace tramonel::people
