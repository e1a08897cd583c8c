#include "data/BrLocale.h"

#include <QRegularExpression>

#include <cmath>

namespace tramonel::data {

const QLocale& brLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

namespace {

// Digits grouped by points in threes after a first group of one to three digits
// not starting with zero: "1.500", "12.345.678".
bool isThousandsGrouped(const QString& s)
{
    static const QRegularExpression re(R"(^[1-9]\d{0,2}(\.\d{3})+$)");
    return re.match(s).hasMatch();
}

} // namespace

std::optional<TypedNumber> readNumber(const QString& text)
{
    QString s = text.trimmed();
    s.remove(' ');
    if (s.startsWith("R$"))
        s = s.mid(2);
    if (s.isEmpty())
        return std::nullopt;

    QString sign;
    if (s.startsWith('-') || s.startsWith('+')) {
        sign = s.left(1);
        s = s.mid(1);
    }

    QString plain;
    if (s.contains(',')) {
        if (s.count(',') > 1)
            return std::nullopt;
        const QString intPart = s.section(',', 0, 0);
        if (intPart.contains('.') && !isThousandsGrouped(intPart))
            return std::nullopt;
        plain = QString(intPart).remove('.') + '.' + s.section(',', 1);
    } else if (s.count('.') > 1 || (s.count('.') == 1 && isThousandsGrouped(s))) {
        if (!isThousandsGrouped(s))
            return std::nullopt;
        plain = QString(s).remove('.');
    } else {
        plain = s;
    }

    static const QRegularExpression numeric(R"(^(\d+(\.\d*)?|\.\d+)$)");
    if (!numeric.match(plain).hasMatch())
        return std::nullopt;

    // Counted on the digits typed, not on the double: that has already rounded them.
    static const QRegularExpression leadingZeros("^0+");
    static const QRegularExpression trailingZeros("0+$");
    TypedNumber n;
    const QString whole = plain.section('.', 0, 0).remove(leadingZeros);
    const QString fraction = plain.section('.', 1).remove(trailingZeros);
    n.integerDigits = int(whole.size());
    n.decimals = int(fraction.size());
    n.significantDigits = int(QString(whole + fraction).remove(leadingZeros).size());
    if (!n.exact())
        return n;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    n.value = sign == "-" ? -v : v;
    return n;
}

std::optional<double> parseNumber(const QString& text)
{
    const auto n = readNumber(text);
    return n && n->exact() ? std::optional<double>(n->value) : std::nullopt;
}

std::optional<qint64> parseWholeNumber(const QString& text)
{
    const auto n = readNumber(text);
    // Up to exactDigits digits, the double is the whole number itself.
    return n && n->exact() && n->decimals == 0 ? std::optional<qint64>(qint64(n->value)) : std::nullopt;
}

QString formatNumber(double value, int decimals)
{
    // -0,00 would read as a debit of nothing. A value too large to scale (written before
    // boxes were bounded) is shown as stored, never as "inf".
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::isfinite(value * scale) ? std::round(value * scale) / scale : value;
    return brLocale().toString(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

QString formatMoney(double value)
{
    const QString n = formatNumber(value);
    return n.startsWith('-') ? "-R$ " + n.mid(1) : "R$ " + n;
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), "dd/MM/yyyy");
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString("dd/MM/yyyy") : QString();
}

} // namespace tramonel::data
