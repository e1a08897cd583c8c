#include "ui/NumberEdit.h"

#include "data/BrLocale.h"
#include "ui/FieldMark.h"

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

} // namespace

NumberEdit::NumberEdit(QWidget* parent)
    : NumberEdit(QString(), Kind::Decimal, parent)
{
}

NumberEdit::NumberEdit(const QString& fieldName, Kind kind, QWidget* parent)
    : UpperLineEdit(parent)
    , fieldName_(fieldName)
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

QString NumberEdit::check() const
{
    if (isEmpty())
        return {};
    if (!data::parseNumber(text()))
        return QStringLiteral("%1 não contém um número válido.").arg(subject(fieldName_));
    if (!signAllowed_ && hasSign(text()))
        return QStringLiteral("%1 não aceita sinal (+ ou -): informe só o número.").arg(subject(fieldName_));
    return {};
}

void NumberEdit::setValue(std::optional<double> value)
{
    if (!value || (zeroIsEmpty_ && *value == 0.0)) {
        clear();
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
