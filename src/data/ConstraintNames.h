#pragma once

#include <QString>

namespace tramonel::data {

// SQLite names a violated unique constraint by its columns ("veiculo.placa"); the schema,
// which knows the names ("PK_VEICULOPLACA"), installs this to give them, once for the
// process, when it brings a database up to date. Until then such a violation is "UNIQUE".
using ConstraintNamer = QString (*)(const QString& tableDotColumns);
void setConstraintNamer(ConstraintNamer namer);

} // namespace tramonel::data
