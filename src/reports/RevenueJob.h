#pragma once

#include "report/LaidOut.h"
#include "reports/ReportJob.h"
#include "reports/RevenueStore.h"

namespace tramonel::reports {

struct RevenueResult {
    std::vector<RevenueRow> rows;
    report::LaidOutReport pages;
};

// The revenue report's rows and pages, made off the GUI thread.
class RevenueJob : public ResultJob<RevenueResult> {
public:
    using Result = RevenueResult;

    RevenueJob()
        : ResultJob(connectionPrefix())
    {
    }

    void start(
        const data::ConnectionSettings& settings, const RevenuePeriod& period, const QDate& today, Handlers handlers);

    // Names of the connections these runs open start with this.
    static QString connectionPrefix();
};

// The whole report for a period on an open connection: rows and laid-out pages.
RevenueResult buildRevenueReport(const data::Database& db, const RevenuePeriod& period, const QDate& today);

} // namespace tramonel::reports
