#include "finance/ReportJob.h"

#include "data/Database.h"
#include "finance/TransactionReport.h"

#include <QAtomicInt>
#include <QPointer>
#include <QThread>

#include <memory>

namespace tramonel::finance {

namespace {

QString connectionName()
{
    static QAtomicInt counter;
    return QString("tramonel-relatorio-%1").arg(counter.fetchAndAddRelaxed(1));
}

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
    auto outcome = std::make_shared<Outcome>();
    thread_ = QThread::create([settings, filter, outcome] {
        const QString name = connectionName();
        try {
            data::Database db = data::Database::open(settings, name);
            outcome->report = buildTransactionsReport(db, filter);
            db.close();
        } catch (const data::DbError& e) {
            outcome->error = e.text();
        } catch (const std::exception& e) {
            outcome->error = QString::fromUtf8(e.what());
        }
        QSqlDatabase::removeDatabase(name);
    });
    connect(thread_, &QThread::finished, this, [this, outcome] {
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
