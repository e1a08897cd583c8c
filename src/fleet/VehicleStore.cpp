#include "fleet/VehicleStore.h"

namespace tramonel::fleet {

VehicleStore::VehicleStore(const data::Database& db)
    : byName_(db, "veiculo", "codveiculo", "veiculo")
    , byPlate_(db, "veiculo", "codveiculo", "placa")
{
}

QStringList VehicleStore::names() const
{
    return byName_.names();
}

std::optional<qint64> VehicleStore::idByName(const QString& veiculo) const
{
    return byName_.idByName(veiculo);
}

std::optional<qint64> VehicleStore::idByPlate(const QString& placa) const
{
    return byPlate_.idByName(placa);
}

QString VehicleStore::nameByPlate(const QString& placa) const
{
    return byPlate_.rowByName("veiculo", placa).firstText("veiculo");
}

} // namespace tramonel::fleet
