#pragma once

#include <QString>

#include <optional>

// Small helpers the people screens share.
namespace tramonel::people::form {

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QString wholeText(const std::optional<qint64>& v)
{
    return v ? QString::number(*v) : QString();
}

} // namespace tramonel::people::form
