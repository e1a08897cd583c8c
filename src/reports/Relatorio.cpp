/*
 * Ties the vehicle revenue report to the period report window. The constructor passes the window's
 * names and the revenue job's connection prefix, and build returns work that reads and lays out
 * the report on an open connection.
 */
#include "reports/Relatorio.h"

#include "reports/RevenueExport.h"
#include "reports/RevenueJob.h"

namespace tramonel::reports {

Tf_Relatorio::Tf_Relatorio(const data::Database& db, QWidget* parent)
    : PeriodReportWindow(
        db, "f_Relatorio", "Relatório", "Relaório de Faturamento Por Veiculo", RevenueJob::connectionPrefix(), parent)
{
}

std::function<PeriodReportWindow::Shown(const data::Database& db)> Tf_Relatorio::build(
    const RevenuePeriod& period, const QDate& today)
{
    return [period, today](const data::Database& db) {
        RevenueResult r = buildRevenueReport(db, period, today);
        // The rows are moved into the export callback, so a later export writes the same rows this
        // run laid out, without reading them again.
        return Shown { std::move(r.pages), [rows = std::move(r.rows)](const QString& path, data::ExportFormat format) {
                          return writeRevenueRows(rows, path, format);
                      } };
    };
}

} // namespace tramonel::reports
