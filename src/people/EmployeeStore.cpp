#include "people/EmployeeStore.h"

#include "data/SqlValues.h"

namespace tramonel::people {

EmployeeStore::EmployeeStore(const data::Database& db)
    : lookup_(db, "funcionario", "matricula", "nome")
{
}

QStringList EmployeeStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> EmployeeStore::idByName(const QString& nome) const
{
    return lookup_.idByName(nome);
}

std::optional<double> EmployeeStore::commission(qint64 matricula) const
{
    const data::Rows r = data::Rows::fetch(lookup_.db(),
        "SELECT COALESCE(comisao, 0) AS comisao FROM funcionario WHERE matricula = :id", { { ":id", matricula } });
    if (r.isEmpty())
        return std::nullopt;
    return data::toNumber(r.value(0, "comisao"));
}

} // namespace tramonel::people
