#include "schema/Schema.h"

namespace tramonel::schema {

int programVersion() { return 0; }
int storedVersion(const data::Database&) { return 0; }
MigrationResult migrate(const data::Database&) { return {}; }

} // namespace tramonel::schema
