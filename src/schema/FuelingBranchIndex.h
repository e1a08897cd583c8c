#pragma once

#include "data/Database.h"

namespace tramonel::schema {

// The fuelings of one branch in a period are found by an index on branch and date
// instead of every branch's fuelings of the period. Safe to run again.
void fuelingBranchIndex(const data::Database& db);

} // namespace tramonel::schema
