#pragma once

#include "app/Shots.h"

namespace tramonel::trips {

// The trip search listing the latest month of trips, with its footer sums.
QImage tripSearchShot(app::Screens& screens);

// One picture per page of the statement of the stored trip with the most fuelings and
// expenses, so that the pages after the first, with the totals, show as well.
app::ShotList tripStatementShots(app::Screens& screens);

} // namespace tramonel::trips
