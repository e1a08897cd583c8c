#include "ui/NumberEdit.h"

#include "data/BrLocale.h"
#include "ui/FieldMark.h"

#include <cmath>

namespace tramonel::ui {

namespace {

// What the parser sees after its own tidying: blanks and a leading "R$" go first.
bool hasSign(const QString& text)
{
    QString s = text.trimmed();
    s.remove(u' ');
    if (s.startsWith(QStringLiteral("R$")))
        s = s.mid(2);
    return s.startsWith(u'-') || s.startsWith(u'+');
}

// The places a reading needs to be shown whole: 72457 needs none, 72457.4 needs one.
int placesOf(double value)
{
    QString s = QString::number(value, 'f', 10);
    while (s.endsWith(u'0'))
        s.chop(1);
    const qsizetype point = s.indexOf(u'.');
    return point < 0 ? 0 : int(s.size() - point - 1);
}

QString subject(const QString& fieldName)
{
    return fieldName.isEmpty() ? QStringLiteral("Este campo") : QStringLiteral("O campo %1").arg(fieldName);
}

// The largest number of so many digits, as the box shows it: "999.999,9999".
QString largest(int integerDigits, int decimals)
{
    const qint64 whole = QString(integerDigits, u'9').toLongLong();
    const QString shown = data::brLocale().toString(whole);
    return decimals > 0 ? shown + u',' + QString(decimals, u'9') : shown;
}

} // namespace

QString notANumber(const QString& fieldName)
{
    return QStringLiteral("%1 não contém um número válido !").arg(subject(fieldName));
}

NumberEdit::NumberEdit(QWidget* parent)
    : NumberEdit(QString(), Kind::Decimal, parent)
{
}

NumberEdit::NumberEdit(const QString& fieldName, Kind kind, QWidget* parent)
    : UpperLineEdit(parent)
    , fieldName_(fieldName)
    , integerDigits_(data::exactDigits)
    , maxDecimals_(data::exactDigits)
{
    setKind(kind);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, [this] { refreshMark(true); });
    connect(this, &QLineEdit::textChanged, this, [this] { refreshMark(false); });
}

void NumberEdit::setKind(Kind kind)
{
    kind_ = kind;
    zeroIsEmpty_ = kind == Kind::Kilometres;
    signAllowed_ = kind != Kind::Whole;
}

void NumberEdit::setDigits(int integerDigits, int decimals)
{
    integerDigits_ = integerDigits;
    maxDecimals_ = decimals;
    refreshMark(false);
}

void NumberEdit::setSignAllowed(bool on)
{
    signAllowed_ = on;
    refreshMark(false);
}

bool NumberEdit::isEmpty() const
{
    return text().trimmed().isEmpty();
}

std::optional<double> NumberEdit::value() const
{
    if (!check().isEmpty())
        return std::nullopt;
    return data::parseNumber(text());
}

std::optional<qint64> NumberEdit::wholeValue() const
{
    if (!check().isEmpty())
        return std::nullopt;
    return data::parseWholeNumber(text());
}

QString NumberEdit::check() const
{
    if (isEmpty())
        return {};
    const std::optional<data::TypedNumber> n = data::readNumber(text());
    const int decimals = kind_ == Kind::Whole ? 0 : maxDecimals_;
    if (!n || (decimals == 0 && n->decimals > 0))
        return notANumber(fieldName_);
    if (!signAllowed_ && hasSign(text()))
        return QStringLiteral("%1 não aceita sinal (+ ou -): informe só o número.").arg(subject(fieldName_));
    if (n->integerDigits > integerDigits_)
        return QStringLiteral("%1 é grande demais (máximo %2) !")
            .arg(subject(fieldName_), largest(integerDigits_, shownDecimals(decimals)));
    // Rounded by the database, the number saved would not be the one typed.
    if (n->decimals > decimals)
        return QStringLiteral("%1 aceita no máximo %2 !")
            .arg(subject(fieldName_),
                decimals == 1 ? QStringLiteral("1 casa decimal") : QStringLiteral("%1 casas decimais").arg(decimals));
    if (!n->exact())
        return QStringLiteral("%1 tem algarismos demais (no máximo %2 ao todo) !")
            .arg(subject(fieldName_))
            .arg(data::exactDigits);
    return {};
}

// Decimals the largest number is shown with: none where no more fit a double exactly.
int NumberEdit::shownDecimals(int decimals) const
{
    return kind_ == Kind::Decimal && integerDigits_ + decimals <= data::exactDigits ? decimals : 0;
}

void NumberEdit::setValue(std::optional<double> value)
{
    if (!value || (zeroIsEmpty_ && *value == 0.0)) {
        clear();
        return;
    }
    // Codes and document numbers read better without thousands points.
    if (kind_ == Kind::Whole) {
        setText(QString::number(std::llround(*value)));
        return;
    }
    // A fractional reading keeps its decimals: shown rounded, it would be saved rounded.
    setText(data::formatNumber(*value, kind_ == Kind::Kilometres ? placesOf(*value) : decimals_));
}

void NumberEdit::refreshMark(bool leaving)
{
    updateInvalidMark(this, check(), leaving);
}

} // namespace tramonel::ui
