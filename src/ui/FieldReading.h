#pragma once

#include "data/BrLocale.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"

#include <QLineEdit>

#include <optional>

// Reading what was typed into a form's boxes. A box that holds no valid value is named
// to the user in a warning and the caller writes nothing.
namespace tramonel::ui::fields {

enum class Sign { Any, None };

// An empty box reads as no value.
inline bool readNumber(
    QWidget* parent, const QLineEdit* box, const QString& field, std::optional<double>& out, Sign sign = Sign::Any)
{
    const QString text = box->text().trimmed();
    out.reset();
    if (text.isEmpty())
        return true;
    // An amount takes no sign of its own: the operation it is booked with gives it one.
    if (sign == Sign::None && text.startsWith('-')) {
        Messages::warning(QString("O campo %1 não aceita valor negativo !").arg(field), parent);
        return false;
    }
    out = data::parseNumber(text);
    if (!out)
        Messages::warning(QString("O campo %1 não contém um número válido !").arg(field), parent);
    return out.has_value();
}

// An empty box reads as 0.
inline bool readNumber(QWidget* parent, const QLineEdit* box, const QString& field, double& out, Sign sign = Sign::Any)
{
    std::optional<double> v;
    if (!readNumber(parent, box, field, v, sign))
        return false;
    out = v.value_or(0);
    return true;
}

// Money typed by the user: never signed.
template <class Out> bool readAmount(QWidget* parent, const QLineEdit* box, const QString& field, Out& out)
{
    return readNumber(parent, box, field, out, Sign::None);
}

// An empty box reads as no date; a partial or impossible date is refused.
inline bool readDate(QWidget* parent, const DateEdit* box, const QString& field, QDate& out)
{
    out = box->date();
    if (box->text().isEmpty() || out.isValid())
        return true;
    Messages::warning(QString("O campo %1 não contém uma data válida !").arg(field), parent);
    return false;
}

} // namespace tramonel::ui::fields
