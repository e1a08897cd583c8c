#pragma once

#include "data/ConnectionSettings.h"
#include "trips/TripSearch.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <list>

class QThread;

namespace tramonel::trips {

// Lists the trips of a period on a thread of its own, over a connection of its own (a
// connection belongs to the thread that opened it), page by page: the first page, then
// the footer totals, then each further page when asked for, so that ten years of trips
// are never held at once and the window goes on answering. Only the latest listing
// reports: a later start(), or cancel(), makes an earlier one's results be dropped. The
// connection is closed and removed when its listing fails, is overtaken or is destroyed.
class TripListJob : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(std::vector<TripListRow> rows, bool more)> page;
        std::function<void(const TripListTotals& totals)> totals;
        std::function<void(const QString& text)> failed;
        // Once, when the first page and the totals are both in.
        std::function<void()> ready;
    };
    static constexpr int pageSize = 200;

    explicit TripListJob(QObject* parent = nullptr);
    // Stops the listing and waits for its thread; nothing more is reported.
    ~TripListJob() override;

    // The handlers run later on this object's thread, unless overtaken.
    void start(const data::ConnectionSettings& settings, const TripPeriod& period, Handlers handlers);
    // Asks for the next page; false when the listing has no more rows or a page is on its way.
    bool fetchMore();
    bool canFetchMore() const { return more_ && !fetching_; }
    void cancel();
    // The first page or the totals of the current listing are still to come.
    bool isRunning() const { return waitingFirst_ || waitingTotals_; }

    // Names of the connections these jobs open start with this.
    static QString connectionPrefix();

private:
    class Worker;
    void stopWorker();
    void reclaimFinishedThreads();
    void failedWith(const QString& text);
    void readyIfComplete();

    int generation_ = 0;
    Handlers handlers_;
    bool waitingFirst_ = false;
    bool waitingTotals_ = false;
    bool fetching_ = false;
    bool more_ = false;
    int loaded_ = 0;
    QPointer<QObject> worker_;
    QThread* thread_ = nullptr;
    std::list<QThread*> stopped_;
};

} // namespace tramonel::trips
