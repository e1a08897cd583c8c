/*
 * Plugs the cost-per-km report into the shared period report window. The constructor passes the
 * window's form name, titles and connection prefix. build returns a job that, given a connection,
 * builds the report and pairs its pages with an exporter over the same rows.
 */
#include "upkeep/CostWindow.h"

#include "upkeep/CostReport.h"

namespace tramonel::upkeep {

CostWindow::CostWindow(const data::Database& db, QWidget* parent)
    : PeriodReportWindow(db, "f_CustoKm", "Custo por Km", "Relatório de Custo por Km", connectionPrefix(), parent)
{
}

QString CostWindow::connectionPrefix()
{
    return QStringLiteral("tramonel-custokm-");
}

std::function<reports::PeriodReportWindow::Shown(const data::Database& db)> CostWindow::build(
    const reports::RevenuePeriod& period, const QDate& today)
{
    // period and today are captured by value so the job can run after build returns; the rows are
    // moved into the exporter, so an export writes exactly the rows on the pages.
    return [period, today](const data::Database& db) {
        CostResult r = buildCostReport(db, period, today);
        return Shown { std::move(r.pages), [rows = std::move(r.rows)](const QString& path, data::ExportFormat format) {
                          return writeCostRows(rows, path, format);
                      } };
    };
}

} // namespace tramonel::upkeep
