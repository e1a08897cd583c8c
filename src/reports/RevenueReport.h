#pragma once

#include "report/Definition.h"
#include "reports/RevenueStore.h"
#include "reports/VehicleTable.h"

namespace tramonel::reports {

// Row sets of the report, by the names its elements read.
namespace revenueset {
inline const QString veiculo = QStringLiteral("pp_Veiculo"); // one row per vehicle, the columns by name
inline const QString periodo = QStringLiteral("_Periodo"); // one row: PERIODO
} // namespace revenueset

using vehicletable::Chart;
using vehicletable::ChartLine;

// Per branch, in report order; empty figures count as 0.
Chart branchChart(const std::vector<RevenueRow>& rows, const RevenuePeriod& period);
// The vehicles with the largest freight (at most `count`, those with some freight), largest first.
Chart vehicleChart(const std::vector<RevenueRow>& rows, const RevenuePeriod& period, int count = 20);

// Landscape A4: the table grouped by branch with its totals and a grand total, then the
// charts, each on pages of its own. Element names: detail fields by column ("VEICULO",
// "TOTALFRETE"), group totals "Totais.<column>", grand totals "TotalGeral.<column>",
// group heading "Empresa", chart bars "<chart>/<series>/<label>" and their printed
// values "<chart>/valor/<series>/<label>", the series named by the table's headings.
report::Report revenueReport(const std::vector<RevenueRow>& rows, const RevenuePeriod& period);
report::DataSet revenueData(const std::vector<RevenueRow>& rows, const RevenuePeriod& period);

// The heads of the three series, as in the table.
const QStringList& chartSeries();

} // namespace tramonel::reports
