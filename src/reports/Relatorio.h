#pragma once

#include "data/Database.h"
#include "reports/RevenueJob.h"

#include <QDialog>
#include <QPointer>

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

// Revenue and expenses by vehicle over a period: a borderless window (dragged by its
// background, closed by "X" or Esc) that runs the report off the GUI thread and opens
// its preview.
class Tf_Relatorio : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Relatorio(const data::Database& db, QWidget* parent = nullptr);
    ~Tf_Relatorio() override;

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
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void setRunning(bool on);
    void showReport(RevenueJob::Result result);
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

    RevenueJob job_;
    QDate today_;
    QPointer<report::PreviewWindow> preview_;
};

} // namespace tramonel::reports
