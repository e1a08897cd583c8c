#include "report/Text.h"

#include "report/LaidOut.h"

#include <QFontMetricsF>
#include <QImage>

namespace tramonel::report {

namespace {

constexpr double kMeasureDpi = 1200;
constexpr double kPxPerMm = kMeasureDpi / 25.4;
// Rounding of the measure itself, not room for a longer text.
constexpr double kToleranceMm = 0.01;

// Fonts are measured against a fixed resolution so the layout does not depend on the
// screen; metrics without hinting scale linearly to any output.
const QImage& measureDevice()
{
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return image;
    }();
    return device;
}

QFontMetricsF metricsOf(const Font& font)
{
    return QFontMetricsF(toQFont(font), &measureDevice());
}

// Size in mm the painted text takes when laid in `widthMm` of room.
QSizeF measured(const QString& text, const Font& font, double widthMm, bool wrap)
{
    const QRectF bounds = metricsOf(font).boundingRect(QRectF(0, 0, std::max(1.0, widthMm * kPxPerMm), 1e7),
        wrap ? Qt::AlignLeft | Qt::TextWordWrap : Qt::AlignLeft, text);
    return { bounds.width() / kPxPerMm, bounds.height() / kPxPerMm };
}

} // namespace

QFont toQFont(const Font& font)
{
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int alignmentFlags(Align align, bool wrap)
{
    int h = Qt::AlignLeft;
    if (align == Align::Center)
        h = Qt::AlignHCenter;
    else if (align == Align::Right)
        h = Qt::AlignRight;
    // A text never loses its ends to the rectangle's edge when the device's glyphs come
    // out a hair wider than measured; what does not fit is caught at layout (textFits).
    h |= Qt::TextDontClip | Qt::AlignVCenter;
    return wrap ? h | Qt::TextWordWrap : h;
}

double textWidth(const QString& text, const Font& font)
{
    return metricsOf(font).horizontalAdvance(text) / kPxPerMm;
}

double boxWidthFor(const QStringList& texts, const Font& font)
{
    double widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, textWidth(t, font));
    return widest + 2 * kTextPadding;
}

double neededHeight(const QString& text, const Font& font, const QSizeF& boxMm)
{
    const double width = boxMm.width() - 2 * kTextPadding;
    if (!text.contains(QLatin1Char('\n')) && textWidth(text, font) <= width)
        return boxMm.height();
    return std::max(boxMm.height(), measured(text, font, width, true).height() + 2 * kTextPadding);
}

bool textFits(const Item& item)
{
    if (item.kind != Item::Kind::Text || item.text.isEmpty())
        return true;
    const double width = item.rect.width() - 2 * kTextPadding;
    // A wrapped text is painted inside the padding on all sides, a single line is centred
    // on the rectangle's height.
    const double height = item.wrap ? item.rect.height() - 2 * kTextPadding : item.rect.height();
    const QSizeF size = measured(item.text, item.font, width, item.wrap);
    return size.width() <= width + kToleranceMm && size.height() <= height + kToleranceMm;
}

} // namespace tramonel::report
