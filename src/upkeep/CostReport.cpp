/*
 * Builds the cost-per-km report for a period from the rows CostStore lists. The rows feed a
 * landscape table and a chart of the vehicles with the highest cost per km, laid out into pages by
 * buildCostReport. costData and writeCostRows read the same rows through costColumns and
 * costValue: one for the laid-out pages, the other for a file export.
 */
#include "upkeep/CostReport.h"

#include "report/Layout.h"
#include "reports/RevenueExport.h"

#include <algorithm>

namespace tramonel::upkeep {

using namespace report;
using namespace reports::vehicletable;

namespace {

// Format patterns with separate positive and negative sections, the first with a currency sign.
const QString perKm = QStringLiteral("$#,0.00;-$#,0.00");
const QString kmPerLitre = QStringLiteral("#,0.00;-#,0.00");

std::vector<Column> tableColumns()
{
    return fitted({
        { "Veiculo", "VEICULO", {}, {}, Align::Left, {} },
        { "Km.Rodado", "KMRODADO", whole, whole, Align::Right, kmWidest },
        { "Litros", "LITROS", decimal, decimal, Align::Right, litresWidest },
        { "Km/L", "KM_LITRO", kmPerLitre, kmPerLitre, Align::Right, averageWidest, Total::Ratio, "KMRODADO", "LITROS" },
        { "Combustivel", "COMBUSTIVEL", money, money, Align::Right, moneyWidest },
        { "Desp.Viagem", "DESPESAS", money, money, Align::Right, moneyWidest },
        { "Manutencao", "MANUTENCAO", money, money, Align::Right, moneyWidest },
        { "Total", "TOTAL", money, money, Align::Right, moneyWidest },
        { "R$/Km", "CUSTO_KM", perKm, perKm, Align::Right, moneyWidest, Total::Ratio, "TOTAL", "KMRODADO" },
    });
}

// Text for the names, numbers for km, litres and km/l, money for the rest.
QList<data::ListColumn> costListColumns()
{
    using F = data::CellFormat;
    // Eleven formats, matched to costColumns by position.
    return reports::listColumns(costColumns(),
        { F::Text, F::Text, F::Text, F::Number, F::Number, F::Number, F::Money, F::Money, F::Money, F::Money,
            F::Money });
}

} // namespace

Chart dearestChart(const std::vector<CostRow>& rows, const RevenuePeriod& period, int count)
{
    std::vector<const CostRow*> ran;
    for (const CostRow& r : rows)
        if (r.custoKm)
            ran.push_back(&r);
    // stable_sort keeps the rows' order among equal costs; for example, 1.20, 0.90, 1.20 gives
    // both 1.20 rows in their order, then 0.90.
    std::stable_sort(
        ran.begin(), ran.end(), [](const CostRow* a, const CostRow* b) { return *a->custoKm > *b->custoKm; });
    Chart c { "veiculo", {}, { "R$/Km" }, perKm, {} };
    for (size_t i = 0; i < ran.size() && int(i) < count; ++i)
        c.lines.push_back({ ran[i]->veiculo, { *ran[i]->custoKm } });
    // The title counts the lines actually drawn, which is fewer than count when fewer vehicles
    // have a cost per km.
    c.title
        = QString("Os %1 veículos de maior custo por km (R$/km) - ").arg(c.lines.size()) + reports::periodText(period);
    return c;
}

Report costReport(const std::vector<CostRow>& rows, const RevenuePeriod& period)
{
    return landscape(QStringLiteral("Custo por Km"), "custokm", costset::periodo,
        table(tableColumns(), costset::veiculo), { dearestChart(rows, period) });
}

DataSet costData(const std::vector<CostRow>& rows, const RevenuePeriod& period)
{
    return tableData(rows, costColumns(), costValue, costset::veiculo, costset::periodo, reports::periodText(period));
}

CostResult buildCostReport(const data::Database& db, const RevenuePeriod& period, const QDate& today)
{
    CostResult r;
    r.rows = CostStore(db).list(period, today);
    r.pages = layOut(costReport(r.rows, period), costData(r.rows, period));
    return r;
}

QString writeCostRows(const std::vector<CostRow>& rows, const QString& path, data::ExportFormat format)
{
    return reports::writeReportRows(
        costListColumns(), int(rows.size()),
        [&rows](int row, int column) { return costValue(rows.at(size_t(row)), column); }, path, format);
}

} // namespace tramonel::upkeep
