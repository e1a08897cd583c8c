#pragma once

#include "data/ConnectionSettings.h"
#include "finance/TransactionStore.h"
#include "report/LaidOut.h"

#include <QObject>

class QThread;

namespace tramonel::finance {

// Builds the bank report on a thread of its own with its own connection, so the window
// stays responsive while thousands of rows are laid out; ready() or failed() follows.
class ReportJob : public QObject {
    Q_OBJECT
public:
    explicit ReportJob(QObject* parent = nullptr);
    ~ReportJob() override;

    // False while a report is still being built.
    bool start(const data::ConnectionSettings& settings, const TransactionFilter& filter);
    bool isRunning() const { return thread_ != nullptr; }

signals:
    void ready(const report::LaidOutReport& report);
    void failed(const QString& text);

private:
    QThread* thread_ = nullptr;
};

} // namespace tramonel::finance
