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
// The same for one table only: a later step seeds the table it adds and leaves the
// others as the users left them.
void insertSeedRows(const data::Database& db, const QString& table);

} // namespace tramonel::schema
