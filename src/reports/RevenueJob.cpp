/*
 * Builds the revenue report's rows and laid-out pages on one open connection. It runs that work as
 * a RevenueJob whose connections share a fixed name prefix.
 */
#include "reports/RevenueJob.h"

#include "report/Layout.h"
#include "reports/RevenueReport.h"

namespace tramonel::reports {

RevenueResult buildRevenueReport(const data::Database& db, const RevenuePeriod& period, const QDate& today)
{
    RevenueResult r;
    // Rows come first because both the report definition (its charts) and its data set are built
    // from them.
    r.rows = RevenueStore(db).list(period, today);
    r.pages = report::layOut(revenueReport(r.rows, period), revenueData(r.rows, period));
    return r;
}

QString RevenueJob::connectionPrefix()
{
    return QStringLiteral("tramonel-faturamento-");
}

void RevenueJob::start(
    const data::ConnectionSettings& settings, const RevenuePeriod& period, const QDate& today, Handlers handlers)
{
    // period and today are captured by value, because the closure runs later on the worker thread.
    ResultJob::start(
        settings, [period, today](const data::Database& db) { return buildRevenueReport(db, period, today); },
        std::move(handlers));
}

} // namespace tramonel::reports
