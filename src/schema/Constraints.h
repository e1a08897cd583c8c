#pragma once

#include <QString>

namespace tramonel::schema {

// The named constraint guarding these columns ("veiculo.placa" -> "PK_VEICULOPLACA";
// several columns joined by commas as SQLite lists them), or empty.
QString constraintForColumns(const QString& tableDotColumns);

} // namespace tramonel::schema
