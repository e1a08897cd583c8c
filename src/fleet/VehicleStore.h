#pragma once

#include "data/NameLookup.h"

namespace tramonel::fleet {

// Vehicles: named by their description, found by plate.
class VehicleStore {
public:
    explicit VehicleStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& veiculo) const;
    std::optional<qint64> idByPlate(const QString& placa) const;
    // Description of the vehicle with that plate; empty when none has it.
    QString nameByPlate(const QString& placa) const;

private:
    data::NameLookup byName_;
    data::NameLookup byPlate_;
};

} // namespace tramonel::fleet
