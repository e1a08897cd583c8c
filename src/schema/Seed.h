#pragma once

#include "data/Database.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace tramonel::schema {

// Rows of a read-only lookup table that a new database starts with.
struct SeedTable {
    QString table;
    QStringList columns; // the identifier first
    std::vector<QVariantList> rows;
};

const std::vector<SeedTable>& seedTables();

// Inserts the rows whose identifier is not stored yet; rows already there are left
// as they are (they may have been edited outside the program).
void insertSeedRows(const data::Database& db);

} // namespace tramonel::schema
