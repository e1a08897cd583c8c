/*
 * A base dialog for reports over a date range. A subclass supplies build, which turns the period
 * into a function that reads and lays out the report from a database. SpeedButton1Click checks
 * both dates and starts that function in job_ with the window's connection settings. The job's
 * result goes to showReport, which opens a PreviewWindow with an "Exportar" button wired to the
 * rows exporter. A failure goes to failed. Every end of a run — shown, failed or cancelled —
 * resets the buttons through setRunning(false) and emits reportFinished.
 */
#include "reports/PeriodReportWindow.h"

#include "report/PreviewWindow.h"
#include "ui/Borderless.h"
#include "ui/FormKit.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tramonel::reports {

using ui::guarded;
using ui::Messages;

namespace {

// Runs shorter than this never show the progress bar or the cancel button.
constexpr int progressDelayMs = 700;

} // namespace

PeriodReportWindow::PeriodReportWindow(const data::Database& db, const QString& objectName, const QString& title,
    const QString& heading, const QString& connectionPrefix, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , job_(connectionPrefix)
{
    setObjectName(objectName);
    setWindowTitle(title);
    new ui::BorderlessHandling(this);

    auto* frame = new QFrame(this);
    frame->setObjectName("moldura");
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    Label1 = new QLabel(heading, frame);
    Label1->setObjectName("Label1");
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = new QLabel("X", frame);
    Label2->setObjectName("Label2");
    Label2->setFont(big);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->installEventFilter(this);

    DateTimePicker1 = ui::kit::date(frame, "DateTimePicker1", "Data Inicial");
    DateTimePicker2 = ui::kit::date(frame, "DateTimePicker2", "Data Final");
    SpeedButton1 = ui::kit::button(frame, "SpeedButton1", "Gerar Relatório");
    SpeedButton1->setFlat(true);

    progress_ = new QProgressBar(frame);
    progress_->setObjectName("progresso");
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->hide();
    cancel_ = ui::kit::button(frame, "btnCancelar", "Cancelar");
    cancel_->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(Label2);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Data Inicial:", frame), 0, 0);
    fields->addWidget(DateTimePicker1, 0, 1);
    fields->addWidget(new QLabel("Data Final:", frame), 1, 0);
    fields->addWidget(DateTimePicker2, 1, 1);
    fields->setColumnStretch(2, 1);
    auto* run = new QHBoxLayout;
    run->addWidget(SpeedButton1);
    run->addWidget(progress_, 1);
    run->addWidget(cancel_);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(14, 10, 14, 14);
    v->addLayout(top);
    v->addSpacing(10);
    v->addLayout(fields);
    v->addSpacing(10);
    v->addLayout(run);
    v->addStretch(1);
    resize(460, 200);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { SpeedButton1Click(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRun(); });
}

PeriodReportWindow::~PeriodReportWindow() = default;

report::PreviewWindow* PeriodReportWindow::preview() const
{
    return preview_;
}

void PeriodReportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show made by the program resets the dates; a spontaneous show from the window system
    // keeps what the user typed.
    if (!event->spontaneous())
        FormActivate();
}

// Each showing: the current month so far.
void PeriodReportWindow::FormActivate()
{
    const QDate now = QDate::currentDate();
    DateTimePicker1->setDate(QDate(now.year(), now.month(), 1));
    DateTimePicker2->setDate(now);
    DateTimePicker1->setFocus();
}

void PeriodReportWindow::SpeedButton1Click()
{
    // A second click during a run is ignored, so at most one job runs at a time.
    if (job_.isRunning())
        return;
    const std::pair<ui::DateEdit*, const char*> dates[]
        = { { DateTimePicker1, "Data Inicial" }, { DateTimePicker2, "Data Final" } };
    for (const auto& [box, name] : dates) {
        // The first invalid date gets the warning and the focus, and nothing starts.
        if (!box->date().isValid()) {
            Messages::warning(QString("O campo %1 não contém uma data válida !").arg(name), this);
            box->setFocus();
            return;
        }
    }
    const RevenuePeriod period { DateTimePicker1->date(), DateTimePicker2->date() };
    // build is called here on the GUI thread with the period and today_ (or the clock's date). The
    // function it returns is the work the job runs; its result reaches showReport and its error
    // text reaches failed.
    job_.start(db_.settings(),
        resultWork<Shown>(build(period, today_.isValid() ? today_ : QDate::currentDate()),
            [this](Shown shown) { guarded(this, [&] { showReport(std::move(shown)); }); }),
        [this](const QString& text) { failed(text); });
    setRunning(true);
}

void PeriodReportWindow::setRunning(bool on)
{
    SpeedButton1->setEnabled(!on);
    if (!on) {
        progress_->hide();
        cancel_->hide();
        return;
    }
    // A run that takes a while shows that it is working and can be stopped.
    QTimer::singleShot(progressDelayMs, this, [this] {
        progress_->setVisible(job_.isRunning());
        cancel_->setVisible(job_.isRunning());
    });
}

void PeriodReportWindow::showReport(Shown shown)
{
    setRunning(false);
    // With WA_DeleteOnClose, the old preview is deleted on close and the QPointer turns null, so
    // only one preview is open at a time.
    if (preview_)
        preview_->close();
    auto* p = new report::PreviewWindow(std::move(shown.pages), this);
    p->setObjectName("ppReport1");
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->resize(1200, 860);
    QPushButton* exportButton = p->addButton("Exportar", "btnExportar");
    // The exporter moves into the lambda, and p is the connection's context, so both go away with
    // the preview.
    connect(exportButton, &QPushButton::clicked, p,
        [p, exporter = std::move(shown.exporter)] { ui::exportRows(p, exporter); });
    preview_ = p;
    emit reportFinished();
    ui::Modality::showModal(p);
}

void PeriodReportWindow::failed(const QString& text)
{
    setRunning(false);
    Messages::error(text, this);
    emit reportFinished();
}

void PeriodReportWindow::cancelRun()
{
    // Doing nothing when idle lets reject call this on every close.
    if (!job_.isRunning())
        return;
    job_.cancel();
    setRunning(false);
    emit reportFinished();
}

void PeriodReportWindow::Label2Click()
{
    close();
}

// Esc or "X" while a run is under way stops it first.
void PeriodReportWindow::reject()
{
    cancelRun();
    QDialog::reject();
}

bool PeriodReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label2Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tramonel::reports
