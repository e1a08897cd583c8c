#pragma once

#include "data/Database.h"

namespace tramonel::schema {

// Steps after the first schema. Each is safe to run again.

// The child-table indexes by trip that also hold the summed amount; the narrower ones
// they replace are dropped.
void tripSumIndexes(const data::Database& db);

// The indexes that find what still names a supplier, bank or account before it is deleted.
void referenceIndexes(const data::Database& db);
// The bank book's index by date that also holds the identifier and the amount, so a
// period's rows are found and ordered, and its sums made, from the index alone; the
// date-only index it replaces is dropped.
void transactionBookIndexes(const data::Database& db);
// The movement and fueling indexes by date also hold what the revenue report reads
// (return date and trip; vehicle, litres, cost and odometer), so a period's rows are
// summed from the index alone; the date-only indexes they replace are dropped.
void revenueIndexes(const data::Database& db);

// On PostgreSQL, every identifier column and every column referring to one that is not
// yet BIGINT is converted (SQLite: nothing to do, INTEGER and NUMERIC compare alike). A
// column holding a fraction is refused by name and nothing is changed.
void bigintIdentifiers(const data::Database& db);

// The licences by employee and by expiry date, for the expiry notice; the index by
// employee alone is replaced.
void licenceExpiryIndexes(const data::Database& db);

// Workshop orders with their lines, preventive plans, vehicle documents and the seeded
// document types; the fuelings by vehicle and odometer reading.
void upkeepTables(const data::Database& db);

// Traffic fines, the bank book's column naming a paid fine, and the movements by trip
// with their dates for the driver lookup.
void fineTables(const data::Database& db);

} // namespace tramonel::schema
