#include "app/Screens.h"

namespace tramonel::app {

void Screens::connectFinanceScreens() { }

} // namespace tramonel::app
