#include "reports/ReportJob.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QThread>

#include <exception>

namespace tramonel::reports {

namespace {

QString nextConnectionName(const QString& prefix)
{
    static QAtomicInt counter;
    return prefix + QString::number(counter.fetchAndAddRelaxed(1));
}

// Runs on the worker thread: opens, runs the work and closes; the error's text on failure.
QString runOnce(const data::ConnectionSettings& settings, const QString& prefix, const ReportJob::Work& work,
    std::function<void()>& then)
{
    const QString name = nextConnectionName(prefix);
    QString error;
    {
        data::Database db;
        try {
            db = data::Database::open(settings, name);
            then = work(db);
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

ReportJob::ReportJob(const QString& connectionPrefix, QObject* parent)
    : QObject(parent)
    , prefix_(connectionPrefix)
{
}

ReportJob::~ReportJob()
{
    cancel();
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

void ReportJob::start(const data::ConnectionSettings& settings, Work work, Failed failed)
{
    cancel();
    reclaimFinishedThreads();
    const int generation = generation_;
    running_ = true;
    QThread* thread = QThread::create(
        [this, settings, prefix = prefix_, work = std::move(work), failed = std::move(failed), generation] {
            std::function<void()> then;
            const QString error = runOnce(settings, prefix, work, then);
            QMetaObject::invokeMethod(this, [this, generation, error, then = std::move(then), failed] {
                if (generation != generation_)
                    return;
                running_ = false;
                if (!error.isEmpty()) {
                    if (failed)
                        failed(error);
                    return;
                }
                if (then)
                    then();
            });
        });
    threads_.push_back(thread);
    thread->start();
}

// The run goes on to its end on its thread; what it finds is dropped.
void ReportJob::cancel()
{
    ++generation_;
    running_ = false;
}

void ReportJob::reclaimFinishedThreads()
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
