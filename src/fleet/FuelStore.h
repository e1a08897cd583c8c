/*
 * Wraps a name lookup so callers get fuel names and a name's code without handling table or column
 * names.
 */
#pragma once

#include "data/NameLookup.h"

namespace tramonel::fleet {

// Fuels, by name.
class FuelStore {
public:
    explicit FuelStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& name) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::fleet
