#pragma once

#include "ui/NumberEdit.h"

#include <QString>

#include <cmath>
#include <optional>

// Small helpers the people screens share.
namespace tramonel::people::form {

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// "" when the box is empty or holds a whole number; else the warning naming the box.
inline QString wholeNumberProblem(const ui::NumberEdit* box)
{
    if (const QString problem = box->check(); !problem.isEmpty())
        return problem;
    const std::optional<double> v = box->value();
    if (v && (*v != std::floor(*v) || std::fabs(*v) > 1e15))
        return QStringLiteral("O campo %1 não contém um número inteiro.").arg(box->fieldName());
    return {};
}

inline std::optional<qint64> wholeValue(const ui::NumberEdit* box)
{
    const std::optional<double> v = box->value();
    return v ? std::optional<qint64>(qint64(*v)) : std::nullopt;
}

inline QString wholeText(const std::optional<qint64>& v)
{
    return v ? QString::number(*v) : QString();
}

} // namespace tramonel::people::form
