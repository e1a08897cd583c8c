#pragma once

#include "data/ConnectionSettings.h"
#include "finance/TransactionStore.h"

#include <QList>
#include <QObject>

class QThread;

namespace tramonel::finance {

// Sums the bank book's listed rows on a thread of its own with its own connection: over
// ten years the database takes seconds, and the window must go on answering meanwhile.
// Only the latest start() reports; an overtaken one's sums are dropped.
class TotalsJob : public QObject {
    Q_OBJECT
public:
    explicit TotalsJob(QObject* parent = nullptr);
    // Waits for the threads still summing; nothing more is reported.
    ~TotalsJob() override;

    void start(const data::ConnectionSettings& settings, const TransactionFilter& filter);
    // Drops the sums on their way.
    void cancel() { ++generation_; }
    bool isRunning() const { return running_ == generation_; }

signals:
    void ready(const TransactionTotals& totals);
    void failed(const QString& text);

private:
    int generation_ = 0;
    int running_ = -1; // generation of the sums on their way
    QList<QThread*> threads_;
};

} // namespace tramonel::finance
