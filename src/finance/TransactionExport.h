#pragma once

#include "data/RowsExport.h"
#include "finance/TransactionStore.h"

namespace tramonel::finance {

// Writes the bank report's rows of a filter, in the report's order, under its headings,
// as a grid's export does (CSV: UTF-8 with BOM, ";" separated, decimal comma); "" when
// written, else what went wrong, in Portuguese.
QString writeTransactionsRows(
    const data::Database& db, const TransactionFilter& filter, const QString& path, data::ExportFormat format);

} // namespace tramonel::finance
