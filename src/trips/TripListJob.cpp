#include "trips/TripListJob.h"

#include "data/Database.h"

#include <QAtomicInt>
#include <QThread>

#include <exception>

namespace tramonel::trips {

namespace {

QString connectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tramonel-triplist-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

TripListJob::TripListJob(QObject* parent)
    : QObject(parent)
{
}

TripListJob::~TripListJob()
{
    ++generation_;
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

void TripListJob::start(const data::ConnectionSettings& settings, const TripPeriod& period, Done done, Failed failed)
{
    reclaimFinishedThreads();
    const int generation = ++generation_;
    busy_ = true;
    QThread* thread = QThread::create([this, settings, period, generation, done, failed] {
        std::vector<TripListRow> rows;
        QString error;
        try {
            data::Database db = data::Database::open(settings, connectionName());
            rows = listTrips(db, period);
            db.close();
        } catch (const data::DbError& e) {
            error = e.text();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // Back on the owner's thread; dropped there when a later request overtook it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, rows = std::move(rows), error, done, failed]() mutable {
                if (generation != generation_)
                    return;
                busy_ = false;
                if (error.isEmpty())
                    done(std::move(rows));
                else
                    failed(error);
            },
            Qt::QueuedConnection);
    });
    threads_.push_back(thread);
    thread->start();
}

void TripListJob::cancel()
{
    ++generation_;
    busy_ = false;
}

void TripListJob::reclaimFinishedThreads()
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

} // namespace tramonel::trips
