#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace tramonel::app {
class Screens;
}

namespace tramonel::shots {

// One picture of the screenshot run: a name for its file and how to take it.
struct Shot {
    QString name;
    std::function<QImage(app::Screens&)> take;
};
using ShotList = std::vector<Shot>;
using MakeShots = std::function<ShotList(app::Screens&)>;

// A shot file registers its pictures with a static object of one of these two kinds.
// A screen's own pictures, taken in its place in creation order instead of a plain grab.
struct ScreenShots {
    ScreenShots(const QString& screen, MakeShots make);
};
// Pictures that are no screen (report pages), taken after every screen.
struct ExtraShots {
    explicit ExtraShots(MakeShots make);
};

// Every shot, in order: each screen in creation order, then the extras.
ShotList allShots(app::Screens& screens);

// Shows a window off screen, lets it lay itself out and paints it into an image.
QImage grabWindow(QWidget* window);

// Types text into a widget key by key, as a person would, and lets it answer.
void typeKeys(QWidget* widget, const QString& text);
// The shown window's picture with a popup (a window of its own) painted where it stands;
// the picture grows when the popup reaches past the window.
QImage grabWithPopup(QWidget* window, QWidget* popup);

} // namespace tramonel::shots
