#pragma once

#include <QCoreApplication>
#include <QString>

namespace tramonel::ui {

// Installs an event filter of type F on the whole application once, by name: calling it
// again (start-up, then a test) does nothing.
template <class F> void installAppFilterOnce(const QString& name)
{
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new F(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

} // namespace tramonel::ui
