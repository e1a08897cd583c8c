#include "app/Screens.h"

namespace tramonel::app {

void Screens::connectPeopleScreens() { }

} // namespace tramonel::app
