#include "schema/Constraints.h"

namespace tramonel::schema {

QString constraintForColumns(const QString&)
{
    return {};
}

} // namespace tramonel::schema
