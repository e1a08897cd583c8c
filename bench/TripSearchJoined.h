#pragma once

#include "data/Database.h"
#include "trips/TripSearch.h"

// The trip list and statement queries in the shape first drawn for them: the fuelings
// and expenses joined into the trip rows and grouped back, the consumption and totals
// recomputed on every line. Kept only to measure the program's own queries against.
namespace tramonel::bench {

// Rows read (the list has one per trip).
int joinedListing(const data::Database& db, const trips::TripPeriod& period);
int joinedSingleTrip(const data::Database& db, qint64 idviagem);
int joinedStatement(const data::Database& db, qint64 idviagem);

} // namespace tramonel::bench
