/*
 * Shows a laid-out report in a dialog one page at a time, painted as an image at the current zoom.
 * Navigation buttons, shortcuts and the zoom box change page_, zoom_ or fit_ and then call
 * refresh. refresh re-renders the page and brings the page label, the buttons and the zoom box in
 * line with that state. In fit mode the zoom is recomputed from the viewport on each refresh,
 * resize and show. Printing and PDF export use the same laid-out report and show a warning when
 * they fail.
 */
#include "report/PreviewWindow.h"

#include "report/Paint.h"
#include "report/Printing.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace tramonel::report {

namespace {

constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
// Must stay in ascending order: zoomIn walks it forwards and zoomOut backwards, taking the first
// step past the current zoom.
const double kZoomSteps[] = { 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0 };

QPushButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* b = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    b->setToolTip(tip);
    // Without this, pressing Enter in the dialog would click the button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(LaidOutReport report, QWidget* parent)
    : QDialog(parent)
    , report_(std::move(report))
{
    setWindowTitle(report_.documentName.isEmpty()
            ? QStringLiteral("Visualização de impressão")
            : QStringLiteral("Visualização de impressão - ") + report_.documentName);
    auto* bar = new QWidget(this);
    buildToolBar(bar);

    sheet_ = new QLabel;
    sheet_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(sheet_);
    // The label fills the viewport, so a sheet smaller than the viewport shows centred.
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    // Never taller than the screen: the totals and the signature at the page's foot
    // are what the user checks first.
    QSize size(900, 1000);
    // Bounded to 90% of the available screen area.
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size() * 0.9);
    resize(size);

    // showPage clamps, so paging past either end does nothing.
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
    // Ctrl+= as well: on most keyboards "+" is the shifted "=".
    for (const QKeySequence& key : { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) })
        new QShortcut(key, this, [this] { zoomIn(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), this, [this] { zoomOut(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this, [this] { fitPage(); });
    // Called last, when every widget refresh touches exists.
    refresh();
}

void PreviewWindow::buildToolBar(QWidget* bar)
{
    first_ = toolButton(bar, QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"));
    previous_ = toolButton(bar, QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"));
    pageLabel_ = new QLabel(bar);
    next_ = toolButton(bar, QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"));
    last_ = toolButton(bar, QStyle::SP_MediaSkipForward, QStringLiteral("Última página"));
    auto* zoomOut = new QPushButton(QStringLiteral("−"), bar);
    zoomOut->setToolTip(QStringLiteral("Reduzir"));
    auto* zoomIn = new QPushButton(QStringLiteral("+"), bar);
    zoomIn->setToolTip(QStringLiteral("Ampliar"));
    auto* fit = new QPushButton(QStringLiteral("Página inteira"), bar);
    fit->setToolTip(QStringLiteral("Página inteira"));
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setToolTip(QStringLiteral("Zoom"));
    // Data 0 marks the fit entry; the handler below treats any factor not above 0 as fit.
    zoomBox_->addItem(QStringLiteral("Página inteira"), 0.0);
    for (const double step : kZoomSteps)
        zoomBox_->addItem(QStringLiteral("%1%").arg(qRound(step * 100)), step);
    print_ = new QPushButton(QStringLiteral("Imprimir"), bar);
    save_ = new QPushButton(QStringLiteral("Salvar PDF"), bar);
    auto* close = new QPushButton(QStringLiteral("Fechar"), bar);
    for (QPushButton* b : { zoomOut, zoomIn, fit, print_, save_, close })
        b->setAutoDefault(false);
    for (QPushButton* b : { zoomOut, zoomIn })
        b->setFixedWidth(b->sizeHint().height() + 8);

    // Kept so addButton can insert into this row later.
    auto* row = buttons_ = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w :
        std::initializer_list<QWidget*> { first_, previous_, pageLabel_, next_, last_, zoomOut, zoomBox_, zoomIn, fit })
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*> { print_, save_, close })
        row->addWidget(w);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(report_.pageCount() - 1); });
    // activated fires only on user choice, so showZoom setting the index from code does not call
    // back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const double factor = zoomBox_->itemData(i).toDouble();
        if (factor > 0)
            setZoom(factor);
        else
            fitPage();
    });
    connect(zoomIn, &QPushButton::clicked, this, &PreviewWindow::zoomIn);
    connect(zoomOut, &QPushButton::clicked, this, &PreviewWindow::zoomOut);
    connect(fit, &QPushButton::clicked, this, &PreviewWindow::fitPage);
    connect(print_, &QPushButton::clicked, this, &PreviewWindow::printClicked);
    connect(save_, &QPushButton::clicked, this, &PreviewWindow::savePdfClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

// Inserts before the print button, so added buttons join print and save on the right.
QPushButton* PreviewWindow::addButton(const QString& text, const QString& objectName)
{
    auto* b = new QPushButton(text, print_->parentWidget());
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    buttons_->insertWidget(buttons_->indexOf(print_), b);
    return b;
}

void PreviewWindow::showPage(int index)
{
    // With no pages the index stays 0; the same page again skips the render.
    const int bounded = std::clamp(index, 0, std::max(0, report_.pageCount() - 1));
    if (bounded == page_)
        return;
    page_ = bounded;
    refresh();
}

void PreviewWindow::setZoom(double factor)
{
    fit_ = false;
    // Manual zoom is held between 25% and 400%.
    zoom_ = std::clamp(factor, kMinZoom, kMaxZoom);
    refresh();
}

void PreviewWindow::fitPage()
{
    fit_ = true;
    refresh();
}

// From wherever the zoom is (fitted to the window, say), to the next step up or down.
void PreviewWindow::zoomIn()
{
    // Takes the first step above the current zoom by more than a rounding margin: a fitted 0.83
    // goes to 1.0.
    for (const double step : kZoomSteps) {
        if (step > zoom_ + 1e-6)
            return setZoom(step);
    }
    setZoom(kMaxZoom);
}

void PreviewWindow::zoomOut()
{
    // Takes the first step below the current zoom from the top: a fitted 0.83 goes to 0.75.
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
        if (*it < zoom_ - 1e-6)
            return setZoom(*it);
    }
    setZoom(kMinZoom);
}

