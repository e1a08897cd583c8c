#include "data/DbError.h"

namespace tramonel::data {

DbError::DbError(const QString& text, const QString& constraint)
    : std::runtime_error(text.toStdString()), text_(text), constraint_(constraint)
{
}

} // namespace tramonel::data
