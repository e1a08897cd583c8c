#pragma once

#include "data/NameLookup.h"

namespace tramonel::people {

// Suppliers, by trade name ("A" active, "I" inactive).
class SupplierStore {
public:
    explicit SupplierStore(const data::Database& db);

    QStringList names() const;
    // The active ones only: what a new expense may name.
    QStringList activeNames() const;
    std::optional<qint64> idByName(const QString& fantasia) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
