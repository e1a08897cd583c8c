#include "report/Text.h"

#include "report/LaidOut.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>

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

// Size in mm the text takes painted as it stands, its lines one under the other.
QSizeF measured(const QString& text, const Font& font)
{
    const QRectF bounds = metricsOf(font).boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft, text);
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

int alignmentFlags(Align align)
{
    int h = Qt::AlignLeft;
    if (align == Align::Center)
        h = Qt::AlignHCenter;
    else if (align == Align::Right)
        h = Qt::AlignRight;
    // Glyphs printed at a device's resolution may come out a hair wider than measured;
    // they spill into the padding rather than lose their ends. Lines are the layout's:
    // the device never breaks them another way.
    return h | Qt::AlignVCenter | Qt::TextDontClip;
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

namespace {

QStringList breakParagraph(const QString& paragraph, const Font& font, double widthMm)
{
    QTextLayout layout(paragraph, toQFont(font), &measureDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, widthMm * kPxPerMm));
        lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

} // namespace

QStringList breakLines(const QString& text, const Font& font, double widthMm)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // Breaking inside a word lets the last glyph's blank side overhang the width;
        // the lines are measured by their advance, so break again in less room then.
        double room = widthMm;
        QStringList broken;
        for (int attempt = 0; attempt < 4; ++attempt) {
            broken = breakParagraph(paragraph, font, room);
            double widest = 0;
            for (const QString& line : broken)
                widest = std::max(widest, textWidth(line, font));
            if (widest <= widthMm + kToleranceMm)
                break;
            room -= widest - widthMm;
        }
        lines += broken;
    }
    return lines;
}

double neededHeight(const QStringList& lines, const Font& font, const QSizeF& boxMm)
{
    if (lines.size() <= 1)
        return boxMm.height();
    return std::max(boxMm.height(), measured(lines.join(QLatin1Char('\n')), font).height() + 2 * kTextPadding);
}

bool textFits(const Item& item)
{
    if (item.kind != Item::Kind::Text || item.text.isEmpty())
        return true;
    const QString shown = item.wrap ? item.lines.join(QLatin1Char('\n')) : item.text;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    if (item.wrap && QString(shown).remove(space) != QString(item.text).remove(space))
        return false; // lines that lost some of the text
    const double width = item.rect.width() - 2 * kTextPadding;
    // Broken lines are painted inside the padding on all sides, a single line is centred
    // on the rectangle's height.
    const double height
        = item.wrap && item.lines.size() > 1 ? item.rect.height() - 2 * kTextPadding : item.rect.height();
    const QSizeF size = measured(shown, item.font);
    return size.width() <= width + kToleranceMm && size.height() <= height + kToleranceMm;
}

} // namespace tramonel::report
