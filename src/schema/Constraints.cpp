/*
 * Maps text such as "table.col1,col2" back to the name of the primary or unique key declared over
 * exactly those columns, by rebuilding that text for every key of every table and comparing.
 */
#include "schema/Constraints.h"

#include "schema/Tables.h"

#include <QStringList>

namespace tramonel::schema {

namespace {

QString qualified(const Table& t, const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << t.name + '.' + c;
    return parts.join(',');
}

} // namespace

QString constraintForColumns(const QString& tableDotColumns)
{
    // The input is lower-cased and stripped of spaces, so the schema's names must be lower case
    // and its columns listed in the same order for a match.
    const QString wanted = tableDotColumns.toLower().remove(' ');
    for (const Table& t : tables()) {
        if (qualified(t, { t.key }) == wanted)
            return t.primaryKeyName();
        for (const UniqueKey& u : t.uniques)
            if (qualified(t, u.columns) == wanted)
                return u.name;
    }
    return {};
}

} // namespace tramonel::schema
