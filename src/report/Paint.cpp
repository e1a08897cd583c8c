/*
 * Paints laid-out pages with QPainter: paintPage scales each item's millimetre rectangle to device
 * pixels with one factor and draws it by kind. The PDF writer, the page renderer and the PNG saver
 * all go through it. The PDF is drawn at 600 dots per inch on sheets without margins, so positions
 * measured from the sheet corner land unchanged.
 */
#include "report/Paint.h"

#include "report/Text.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tramonel::report {

namespace {

constexpr double kPdfDpi = 600;
constexpr double kCheckBoxSide = 3.2; // mm

QRectF toPixels(const QRectF& mm, double s)
{
    return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s);
}

void paintText(QPainter& painter, const Item& item, const QRectF& r, double s)
{
    painter.setFont(toQFont(item.font));
    // Padding is in millimetres and scaled like the rectangle; vertical padding applies only to
    // text broken into several lines, so a one-line text keeps its full height.
    const double pad = kTextPadding * s;
    const bool broken = item.wrap && item.lines.size() > 1;
    const QRectF inner = broken ? r.adjusted(pad, pad, -pad, -pad) : r.adjusted(pad, 0, -pad, 0);
    // Wrapping text paints the lines the layout chose, joined with newlines, so the painter draws
    // the breaks the layout measured.
    painter.drawText(inner, alignmentFlags(item.align), item.wrap ? item.lines.join(QLatin1Char('\n')) : item.text);
}

void paintCheckBox(QPainter& painter, const Item& item, const QRectF& r, double s)
{
    // The box is at most 3.2 mm a side, never larger than its cell, and centred in it.
    const double side = std::min({ r.width(), r.height(), kCheckBoxSide * s });
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    painter.drawRect(box);
    if (!item.checked)
        return;
    // Tick points are fractions of the side, so the mark scales with the box.
    const QPointF tick[] = {
        { box.left() + side * 0.2, box.top() + side * 0.55 },
        { box.left() + side * 0.42, box.top() + side * 0.78 },
        { box.left() + side * 0.82, box.top() + side * 0.22 },
    };
    QPen pen = painter.pen();
    // The tick pen is at least 12% of the side: a 3.2 mm box at 600 dpi is about 75.6 pixels,
    // giving about 9 pixels.
    pen.setWidthF(std::max(pen.widthF() * 1.5, side * 0.12));
    painter.save();
    painter.setPen(pen);
    painter.drawPolyline(tick, 3);
    painter.restore();
}

void paintImage(QPainter& painter, const Item& item, const QRectF& r)
{
    if (item.image.isNull())
        return;
    QSizeF size = item.image.size();
    // Scaled to fit the rectangle with its aspect ratio kept, then centred; a small image is
    // enlarged.
    size.scale(r.size(), Qt::KeepAspectRatio);
    const QRectF target(
        r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(), size.height());
    painter.drawImage(target, item.image);
}

} // namespace

QPageLayout pageLayout(const PageSetup& setup)
{
    // Any paper other than Letter gives A4.
    const QPageSize size(setup.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
    return QPageLayout(
        size, setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

void paintPage(QPainter& painter, const Page& page, double s)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::NoBrush);
    for (const Item& item : page.items) {
        // The millimetre pen width is scaled to pixels but never thinner than one pixel, so
        // hairlines stay visible at low resolutions.
        painter.setPen(QPen(Qt::black, std::max(item.penWidth * s, 1.0)));
        const QRectF r = toPixels(item.rect, s);
        switch (item.kind) {
        case Item::Kind::Text:
            paintText(painter, item, r, s);
            break;
        case Item::Kind::Line:
            // A line follows its rectangle's longer side: the top edge when it is at least as wide
            // as tall, otherwise the left edge.
            if (r.height() <= r.width())
                painter.drawLine(r.topLeft(), r.topRight());
            else
                painter.drawLine(r.topLeft(), r.bottomLeft());
            break;
        case Item::Kind::Frame:
            // Filled first so the outline drawn next stays on top.
            if (item.fill.isValid())
                painter.fillRect(r, item.fill);
            painter.drawRect(r);
            break;
        case Item::Kind::CheckBox:
            paintCheckBox(painter, item, r, s);
            break;
        case Item::Kind::Image:
            paintImage(painter, item, r);
            break;
        }
        // Frames already drew their outline.
        if (item.border && item.kind != Item::Kind::Frame)
            painter.drawRect(r);
    }
    painter.restore();
}

bool writePdf(const LaidOutReport& report, QIODevice* device)
{
    QPdfWriter writer(device);
    writer.setResolution(int(kPdfDpi));
    writer.setPageLayout(pageLayout(report.setup));
    writer.setTitle(report.documentName);
    writer.setCreator(QStringLiteral("Tramonel"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < report.pageCount(); ++i) {
        // The writer starts on a page, so new pages are asked for only before the second and later
        // ones.
        if (i > 0)
            writer.newPage();
        // 600 dpi over 25.4 mm per inch is about 23.6 pixels per millimetre.
        paintPage(painter, report.pages.at(i), kPdfDpi / 25.4);
    }
    return painter.end();
}

bool writePdf(const LaidOutReport& report, const QString& path, QString* error)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, and the chain stops at the first failure, so a
    // failed write leaves any existing file as it was.
    const bool ok = file.open(QIODevice::WriteOnly) && writePdf(report, &file) && file.commit();
    if (!ok && error)
        *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString());
    return ok;
}

QImage renderPage(const LaidOutReport& report, int page, double dpi)
{
    // The image size follows the sheet: a 210 mm wide sheet at 96 dpi is 794 pixels wide. A page
    // index out of range gives a blank white sheet.
    const double s = dpi / 25.4;
    const QSizeF mm = report.setup.size();
    QImage image(qRound(mm.width() * s), qRound(mm.height() * s), QImage::Format_ARGB32_Premultiplied);
    // Dots per metre are dpi over 0.0254 metres per inch.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    if (page >= 0 && page < report.pageCount()) {
        QPainter painter(&image);
        paintPage(painter, report.pages.at(page), s);
    }
    return image;
}

bool savePng(const LaidOutReport& report, int page, const QString& path, double dpi)
{
    return renderPage(report, page, dpi).save(path, "PNG");
}

} // namespace tramonel::report
