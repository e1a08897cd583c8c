#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace tramonel::app {

class Screens;

// One picture of the screenshot run: a name for its file and how to take it.
struct Shot {
    QString name;
    std::function<QImage(Screens&)> take;
};
using ShotList = std::vector<Shot>;

// Every shot, in order: login, first access, main menu, each screen at its default
// size in creation order, then the extra pictures the subsystems add (report pages).
ShotList allShots(Screens& screens);

// Shows a window off screen, lets it lay itself out and paints it into an image.
QImage grabWindow(QWidget* window);

} // namespace tramonel::app
