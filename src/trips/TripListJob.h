#pragma once

#include "data/ConnectionSettings.h"
#include "trips/TripSearch.h"

#include <QObject>

#include <functional>
#include <list>

class QThread;

namespace tramonel::trips {

// Lists the trips of a period on a thread of its own, over a connection of its own (a
// connection belongs to the thread that opened it), so that a month of a large
// database lists while the window goes on answering. Only the latest request reports:
// one started later, or cancel(), makes an earlier one's result be dropped.
class TripListJob : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::vector<TripListRow>)>;
    using Failed = std::function<void(const QString& text)>;

    explicit TripListJob(QObject* parent = nullptr);
    // Waits for listings still running; their results are dropped.
    ~TripListJob() override;

    // `done` or `failed` runs later on this object's thread, unless overtaken.
    void start(const data::ConnectionSettings& settings, const TripPeriod& period, Done done, Failed failed);
    void cancel();
    // A listing is running whose result will be reported.
    bool isRunning() const { return busy_; }

private:
    void reclaimFinishedThreads();

    int generation_ = 0;
    bool busy_ = false;
    std::list<QThread*> threads_;
};

} // namespace tramonel::trips
