#pragma once

#include "finance/TransactionStore.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"

#include <QList>

class QTableView;

namespace tramonel::finance {

// The columns the bank report's rows are exported with (over reportStatement()): titles as
// the report's headings, amounts as plain numbers; the other fields hidden.
QList<ui::GridColumn> transactionsReportColumns();

// Writes the report rows of a filter, in the report's order, as the grid export does
// (CSV: UTF-8 with BOM, ";" separated, decimal comma); "" when written, else what went
// wrong, in Portuguese.
QString writeTransactionsRows(
    const data::Database& db, const TransactionFilter& filter, const QString& path, ui::ExportFormat format);

} // namespace tramonel::finance
