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
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace tramonel::report {

namespace {

QPushButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* b = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    b->setToolTip(tip);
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
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    resize(900, 1000);

    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
    refresh();
}

void PreviewWindow::buildToolBar(QWidget* bar)
{
    first_ = toolButton(bar, QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"));
    previous_ = toolButton(bar, QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"));
    pageLabel_ = new QLabel(bar);
    next_ = toolButton(bar, QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"));
    last_ = toolButton(bar, QStyle::SP_MediaSkipForward, QStringLiteral("Última página"));
    zoomBox_ = new QComboBox(bar);
    for (const int percent : { 50, 75, 100, 125, 150, 200 })
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    zoomBox_->setCurrentIndex(2);
    print_ = new QPushButton(QStringLiteral("Imprimir"), bar);
    save_ = new QPushButton(QStringLiteral("Salvar PDF"), bar);
    auto* close = new QPushButton(QStringLiteral("Fechar"), bar);
    for (QPushButton* b : { print_, save_, close })
        b->setAutoDefault(false);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*> { first_, previous_, pageLabel_, next_, last_, zoomBox_ })
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*> { print_, save_, close })
        row->addWidget(w);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(report_.pageCount() - 1); });
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    connect(print_, &QPushButton::clicked, this, &PreviewWindow::printClicked);
    connect(save_, &QPushButton::clicked, this, &PreviewWindow::savePdfClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void PreviewWindow::showPage(int index)
{
    const int bounded = std::clamp(index, 0, std::max(0, report_.pageCount() - 1));
    if (bounded == page_)
        return;
    page_ = bounded;
    refresh();
}

void PreviewWindow::setZoom(double factor)
{
    zoom_ = std::clamp(factor, 0.25, 4.0);
    const int i = zoomBox_->findData(zoom_);
    if (i >= 0)
        zoomBox_->setCurrentIndex(i);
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

    const double ratio = devicePixelRatioF();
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
    name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("-"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

} // namespace tramonel::report
