#pragma once

#include "data/BackgroundJob.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tramonel::reports {

// Reads a report's rows and lays its pages out on a thread of its own, through the
// program's one background job (data::BackgroundJob), so the window goes on answering.
// Only the latest run reports: a later start(), or cancel(), drops what an earlier one
// finds.
class ReportJob : public QObject {
    Q_OBJECT
public:
    // Runs on the worker thread over its connection; gives what to do with its result
    // on this object's thread.
    using Work = std::function<std::function<void()>(const data::Database& db)>;
    using Failed = std::function<void(const QString& text)>;

    // Names of the connections the runs open start with `connectionPrefix`.
    explicit ReportJob(const QString& connectionPrefix, QObject* parent = nullptr);
    // The handlers run later on this object's thread, unless overtaken.
    void start(const data::ConnectionSettings& settings, Work work, Failed failed);
    void cancel() { job_.cancel(); }
    bool isRunning() const { return job_.isRunning(); }

private:
    data::BackgroundJob job_;
};

// Work whose result is a value: `build` makes it on the worker, `done` takes it on the
// job's thread.
template <class Result>
ReportJob::Work resultWork(
    std::function<Result(const data::Database& db)> build, std::function<void(Result result)> done)
{
    return [build = std::move(build), done = std::move(done)](const data::Database& db) {
        auto result = std::make_shared<Result>(build(db));
        return std::function<void()>([done, result] {
            if (done)
                done(std::move(*result));
        });
    };
}

// A job whose result is a value.
template <class Result> class ResultJob {
public:
    struct Handlers {
        std::function<void(Result result)> done;
        ReportJob::Failed failed;
    };

    explicit ResultJob(const QString& connectionPrefix)
        : job_(connectionPrefix)
    {
    }

    void start(const data::ConnectionSettings& settings, std::function<Result(const data::Database& db)> build,
        Handlers handlers)
    {
        job_.start(
            settings, resultWork<Result>(std::move(build), std::move(handlers.done)), std::move(handlers.failed));
    }
    void cancel() { job_.cancel(); }
    bool isRunning() const { return job_.isRunning(); }

private:
    ReportJob job_;
};

} // namespace tramonel::reports
