/*
 * Report screens get no connections: connectReportScreens is empty.
 */
#include "app/Screens.h"

namespace tramonel::app {

void Screens::connectReportScreens() { }

} // namespace tramonel::app
