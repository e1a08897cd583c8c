#pragma once

#include "data/NameLookup.h"

namespace tramonel::finance {

struct OperationType {
    qint64 id = 0;
    QString op; // "-" for a debit, "+" (or empty) for a credit
    bool isCredit() const { return !op.trimmed().startsWith('-'); }
};

// Bank operation types, by description, with the sign they give an amount.
class OperationTypeStore {
public:
    explicit OperationTypeStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& descricao) const;
    std::optional<OperationType> byName(const QString& descricao) const;

    // The operation's sign applied to an unsigned amount: a "-" makes a debit.
    static double signedAmount(const QString& op, double amount);

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::finance
