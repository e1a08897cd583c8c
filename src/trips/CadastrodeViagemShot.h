#pragma once

#include <QImage>

namespace tramonel::app {
class Screens;
}

namespace tramonel::trips {

// The trip screen opened on a stored trip with an advance, a movement and at least two
// fuelings and two expenses (a closed one when there is one), for the screenshot run.
QImage tripScreenShot(app::Screens& screens);

} // namespace tramonel::trips