// The zoom at which the whole sheet shows in the scroll area without scroll bars.
double PreviewWindow::fittingZoom() const
{
    const QSizeF mm = report_.setup.size();
    // Leaves 8 pixels of slack so the fitted sheet does not bring up scroll bars.
    const QSize room = scroll_->maximumViewportSize() - QSize(8, 8);
    const double perMm = logicalDpiX() / 25.4;
    // An empty sheet or viewport falls back to 100%.
    if (mm.isEmpty() || room.isEmpty())
        return 1.0;
    // The smaller ratio wins: a 792 by 1000 viewport with a 210 by 297 mm sheet at 96 dpi gives
    // about 1.0 across but 0.89 down, so 0.89.
    const double z = std::min(room.width() / (mm.width() * perMm), room.height() / (mm.height() * perMm));
    // The floor of 0.05 lets fitting go below the smallest manual zoom in a tiny window.
    return std::clamp(z, 0.05, kMaxZoom);
}

void PreviewWindow::showZoom()
{
    // findData compares the stored doubles exactly; a zoom not in the list leaves the box blank.
    const int i = fit_ ? 0 : zoomBox_->findData(zoom_);
    if (i >= 0) {
        zoomBox_->setCurrentIndex(i);
        return;
    }
    zoomBox_->setCurrentIndex(-1);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (fit_)
        refresh();
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The viewport's size is only settled once the dialog is shown, so a fitted zoom is recomputed
    // here.
    if (fit_)
        refresh();
}

void PreviewWindow::refresh()
{
    const int count = report_.pageCount();
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(count));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);

    if (fit_)
        zoom_ = fittingZoom();
    showZoom();
    const double ratio = devicePixelRatioF();
    // Rendered at the screen's device pixels and tagged with that ratio, so the sheet shows at its
    // logical size but sharp on high-density screens.
    QImage image = renderPage(report_, page_, logicalDpiX() * zoom_ * ratio);
    image.setDevicePixelRatio(ratio);
    sheet_->setPixmap(QPixmap::fromImage(image));
}

void PreviewWindow::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(report_, printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // Limits the page range the user can pick to the report's pages.
    dialog.setMinMax(1, report_.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printReport(report_, printer))
        ui::Messages::warning(QStringLiteral("Não foi possível imprimir o relatório."), this);
}

void PreviewWindow::savePdfClicked()
{
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar PDF"), suggestedPdfPath(), QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Adds the extension when the user left it out, matching any case of ".pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    savePdf(path);
}

bool PreviewWindow::savePdf(const QString& path)
{
    QString error;
    if (writePdf(report_, path, &error))
        return true;
    ui::Messages::warning(error, this);
    return false;
}

QString PreviewWindow::suggestedPdfPath() const
{
    QString name = report_.documentName.isEmpty() ? QStringLiteral("Relatorio") : report_.documentName;
    // Characters that Windows forbids in file names become "-".
    name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("-"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

} // namespace tramonel::report
