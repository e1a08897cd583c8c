#include "app/Screens.h"

namespace tramonel::app {

void Screens::connectFleetScreens() { }

} // namespace tramonel::app
