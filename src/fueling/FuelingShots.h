#pragma once

#include "app/Shots.h"

namespace tramonel::fueling {

// The fueling entry in each of its modes, prepared as its openers do, with demo data.
app::ShotList fuelingShots();

} // namespace tramonel::fueling
