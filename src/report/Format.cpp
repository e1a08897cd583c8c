/*
 * Turns report values into display text, writing numbers with a comma for decimals, dots between
 * thousands, and "R$" wherever a format has "$". Number formats use "positive;negative;zero"
 * sections of # and 0 digit marks; each section is parsed into a NumberSection and rendered from
 * the absolute value. Date formats written with d m y h n s letters are rewritten for Qt.
 * displayText chooses by the variant's type, and text that looks like an ISO date or, when a
 * format is given, a number is formatted as one.
 */
#include "report/Format.h"

#include "data/BrLocale.h"
#include "data/SqlValues.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace tramonel::report {

namespace {

// The parts of one format section: the literal text around the digit marks, whether thousands are
// grouped, and the digit counts the 0 and # marks set.
struct NumberSection {
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool grouped = false;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

QString currency(QString text)
{
    return text.replace(QLatin1Char('$'), QStringLiteral("R$"));
}

// Tracing "$#,0.00": the digit marks span "#,0.00", so the prefix "$" becomes "R$ " with a space,
// the integer part "#,0" is grouped with one required digit, and the decimal part "00" gives
// exactly 2 decimals. A section with no # or 0 is all prefix.
NumberSection parseSection(const QString& s)
{
    static const QRegularExpression digit(QStringLiteral("[#0]"));
    NumberSection f;
    const qsizetype first = s.indexOf(digit);
    if (first < 0) {
        f.prefix = currency(s);
        return f;
    }
    const qsizetype last = s.lastIndexOf(digit);
    qsizetype start = first;
    if (start > 0 && s.at(start - 1) == QLatin1Char('.'))
        --start; // ".00" has no integer digits
    const QString pattern = s.mid(start, last - start + 1);
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = dot < 0 ? pattern : pattern.left(dot);
    const QString decimalPart = dot < 0 ? QString() : pattern.mid(dot + 1);

    f.hasDigits = true;
    f.prefix = currency(s.left(start));
    if (f.prefix.endsWith(QStringLiteral("R$")))
        f.prefix += QLatin1Char(' ');
    f.suffix = currency(s.mid(last + 1));
    f.grouped = integerPart.contains(QLatin1Char(','));
    f.minIntegerDigits = int(integerPart.count(QLatin1Char('0')));
    f.minDecimals = int(decimalPart.count(QLatin1Char('0')));
    f.maxDecimals = f.minDecimals + int(decimalPart.count(QLatin1Char('#')));
    return f;
}

double roundTo(double value, int decimals)
{
    // std::round rounds halves away from zero.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The digits of a non-negative value already rounded to the section's decimals.
QString digits(double value, const NumberSection& f)
{
    // Tracing 1234.5 with "#,0.00": plain is "1234.50", the decimals keep "50", and grouping gives
    // "1.234,50". With "#,0.##", the trailing zero is dropped and the result is "1.234,5".
    const QString plain = QString::number(value, 'f', f.maxDecimals);
    QString integer = plain.section(QLatin1Char('.'), 0, 0);
    QString decimals = plain.section(QLatin1Char('.'), 1);
    while (decimals.size() > f.minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    // With no required integer digit a lone zero is dropped, so 0.5 with ".00" gives ",50".
    if (integer == QLatin1String("0") && f.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < f.minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    if (f.grouped) {
        // Inserts a dot every three digits from the right: "1234567" becomes "1234.567", then
        // "1.234.567".
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, QLatin1Char('.'));
    }
    return decimals.isEmpty() ? integer : integer + QLatin1Char(',') + decimals;
}

QString render(double absValue, const NumberSection& f)
{
    return f.hasDigits ? f.prefix + digits(absValue, f) + f.suffix : f.prefix;
}

QString plainNumber(double value)
{
    QLocale locale = data::brLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Comparing with 0.0 also matches -0.0, which is replaced by 0.0 so no "-0" is shown. The
    // output has the shortest digits that read back as the same value, without group separators.
    return locale.toString(value == 0.0 ? 0.0 : value, 'f', QLocale::FloatingPointShortest);
}

// Delphi-style letters (d m y h n s) and Qt's own, to a Qt date-time format.
QString qtDateFormat(const QString& format)
{
    QString out;
    bool afterHours = false;
    // Works on runs of one repeated character. For example, "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy
    // HH:mm".
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        const QChar lower = c.toLower();
        QChar mapped;
        if (lower == QLatin1Char('d') || lower == QLatin1Char('y') || lower == QLatin1Char('s')
            || lower == QLatin1Char('z'))
            mapped = lower;
        else if (lower == QLatin1Char('h'))
            mapped = QLatin1Char('H');
        else if (lower == QLatin1Char('n'))
            mapped = QLatin1Char('m');
        else if (c == QLatin1Char('m') || c == QLatin1Char('M'))
            mapped = afterHours ? QLatin1Char('m') : QLatin1Char('M');

        if (!mapped.isNull()) {
            out += QString(run, mapped);
            // Only mapped runs update afterHours, and literals such as ":" leave it as it was. So
            // the m in "hh:mm" means minutes, while the m in "hh dd mm" means month.
            afterHours = mapped == QLatin1Char('H');
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            // Any other letter or quote is wrapped in quotes so Qt prints it literally, with each
            // quote inside doubled.
            out += QLatin1Char('\'') + QString(run, c).replace(QLatin1Char('\''), QStringLiteral("''"))
                + QLatin1Char('\'');
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

bool isIsoDateText(const QString& s)
{
    // This accepts a date alone, or a date followed by a space or T and hours and minutes, with
    // optional seconds.
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2})?)?$)"));
    return iso.match(s).hasMatch();
}

} // namespace

QString displayNumber(double value, const QString& format)
{
    // NaN and infinities give empty text.
    if (!std::isfinite(value))
        return {};
    if (format.isEmpty())
        return plainNumber(value);
    const QStringList parts = format.split(QLatin1Char(';'));
    const NumberSection positive = parseSection(parts.at(0));
    const double rounded = roundTo(std::fabs(value), positive.maxDecimals);
    // The zero test uses the positive section's decimals, so -0.001 with "#,0.00" gives "0,00".
    // When a third section exists, it is used for zero.
    if (rounded == 0.0) // never "-0,00"
        return render(0.0, parts.size() > 2 ? parseSection(parts.at(2)) : positive);
    if (value > 0)
        return render(rounded, positive);
    // The negative section is rendered from the absolute value, so any sign or brackets come from
    // its own literal text. When that section is absent or empty, as in "#,0.00;", a "-" goes in
    // front of the positive form.
    if (parts.size() > 1 && !parts.at(1).isEmpty()) {
        const NumberSection negative = parseSection(parts.at(1));
        return render(roundTo(std::fabs(value), negative.maxDecimals), negative);
    }
    return QLatin1Char('-') + render(rounded, positive);
}

QString displayDateTime(const QDateTime& value, const QString& format)
{
    if (!value.isValid())
        return {};
    if (!format.isEmpty())
        return value.toString(qtDateFormat(format));
    // Without a format, a value at midnight shows the date alone.
    if (value.time() == QTime(0, 0))
        return value.toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString displayText(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        // When no format is given, "dd/mm/yyyy" is used, which qtDateFormat turns into dd/MM/yyyy.
        return displayDateTime(value.toDate().startOfDay(), format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
    case QMetaType::QDateTime:
        return displayDateTime(value.toDateTime(), format);
    case QMetaType::Double:
    case QMetaType::Float:
        return displayNumber(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        // Without a format, integers print through toString, with no grouping.
        return format.isEmpty() ? value.toString() : displayNumber(value.toDouble(), format);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    default:
        break;
    }
    const QString text = value.toString();
    if (isIsoDateText(text.trimmed()))
        return displayDateTime(data::toDateTime(text), format);
    if (!format.isEmpty()) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (ok)
            return displayNumber(number, format);
    }
    return text;
}

} // namespace tramonel::report
