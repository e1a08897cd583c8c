#pragma once

#include "data/Database.h"

#include <QtGlobal>

#include <functional>

namespace tramonel::schema {

// Size of a generated data set. The same options always give the same rows.
struct DemoOptions {
    int vehicles = 12;
    int months = 6;
    quint32 seed = 20260101;
};

// Fills a migrated database that holds no registries yet with a believable fleet:
// branches, people, suppliers, vehicles and months of trips with their movements,
// advances, expenses, fuelings and bank transactions. One transaction: either all of
// it is stored or nothing. Throws DbError (also when the database already has data).
void generateDemoData(
    const data::Database& db, const DemoOptions& opt, const std::function<void(int percent)>& progress = {});

} // namespace tramonel::schema
