#pragma once

#include <QString>

namespace tramonel::schema {

// Declared length of a text column, e.g. columnLength("viagem", "rota") is 100. Edit
// boxes take it as their maximum so an over-long text stops at the keyboard. A name
// that is not a text column of the schema is a programming error: std::invalid_argument.
int columnLength(const QString& table, const QString& column);

} // namespace tramonel::schema
