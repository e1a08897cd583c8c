/*
 * Keeps the text both as the runtime_error message and as a QString.
 */
#include "data/DbError.h"

namespace tramonel::data {

DbError::DbError(const QString& text, const QString& constraint, const QString& statement)
    : std::runtime_error(text.toStdString())
    , text_(text)
    , constraint_(constraint)
    , statement_(statement)
{
}

} // namespace tramonel::data
