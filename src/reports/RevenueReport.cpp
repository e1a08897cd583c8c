/*
 * Defines the revenue report: an eleven-column table grouped by branch, two bar charts and the
 * data set they all read. One chart sums by branch and the other ranks vehicles by freight. Both
 * charts plot the same three series (gross freight, total spend and net revenue), and a missing
 * figure counts as 0. The vehicletable helpers turn these columns and charts into report sections.
 */
#include "reports/RevenueReport.h"

#include <algorithm>

namespace tramonel::reports {

using namespace report;
using namespace vehicletable;

namespace {

std::vector<Column> tableColumns()
{
    // fitted sizes each column after the first from its heading and widest sample, and Veiculo
    // takes the rest of the page width. Only Media Km is marked to total as an average.
    return fitted({
        { "Veiculo", "VEICULO", {}, {}, Align::Left, {} },
        { "Qt.Viagem", "QTVIAGEM", {}, whole, Align::Center, tripsWidest },
        { "Qtde.Abs", "QTDEABS", decimal, decimal, Align::Right, litresWidest },
        { "Total.Abst", "TOTALABS", money, money, Align::Right, moneyWidest },
        { "Total.Desp", "TOTALDESPESA", money, money, Align::Right, moneyWidest },
        { "Km.Rodado", "KMRODADO", whole, whole, Align::Right, kmWidest },
        { "Media Km", "MEDIA_KM", perLitre, decimal, Align::Right, averageWidest, Total::Average },
        { "TotalComissao", "COMISSAO", money, money, Align::Right, moneyWidest },
        { "Total.Gastos", "TOTALGASTOS", money, money, Align::Right, moneyWidest },
        { "Fat.Bruto", "TOTALFRETE", money, money, Align::Right, moneyWidest },
        { "Fat. Liquido", "FATURAMENTOLIQ", money, money, Align::Right, moneyWidest },
    });
}

ChartLine lineOf(const QString& label, const RevenueRow& r)
{
    // The values follow chartSeries order: freight, spend, net.
    return { label, { r.totalfrete.value_or(0.0), r.totalgastos.value_or(0.0), r.faturamentoliq.value_or(0.0) } };
}

Chart chartOf(const QString& name, const QString& title)
{
    return { name, title, chartSeries(), money, {} };
}

} // namespace

const QStringList& chartSeries()
{
    static const QStringList names { "Fat.Bruto", "Total.Gastos", "Fat. Liquido" };
    return names;
}

Chart branchChart(const std::vector<RevenueRow>& rows, const RevenuePeriod& period)
{
    // Only adjacent rows with the same branch text are merged, so this relies on the rows arriving
    // sorted by branch, as RevenueStore::list returns them. For example, two "1 - MATRIZ" rows
    // with freight 100 and 50 give one line with 150.
    Chart c = chartOf("filial", "Faturamento por filial (R$) - " + periodText(period));
    for (const RevenueRow& r : rows) {
        if (c.lines.empty() || c.lines.back().label != r.filial) {
            c.lines.push_back(lineOf(r.filial, r));
            continue;
        }
        ChartLine& l = c.lines.back();
        const ChartLine add = lineOf(r.filial, r);
        for (size_t k = 0; k < l.values.size(); ++k)
            l.values[k] += add.values[k];
    }
    return c;
}

Chart vehicleChart(const std::vector<RevenueRow>& rows, const RevenuePeriod& period, int count)
{
    // Only an empty freight is skipped, so a vehicle whose freight is exactly 0 is still ranked.
    std::vector<const RevenueRow*> withFreight;
    for (const RevenueRow& r : rows)
        if (r.totalfrete)
            withFreight.push_back(&r);
    // stable_sort keeps report order among equal freights, so ties stay by branch and then by
    // vehicle.
    std::stable_sort(withFreight.begin(), withFreight.end(),
        [](const RevenueRow* a, const RevenueRow* b) { return *a->totalfrete > *b->totalfrete; });
    Chart c = chartOf("veiculo", {});
    for (size_t i = 0; i < withFreight.size() && int(i) < count; ++i)
        c.lines.push_back(lineOf(withFreight[i]->veiculo, *withFreight[i]));
    // The title is set after filling, so it shows the number actually charted. For example, it
    // says 7 when only seven vehicles had freight, even with count 20.
    c.title = QString("Faturamento dos %1 veículos de maior frete (R$) - ").arg(c.lines.size()) + periodText(period);
    return c;
}

Report revenueReport(const std::vector<RevenueRow>& rows, const RevenuePeriod& period)
{
    // The table reads the per-vehicle set, and the page header's period reads the one-row period
    // set.
    return landscape(QStringLiteral("Faturamento Por Veiculo"), "faturamento", revenueset::periodo,
        table(tableColumns(), revenueset::veiculo), { branchChart(rows, period), vehicleChart(rows, period) });
}

DataSet revenueData(const std::vector<RevenueRow>& rows, const RevenuePeriod& period)
{
    return tableData(
        rows, revenueColumns(), revenueValue, revenueset::veiculo, revenueset::periodo, periodText(period));
}

} // namespace tramonel::reports
