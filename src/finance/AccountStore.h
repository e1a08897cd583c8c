#pragma once

#include "data/NameLookup.h"

namespace tramonel::finance {

struct Account {
    qint64 idconta = 0;
    QVariant idbanco; // null when the account names no bank
};

// Bank accounts, by description.
class AccountStore {
public:
    explicit AccountStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& descricao) const;
    std::optional<Account> byName(const QString& descricao) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::finance
