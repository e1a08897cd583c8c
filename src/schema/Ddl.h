#pragma once

#include "data/ConnectionSettings.h"
#include "schema/Tables.h"

#include <QStringList>

namespace tramonel::schema {

// Statements that create a table and its indexes when missing, in the engine's form.
QString createTableSql(const Table& table, data::Engine engine);
QStringList createIndexSql(const Table& table);
// Adds a column of an existing table as the table's definition declares it (on SQLite with
// its check), so an upgraded database and a new one agree.
QString addColumnSql(const Table& table, const Column& column, data::Engine engine);

// Column type as the engine declares it: BIGINT / INTEGER, NUMERIC(p,s), VARCHAR(n), TIMESTAMP.
QString columnType(const Column& column, data::Engine engine);

} // namespace tramonel::schema
