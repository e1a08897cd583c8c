#include "report/Text.h"

#include <QFontMetricsF>
#include <QImage>

namespace tramonel::report {

namespace {

constexpr double kMeasureDpi = 1200;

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
    return wrap ? h | Qt::AlignTop | Qt::TextWordWrap : h | Qt::AlignVCenter;
}

double neededHeight(const QString& text, const Font& font, const QSizeF& boxMm)
{
    const double pxPerMm = kMeasureDpi / 25.4;
    const QFontMetricsF metrics(toQFont(font), &measureDevice());
    const double width = std::max(1.0, (boxMm.width() - 2 * kTextPadding) * pxPerMm);
    if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width)
        return boxMm.height();
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::AlignLeft | Qt::TextWordWrap, text);
    return std::max(boxMm.height(), bounds.height() / pxPerMm + 2 * kTextPadding);
}

} // namespace tramonel::report
