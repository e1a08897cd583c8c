/*
 * Runs each job on a new QThread, which stores its error text in a shared string, and reports
 * through the thread's finished signal on this object's thread. A generation counter ties each
 * finish to its launch, so only the latest run calls done or failed. threads_ holds every thread
 * until it finishes or until the destructor waits for it.
 */
#include "data/BackgroundJob.h"

#include "data/OwnConnection.h"

#include <QThread>

namespace tramonel::data {

BackgroundJob::BackgroundJob(QString connectionPrefix, QObject* parent)
    : QObject(parent)
    , prefix_(std::move(connectionPrefix))
{
}

BackgroundJob::~BackgroundJob()
{
    cancel();
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

void BackgroundJob::launch(const ConnectionSettings& settings, std::function<void(const Database&)> work,
    std::function<void()> done, std::function<void(const QString&)> failed)
{
    const int generation = ++generation_;
    running_ = generation;
    auto error = std::make_shared<QString>();
    QThread* thread = QThread::create([settings, prefix = prefix_, work = std::move(work), error] {
        *error = withOwnConnection(settings, prefix, work);
    });
    threads_.push_back(thread);
    connect(thread, &QThread::finished, this,
        [this, thread, generation, error, done = std::move(done), failed = std::move(failed)] {
            threads_.remove(thread);
            thread->deleteLater();
            // A superseded or cancelled run has already removed and scheduled deletion of its
            // thread above; only its report is skipped.
            if (generation != generation_)
                return;
            running_ = -1;
            if (error->isEmpty())
                done();
            else if (failed)
                failed(*error);
        });
    thread->start();
}

} // namespace tramonel::data
