#pragma once

#include "data/ConnectionSettings.h"
#include "data/Database.h"

#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <optional>

class QThread;

namespace tramonel::data {

// Runs a read on a thread of its own over a connection of its own (a connection belongs
// to the thread that opened it), so a window goes on answering while the database works.
// Only the latest start() reports: a later start(), or cancel(), drops what an earlier one
// finds. The handlers run later on this object's thread.
class BackgroundJob : public QObject {
    Q_OBJECT
public:
    // Names of the connections the runs open start with `connectionPrefix`.
    explicit BackgroundJob(QString connectionPrefix, QObject* parent = nullptr);
    // Waits for the threads still finishing; nothing more is reported.
    ~BackgroundJob() override;

    template <class T>
    void start(const ConnectionSettings& settings, std::function<T(const Database&)> work,
        std::function<void(T result)> done, std::function<void(const QString& error)> failed)
    {
        auto result = std::make_shared<std::optional<T>>();
        launch(
            settings, [work = std::move(work), result](const Database& db) { result->emplace(work(db)); },
            [done = std::move(done), result] { done(std::move(**result)); }, std::move(failed));
    }
    void cancel() { ++generation_; }
    bool isRunning() const { return running_ == generation_; }

private:
    void launch(const ConnectionSettings& settings, std::function<void(const Database&)> work,
        std::function<void()> done, std::function<void(const QString&)> failed);

    QString prefix_;
    int generation_ = 0;
    int running_ = -1; // generation of the run on its way
    std::list<QThread*> threads_;
};

} // namespace tramonel::data
