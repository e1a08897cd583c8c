#pragma once

#include <QString>

namespace tramonel::schema {

// Declared length of a text column, e.g. columnLength("viagem", "rota") is 100. Edit
// boxes take it as their maximum so an over-long text stops at the keyboard. A name
// that is not a text column of the schema is a programming error: std::invalid_argument.
int columnLength(const QString& table, const QString& column);

// Digits a number column keeps before and after the comma: numeric(10,4) keeps 6 and 4,
// a whole-number column up to data::exactDigits and none. Number boxes take them as their
// bounds so an amount the column cannot hold is refused at the box. A name that is not a
// number column of the schema: std::invalid_argument.
struct NumberDigits {
    int integer = 0;
    int decimals = 0;
};
NumberDigits columnDigits(const QString& table, const QString& column);

} // namespace tramonel::schema
