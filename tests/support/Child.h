#pragma once

#include <QByteArray>
#include <QWidget>
#include <QtGlobal>

namespace tramonel::test {

// A control of a screen, by its object name, as a test reaches it.
template <class W> W* child(const QWidget* screen, const char* name)
{
    W* w = screen->findChild<W*>(QLatin1String(name));
    if (!w)
        qFatal("%s has no control %s", qPrintable(screen->objectName()), name);
    return w;
}

} // namespace tramonel::test

// One accessor per control: `Type* name() const`, found on the screen `screen_`.
#define TEST_CONTROL(Type, name)                                                                                       \
    Type* name() const                                                                                                 \
    {                                                                                                                  \
        return ::tramonel::test::child<Type>(screen_, #name);                                                          \
    }
