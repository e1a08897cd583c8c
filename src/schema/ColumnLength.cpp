/*
 * Looks up a column in the schema's table definitions and turns its declared type into the limits
 * an input box needs: the length of a text column, or the digits a number column keeps before and
 * after the comma, capped at data::exactDigits. Both lookups go through columnOf, which throws
 * std::invalid_argument when the table or the column is unknown.
 */
#include "schema/ColumnLength.h"

#include "data/BrLocale.h"
#include "schema/Tables.h"

#include <algorithm>
#include <stdexcept>

namespace tramonel::schema {

namespace {

const Column& columnOf(const QString& table, const QString& column, const char* kind)
{
    const Table* t = findTable(table);
    const Column* c = t ? t->column(column) : nullptr;
    // A missing table and a missing column both end here; `kind` only names what the caller
    // wanted, in the message.
    if (!c)
        throw std::invalid_argument(QString("%1.%2 is not a %3 column").arg(table, column, kind).toStdString());
    return *c;
}

} // namespace

int columnLength(const QString& table, const QString& column)
{
    const Column& c = columnOf(table, column, "text");
    if (c.type != Type::Text)
        throw std::invalid_argument(QString("%1.%2 is not a text column").arg(table, column).toStdString());
    return c.size;
}

NumberDigits columnDigits(const QString& table, const QString& column)
{
    const Column& c = columnOf(table, column, "number");
    // Beyond exactDigits the parser refuses anyway: a double would round the number.
    const auto capped = [](int digits) { return std::min(digits, data::exactDigits); };
    switch (c.type) {
    case Type::Integer:
        // A whole-number column declares no precision, so it takes the full exactDigits and no
        // decimals.
        return { data::exactDigits, 0 };
    case Type::Number:
        return { data::exactDigits, data::exactDigits };
    case Type::Decimal:
        // numeric(10,4) gives 10 - 4 = 6 and 4; each part is capped separately.
        return { capped(c.size - c.scale), capped(c.scale) };
    case Type::Text:
    case Type::Date:
    case Type::Binary:
        break;
    }
    throw std::invalid_argument(QString("%1.%2 is not a number column").arg(table, column).toStdString());
}

} // namespace tramonel::schema
