#pragma once

#include "data/RowsExport.h"
#include "report/Definition.h"
#include "report/LaidOut.h"
#include "reports/VehicleTable.h"
#include "upkeep/CostStore.h"

namespace tramonel::upkeep {

// Row sets of the report, by the names its elements read.
namespace costset {
inline const QString veiculo = QStringLiteral("custoVeiculo"); // one row per vehicle, the columns by name
inline const QString periodo = QStringLiteral("_Periodo"); // one row: PERIODO
} // namespace costset

// The vehicles that cost most per km (at most `count`, of those that ran), dearest first.
reports::vehicletable::Chart dearestChart(
    const std::vector<CostRow>& rows, const RevenuePeriod& period, int count = 20);

// Landscape A4: the table grouped by branch with its totals and a grand total (km/l and
// R$/km of a total are its km over its litres and its cost over its km), then the chart.
// Element names as the revenue report's, by the columns of costColumns().
report::Report costReport(const std::vector<CostRow>& rows, const RevenuePeriod& period);
report::DataSet costData(const std::vector<CostRow>& rows, const RevenuePeriod& period);

struct CostResult {
    std::vector<CostRow> rows;
    report::LaidOutReport pages;
};
// The whole report for a period on an open connection: rows and laid-out pages.
CostResult buildCostReport(const data::Database& db, const RevenuePeriod& period, const QDate& today);

// Writes the rows as a grid's export does; "" when written, else what went wrong.
QString writeCostRows(const std::vector<CostRow>& rows, const QString& path, data::ExportFormat format);

} // namespace tramonel::upkeep
