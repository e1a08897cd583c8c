#pragma once

#include <QImage>

namespace tramonel::app {
class Screens;
}

namespace tramonel::trips {

// The trip screen opened on a stored trip that has an advance, a movement, fuelings and
// expenses (the latest such trip), for the screenshot run.
QImage tripScreenShot(app::Screens& screens);

} // namespace tramonel::trips
