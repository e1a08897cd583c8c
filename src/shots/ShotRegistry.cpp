/*
 * Keeps the registrations that shot files make from static objects and turns them into the ordered
 * list that main runs. Screen registrations are keyed by name and matched to each widget's object
 * name. A screen with no registration gets one plain grab named after it, and the extras follow
 * all screens.
 */
#include "shots/ShotRegistry.h"

#include "app/Screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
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
    // emplace keeps the first registration for a name; a later one with the same name is dropped.
    screenShots().emplace(screen, std::move(make));
}

ExtraShots::ExtraShots(MakeShots make)
{
    extraShots().push_back(std::move(make));
}

QImage grabWindow(QWidget* window)
{
    window->show();
    // Three rounds of events let layout and pending repaints settle before the grab.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QImage image = window->grab().toImage();
    // A modal dialog stays shown; closing it is left to the caller.
    if (window->isVisible() && window->windowModality() == Qt::NonModal)
        window->hide();
    return image;
}

void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // The key code is the upper-case character's code. For example, 'p' sends key 0x50 with
        // text "p".
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
    QApplication::processEvents();
}

QImage grabWithPopup(QWidget* window, QWidget* popup)
{
    const QImage shown = window->grab().toImage();
    if (!popup || !popup->isVisible())
        return shown;
    const QImage over = popup->grab().toImage();
    // The popup's offset in window coordinates, negative when it sits above or to the left of the
    // window.
    const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
    // For example, an 800x600 window with a 200x300 popup at (100,450) gives an 800x750 picture.
    const QRect all = QRect(QPoint(0, 0), shown.size()).united(QRect(at, over.size()));
    QImage shot(all.size(), QImage::Format_ARGB32);
    shot.fill(window->palette().color(QPalette::Window));
    QPainter p(&shot);
    p.drawImage(-all.topLeft(), shown);
    p.drawImage(at - all.topLeft(), over);
    return shot;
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
