/*
 * Builds the transactions report on a worker thread that opens its own connection, then hands the
 * result to ready() or failed() on this object's thread. Only one build runs at a time: while
 * thread_ is set, start() refuses.
 */
#include "finance/ReportJob.h"

#include "data/OwnConnection.h"
#include "finance/TransactionReport.h"

#include <QPointer>
#include <QThread>

#include <memory>

namespace tramonel::finance {

namespace {

struct Outcome {
    report::LaidOutReport report;
    QString error;
};

} // namespace

ReportJob::ReportJob(QObject* parent)
    : QObject(parent)
{
}

ReportJob::~ReportJob()
{
    // The report is thrown away, but the thread must end before its owner goes.
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

bool ReportJob::start(const data::ConnectionSettings& settings, const TransactionFilter& filter)
{
    if (thread_)
        return false;
    // Shared by the thread's lambda and the finished handler, so the result lives until whichever
    // of them ends last.
    auto outcome = std::make_shared<Outcome>();
    thread_ = QThread::create([settings, filter, outcome] {
        outcome->error = data::withOwnConnection(settings, "tramonel-relatorio",
            [&](const data::Database& db) { outcome->report = buildTransactionsReport(db, filter); });
    });
    connect(thread_, &QThread::finished, this, [this, outcome] {
        // deleteLater, because the thread object is still emitting finished; clearing thread_ lets
        // start() run again.
        thread_->deleteLater();
        thread_ = nullptr;
        if (outcome->error.isEmpty())
            emit ready(outcome->report);
        else
            emit failed(outcome->error);
    });
    thread_->start();
    return true;
}

} // namespace tramonel::finance
