#include "shots/ShotRegistry.h"

#include "app/Screens.h"

#include <QApplication>
#include <QWidget>

#include <map>

namespace tramonel::shots {

namespace {

// Filled by the registrars before main() runs; function-local so the order in which
// the shot files initialise does not matter.
std::map<QString, MakeShots>& screenShots()
{
    static std::map<QString, MakeShots> registered;
    return registered;
}

std::vector<MakeShots>& extraShots()
{
    static std::vector<MakeShots> registered;
    return registered;
}

} // namespace

ScreenShots::ScreenShots(const QString& screen, MakeShots make)
{
    screenShots().emplace(screen, std::move(make));
}

ExtraShots::ExtraShots(MakeShots make)
{
    extraShots().push_back(std::move(make));
}

QImage grabWindow(QWidget* window)
{
    window->show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QImage image = window->grab().toImage();
    if (window->isVisible() && window->windowModality() == Qt::NonModal)
        window->hide();
    return image;
}

ShotList allShots(app::Screens& screens)
{
    ShotList shots;
    const auto append = [&shots](ShotList more) {
        for (Shot& s : more)
            shots.push_back(std::move(s));
    };
    for (QObject* o : screens.instances()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        const auto own = screenShots().find(w->objectName());
        if (own != screenShots().end())
            append(own->second(screens));
        else
            shots.push_back({ w->objectName(), [w](app::Screens&) { return grabWindow(w); } });
    }
    for (const MakeShots& make : extraShots())
        append(make(screens));
    return shots;
}

} // namespace tramonel::shots
