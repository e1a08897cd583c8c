#pragma once

#include "data/NameLookup.h"

namespace tramonel::people {

// Expense items, by name.
class ItemStore {
public:
    explicit ItemStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& name) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
