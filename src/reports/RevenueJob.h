#pragma once

#include "data/ConnectionSettings.h"
#include "report/LaidOut.h"
#include "reports/RevenueStore.h"

#include <QObject>

#include <functional>
#include <list>

class QThread;

namespace tramonel::reports {

// Reads the report's rows and lays its pages out on a thread of its own, over a
// connection of its own (a connection belongs to the thread that opened it), so the
// window goes on answering. Only the latest run reports: a later start(), or cancel(),
// drops what an earlier one finds.
class RevenueJob : public QObject {
    Q_OBJECT
public:
    struct Result {
        std::vector<RevenueRow> rows;
        report::LaidOutReport pages;
    };
    struct Handlers {
        std::function<void(Result result)> done;
        std::function<void(const QString& text)> failed;
    };

    explicit RevenueJob(QObject* parent = nullptr);
    // Waits for the threads still finishing a dropped run.
    ~RevenueJob() override;

    // The handlers run later on this object's thread, unless overtaken.
    void start(
        const data::ConnectionSettings& settings, const RevenuePeriod& period, const QDate& today, Handlers handlers);
    void cancel();
    bool isRunning() const { return running_; }

    // Names of the connections these runs open start with this.
    static QString connectionPrefix();

private:
    void reclaimFinishedThreads();

    int generation_ = 0;
    bool running_ = false;
    Handlers handlers_;
    std::list<QThread*> threads_;
};

// The whole report for a period on an open connection: rows and laid-out pages.
RevenueJob::Result buildRevenueReport(const data::Database& db, const RevenuePeriod& period, const QDate& today);

} // namespace tramonel::reports
