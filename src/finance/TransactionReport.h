#pragma once

#include "finance/TransactionStore.h"
#include "report/LaidOut.h"

namespace tramonel::finance {

// The bank transactions report ("Transações Bancária"): A4 landscape; the listed rows
// grouped by bank and, inside, by account, each bank once; per-bank totals of credits,
// debits and amounts, and a grand total at the end.
// Row set "LANC" holds the rows; value elements are named after their fields
// ("IDTRANSACOES", "VALOR"), the group heading "Variable1", the bank totals
// "TotalCredito", "TotalDebito", "TotalValor", the grand totals "GeralCredito",
// "GeralDebito", "GeralValor".
report::Report transactionsReport();

inline const QString transactionsSet = QStringLiteral("LANC");

// The rows of a bank-book filter as the report reads them, sorted by bank and account.
report::DataSet transactionsReportData(const data::Database& db, const TransactionFilter& filter);

// Everything at once, without any screen: the filter's rows laid out into pages, ready
// to preview, print or write as PDF (report::writePdf).
report::LaidOutReport buildTransactionsReport(const data::Database& db, const TransactionFilter& filter,
    const QDateTime& printedAt = QDateTime::currentDateTime());

} // namespace tramonel::finance
