#include "reports/RevenueJob.h"

#include "data/Database.h"
#include "report/Layout.h"
#include "reports/RevenueReport.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QThread>

#include <exception>

namespace tramonel::reports {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return RevenueJob::connectionPrefix() + QString::number(counter.fetchAndAddRelaxed(1));
}

// Runs on the worker thread: opens, reads, lays out and closes; the error's text on failure.
QString runOnce(const data::ConnectionSettings& settings, const RevenuePeriod& period, const QDate& today,
    RevenueJob::Result& result)
{
    const QString name = nextConnectionName();
    QString error;
    {
        data::Database db;
        try {
            db = data::Database::open(settings, name);
            result = buildRevenueReport(db, period, today);
        } catch (const data::DbError& e) {
            error = e.text();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        db.close();
    }
    // A connection that failed to open is still registered under its name.
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace

RevenueJob::Result buildRevenueReport(const data::Database& db, const RevenuePeriod& period, const QDate& today)
{
    RevenueJob::Result r;
    r.rows = RevenueStore(db).list(period, today);
    r.pages = report::layOut(revenueReport(r.rows, period), revenueData(r.rows, period));
    return r;
}

QString RevenueJob::connectionPrefix()
{
    return QStringLiteral("tramonel-faturamento-");
}

RevenueJob::RevenueJob(QObject* parent)
    : QObject(parent)
{
}

RevenueJob::~RevenueJob()
{
    cancel();
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

void RevenueJob::start(
    const data::ConnectionSettings& settings, const RevenuePeriod& period, const QDate& today, Handlers handlers)
{
    cancel();
    reclaimFinishedThreads();
    const int generation = generation_;
    handlers_ = std::move(handlers);
    running_ = true;
    QThread* thread = QThread::create([this, settings, period, today, generation] {
        Result result;
        const QString error = runOnce(settings, period, today, result);
        QMetaObject::invokeMethod(this, [this, generation, error, result = std::move(result)]() mutable {
            if (generation != generation_)
                return;
            running_ = false;
            const Handlers handlers = handlers_;
            if (!error.isEmpty()) {
                if (handlers.failed)
                    handlers.failed(error);
                return;
            }
            if (handlers.done)
                handlers.done(std::move(result));
        });
    });
    threads_.push_back(thread);
    thread->start();
}

// The run goes on to its end on its thread; what it finds is dropped.
void RevenueJob::cancel()
{
    ++generation_;
    running_ = false;
}

void RevenueJob::reclaimFinishedThreads()
{
    for (auto it = threads_.begin(); it != threads_.end();) {
        if ((*it)->isFinished()) {
            delete *it;
            it = threads_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tramonel::reports
