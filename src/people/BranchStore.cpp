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

namespace {

const QString codeAndName = QStringLiteral("codigo || ' - ' || fantasia");

} // namespace

QStringList BranchStore::codesAndNames() const
{
    return data::Rows::fetch(lookup_.db(), QString("SELECT %1 AS nome FROM filial ORDER BY codigo").arg(codeAndName))
        .texts("nome");
}

qint64 BranchStore::codeByCodeAndName(const QString& text) const
{
    return data::Rows::fetch(lookup_.db(),
        QString("SELECT MIN(codigo) AS codigo FROM filial WHERE %1 = :texto").arg(codeAndName), { { ":texto", text } })
        .firstInteger("codigo");
}

} // namespace tramonel::people
