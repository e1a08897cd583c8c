#pragma once

#include "data/NameLookup.h"

namespace tramonel::people {

// Gatehouses, by name; listed branch by branch.
class GatehouseStore {
public:
    explicit GatehouseStore(const data::Database& db);

    // Returns the identifier taken.
    qint64 insert(qint64 codfilial, const QString& portaria) const;

    QStringList names() const;
    std::optional<qint64> idByName(const QString& portaria) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
