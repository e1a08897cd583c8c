#pragma once

#include "data/Database.h"
#include "data/RowsExport.h"
#include "report/LaidOut.h"
#include "reports/ReportJob.h"
#include "reports/RevenueStore.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tramonel::report {
class PreviewWindow;
}
namespace tramonel::ui {
class DateEdit;
}

namespace tramonel::reports {

// A report over a period: a borderless window (dragged by its background, closed by "X"
// or Esc) with the first and last day, that runs the report off the GUI thread and
// opens its preview, from which the rows are exported.
class PeriodReportWindow : public QDialog {
    Q_OBJECT
public:
    ~PeriodReportWindow() override;

    void SpeedButton1Click();
    void Label2Click();

    // "Today" for trips still out; the clock's date unless a test sets it.
    void setToday(const QDate& today) { today_ = today; }
    bool isRunning() const { return job_.isRunning(); }
    report::PreviewWindow* preview() const;

signals:
    // The run ended: preview shown, failure told, or cancelled.
    void reportFinished();

protected:
    // Writes the report's rows to a file; "" when written, else what went wrong.
    using Exporter = std::function<QString(const QString& path, data::ExportFormat format)>;
    struct Shown {
        report::LaidOutReport pages;
        Exporter exporter;
    };

    PeriodReportWindow(const data::Database& db, const QString& objectName, const QString& title,
        const QString& heading, const QString& connectionPrefix, QWidget* parent);

    // Reads and lays out the report on the worker's connection.
    virtual std::function<Shown(const data::Database& db)> build(const RevenuePeriod& period, const QDate& today) = 0;

    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void setRunning(bool on);
    void showReport(Shown shown);
    void failed(const QString& text);
    void cancelRun();

    data::Database db_;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    ui::DateEdit* DateTimePicker1 = nullptr;
    ui::DateEdit* DateTimePicker2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;

    ReportJob job_;
    QDate today_;
    QPointer<report::PreviewWindow> preview_;
};

} // namespace tramonel::reports
