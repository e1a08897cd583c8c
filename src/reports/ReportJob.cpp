/*
 * Adapts data::BackgroundJob to work that returns its own follow-up step. start hands over a
 * finisher that runs that step, if there is one, on this object's thread.
 */
#include "reports/ReportJob.h"

namespace tramonel::reports {

ReportJob::ReportJob(const QString& connectionPrefix, QObject* parent)
    : QObject(parent)
    , job_(connectionPrefix)
{
}

void ReportJob::start(const data::ConnectionSettings& settings, Work work, Failed failed)
{
    job_.start<std::function<void()>>(
        settings, std::move(work),
        [](std::function<void()> then) {
            // Work may return an empty function, and then nothing runs.
            if (then)
                then();
        },
        std::move(failed));
}

} // namespace tramonel::reports
