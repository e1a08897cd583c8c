#pragma once

#include "data/Database.h"
#include "schema/Tables.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace tramonel::test {

// Every row of every table of the program as "table: v1|v2|...", sorted: two databases
// (or one database at two moments) hold the same rows when these are equal.
inline QStringList tableRows(const data::Database& db)
{
    QStringList out;
    for (const schema::Table& t : schema::tables()) {
        QSqlQuery q = db.query(QString("SELECT * FROM %1").arg(t.name));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.isNull(i) ? QString("NULL") : q.value(i).toString());
            out << t.name + ": " + fields.join('|');
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace tramonel::test
