/*
 * Turns executed queries into lists of field maps and keeps them under set names for a report.
 * rowsFromQuery stores column names upper-cased, and fieldOf tries an exact key before a
 * case-insensitive scan, so a field asked for in any case is found. rows gives an empty list for
 * an unknown set name.
 */
#include "report/Data.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tramonel::report {

QVariant fieldOf(const Row& row, const QString& field)
{
    // The exact match is a direct map lookup. The linear scan runs only when the case differs.
    const auto exact = row.constFind(field);
    if (exact != row.constEnd())
        return exact.value();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

Rows rowsFromQuery(QSqlQuery& query)
{
    Rows rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        Row row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i).toUpper(), record.value(i));
        rows.append(std::move(row));
    }
    return rows;
}

DataSet::DataSet(std::initializer_list<std::pair<QString, Rows>> sets)
{
    // QHash::insert replaces an existing key, so of two pairs with the same name the later one
    // wins.
    for (const auto& [name, rows] : sets)
        sets_.insert(name, rows);
}

const Rows& DataSet::rows(const QString& name) const
{
    // The list is static so the reference returned for a missing name stays valid after the call.
    static const Rows none;
    const auto it = sets_.constFind(name);
    return it == sets_.constEnd() ? none : it.value();
}

} // namespace tramonel::report
