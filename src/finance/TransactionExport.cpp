#include "finance/TransactionExport.h"

#include "data/QueryModel.h"

namespace tramonel::finance {

QString writeTransactionsRows(
    const data::Database& db, const TransactionFilter& filter, const QString& path, data::ExportFormat format)
{
    // Every row read at once: a failed read throws instead of leaving a file cut short.
    data::QueryModel rows(db, TransactionStore::reportStatement(filter));
    rows.open();
    return data::writeRows(&rows, data::exportColumns(rows.columns()), path, format);
}

} // namespace tramonel::finance
