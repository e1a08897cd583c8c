/*
 * Sums the listed transactions on a new worker thread per start(). A generation number decides
 * whose result is reported. Older threads still run to their end and are deleted, but only the
 * latest generation reaches ready() or failed().
 */
#include "finance/TotalsJob.h"

#include "data/OwnConnection.h"

#include <QThread>

#include <memory>

namespace tramonel::finance {

namespace {

struct Outcome {
    TransactionTotals totals;
    QString error;
};

} // namespace

TotalsJob::TotalsJob(QObject* parent)
    : QObject(parent)
{
}

TotalsJob::~TotalsJob()
{
    // Each thread still in the list has not finished, so the destructor blocks until it does.
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

void TotalsJob::start(const data::ConnectionSettings& settings, const TransactionFilter& filter)
{
    // For example, two quick starts get generations 1 and 2. When thread 1 finishes, generation_
    // is already 2, so its sums are dropped.
    const int generation = ++generation_;
    running_ = generation;
    auto outcome = std::make_shared<Outcome>();
    QThread* thread = QThread::create([settings, filter, outcome] {
        outcome->error = data::withOwnConnection(settings, "tramonel-somas",
            [&](const data::Database& db) { outcome->totals = TransactionStore(db).totals(filter); });
    });
    threads_.append(thread);
    connect(thread, &QThread::finished, this, [this, thread, generation, outcome] {
        threads_.removeOne(thread);
        thread->deleteLater();
        // cancel() also raises generation_, which leaves running_ behind, so isRunning() turns
        // false and this result is dropped.
        if (generation != generation_)
            return;
        running_ = -1;
        if (outcome->error.isEmpty())
            emit ready(outcome->totals);
        else
            emit failed(outcome->error);
    });
    thread->start();
}

} // namespace tramonel::finance
