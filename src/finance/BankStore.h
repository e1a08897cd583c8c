#pragma once

#include "data/NameLookup.h"

namespace tramonel::finance {

// Banks, by name.
class BankStore {
public:
    explicit BankStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& name) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::finance
