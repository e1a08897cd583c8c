#include "schema/ColumnLength.h"

#include "schema/Tables.h"

#include <stdexcept>

namespace tramonel::schema {

int columnLength(const QString& table, const QString& column)
{
    const Table* t = findTable(table);
    const Column* c = t ? t->column(column) : nullptr;
    if (!c || c->type != Type::Text)
        throw std::invalid_argument(QString("%1.%2 is not a text column").arg(table, column).toStdString());
    return c->size;
}

} // namespace tramonel::schema
