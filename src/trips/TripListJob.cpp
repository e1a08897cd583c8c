/*
 * Runs the trip listing on a worker thread. start() drops any earlier listing, creates a QThread
 * with a Worker moved onto it, and queues one task there that reads the first page and then the
 * totals, each result posted back to this object's thread. Every posted result carries the
 * generation captured at start, and cancel() bumps generation_, so results of an overtaken listing
 * are ignored when they arrive. fetchMore() queues further pages on the same worker, offset by the
 * rows already loaded. Stopped threads wait in stopped_ until they have finished and can be
 * deleted.
 */
#include "trips/TripListJob.h"

#include "data/Database.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QThread>

#include <exception>

namespace tramonel::trips {

// Lives on the listing's thread; every request runs there, on its own connection.
class TripListJob::Worker : public QObject {
public:
    // Each Worker takes a fresh connection name, so a stopping listing and the one replacing it
    // never share a registered connection.
    Worker(const data::ConnectionSettings& settings, const TripPeriod& period)
        : settings_(settings)
        , period_(period)
        , name_(nextName())
    {
    }
    ~Worker() override { close(); }

    // Runs `work` on the connection, opening it first; on any failure the connection
    // is closed and removed at once and the error's text returned.
    QString run(const std::function<void(const data::Database&)>& work)
    {
        try {
            // The connection is opened on the first run, so it is created on the worker's thread
            // and not on the thread that built the Worker.
            if (!db_.isValid())
                db_ = data::Database::open(settings_, name_);
            work(db_);
            return {};
        } catch (const data::DbError& e) {
            // Both catch branches close before returning the text, so the next run starts from a
            // connection that is not open.
            close();
            return e.text();
        } catch (const std::exception& e) {
            close();
            return QString::fromUtf8(e.what());
        }
    }

    void close()
    {
        db_.close();
        // A connection that failed to open is still registered under its name.
        if (QSqlDatabase::contains(name_))
            QSqlDatabase::removeDatabase(name_);
    }

    const TripPeriod& period() const { return period_; }

private:
    static QString nextName()
    {
        static QAtomicInt counter;
        // The atomic counter keeps names unique even if jobs start on different threads; the first
        // worker gets the prefix followed by 0, the next the prefix followed by 1.
        return connectionPrefix() + QString::number(counter.fetchAndAddRelaxed(1));
    }

    data::ConnectionSettings settings_;
    TripPeriod period_;
    QString name_;
    data::Database db_;
};

QString TripListJob::connectionPrefix()
{
    return QStringLiteral("tramonel-triplist-");
}

TripListJob::TripListJob(QObject* parent)
    : QObject(parent)
{
}

TripListJob::~TripListJob()
{
    cancel();
    for (QThread* t : stopped_) {
        t->wait();
        delete t;
    }
}

void TripListJob::start(const data::ConnectionSettings& settings, const TripPeriod& period, Handlers handlers)
{
    // cancel() first, so the previous listing's late results are ignored and its thread is asked
    // to quit before the new one starts.
    cancel();
    reclaimFinishedThreads();
    // Captured after cancel() has incremented generation_, so only this listing's results match
    // it.
    const int generation = generation_;
    handlers_ = std::move(handlers);
    waitingFirst_ = waitingTotals_ = fetching_ = true;
    more_ = false;
    loaded_ = 0;

    thread_ = new QThread;
    auto* worker = new Worker(settings, period);
    worker->moveToThread(thread_);
    // The worker is deleted once its thread's event loop has ended.
    connect(thread_, &QThread::finished, worker, &QObject::deleteLater);
    worker_ = worker;
    thread_->start();

    // The first page, then the footer: the rows show before the sums over all of them.
    QMetaObject::invokeMethod(worker, [this, worker, generation] {
        std::vector<TripListRow> rows;
        const QString error
            = worker->run([&](const data::Database& db) { rows = listTripPage(db, worker->period(), 0, pageSize); });
        // Posted to this object's thread; the rows move into the capture and are not copied.
        QMetaObject::invokeMethod(this, [this, generation, rows = std::move(rows), error]() mutable {
            if (generation != generation_)
                return;
            waitingFirst_ = fetching_ = false;
            if (!error.isEmpty())
                return failedWith(error);
            // A full page means there may be more. With pageSize 200, 200 rows set more_ and 137
            // clear it; a listing of exactly 200 rows costs one further fetch that returns no
            // rows.
            more_ = int(rows.size()) == pageSize;
            loaded_ = int(rows.size());
            handlers_.page(std::move(rows), more_);
            readyIfComplete();
        });
        // After a failed first page the totals are not read.
        if (!error.isEmpty())
            return;
        TripListTotals totals;
        const QString failure
            = worker->run([&](const data::Database& db) { totals = tripListTotals(db, worker->period()); });
        QMetaObject::invokeMethod(this, [this, generation, totals, failure] {
            if (generation != generation_)
                return;
            waitingTotals_ = false;
            if (!failure.isEmpty())
                return failedWith(failure);
            handlers_.totals(totals);
            readyIfComplete();
        });
    });
}

bool TripListJob::fetchMore()
{
    // worker_ is a QPointer, so it is null once stopWorker() has run or the worker has been
    // deleted.
    if (!canFetchMore() || !worker_)
        return false;
    fetching_ = true;
    const int generation = generation_;
    // The offset is the count already loaded: after two pages of 200, the next page starts at 400.
    const int first = loaded_;
    auto* worker = static_cast<Worker*>(worker_.data());
    QMetaObject::invokeMethod(worker, [this, worker, generation, first] {
        std::vector<TripListRow> rows;
        const QString error = worker->run(
            [&](const data::Database& db) { rows = listTripPage(db, worker->period(), first, pageSize); });
        QMetaObject::invokeMethod(this, [this, generation, rows = std::move(rows), error]() mutable {
            if (generation != generation_)
                return;
            fetching_ = false;
            if (!error.isEmpty())
                return failedWith(error);
            more_ = int(rows.size()) == pageSize;
            loaded_ += int(rows.size());
            handlers_.page(std::move(rows), more_);
        });
    });
    return true;
}

void TripListJob::readyIfComplete()
{
    // Called after both the first page and the totals, so ready runs when the later of the two
    // arrives and only then.
    if (!isRunning() && handlers_.ready)
        handlers_.ready();
}

void TripListJob::cancel()
{
    ++generation_;
    waitingFirst_ = waitingTotals_ = fetching_ = more_ = false;
    stopWorker();
}

void TripListJob::failedWith(const QString& text)
{
    // A copy, so the failed handler stays alive even if it calls start() and replaces handlers_.
    const Handlers handlers = handlers_;
    cancel();
    handlers.failed(text);
}

// The worker finishes what it is doing, closes its connection on its own thread and
// goes; the thread is reclaimed later.
void TripListJob::stopWorker()
{
    if (!thread_)
        return;
    if (auto* worker = static_cast<Worker*>(worker_.data()))
        QMetaObject::invokeMethod(worker, [worker] { worker->close(); });
    thread_->quit();
    // The thread may still be running a query, so it is kept until reclaimFinishedThreads() or the
    // destructor can delete it.
    stopped_.push_back(thread_);
    thread_ = nullptr;
    worker_ = nullptr;
}

void TripListJob::reclaimFinishedThreads()
{
    for (auto it = stopped_.begin(); it != stopped_.end();) {
        // Only threads that have finished are deleted; the rest stay for the next call.
        if ((*it)->isFinished()) {
            delete *it;
            it = stopped_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tramonel::trips
