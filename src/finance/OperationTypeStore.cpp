/*
 * Reads bank operation types from tipooperacaobanco through a lookup keyed by id and named by
 * descricao, and signs amounts by an operation's op code.
 */
#include "finance/OperationTypeStore.h"

namespace tramonel::finance {

OperationTypeStore::OperationTypeStore(const data::Database& db)
    : lookup_(db, "tipooperacaobanco", "id", "descricao")
{
}

QStringList OperationTypeStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> OperationTypeStore::idByName(const QString& descricao) const
{
    return lookup_.idByName(descricao);
}

std::optional<OperationType> OperationTypeStore::byName(const QString& descricao) const
{
    // No row with that description gives nothing; otherwise the first row's id and op are used.
    const data::Rows r = lookup_.rowByName("id, op", descricao);
    if (r.isEmpty())
        return std::nullopt;
    return OperationType { r.value(0, "id").toLongLong(), r.value(0, "op").toString() };
}

double OperationTypeStore::signedAmount(const QString& op, double amount)
{
    // A credit keeps the amount; any other op negates it, so 100 becomes -100.
    return OperationType { 0, op }.isCredit() ? amount : -amount;
}

} // namespace tramonel::finance
