#pragma once

#include "data/NameLookup.h"

namespace tramonel::people {

// Gatehouses, by name; listed branch by branch.
class GatehouseStore {
public:
    explicit GatehouseStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& portaria) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
