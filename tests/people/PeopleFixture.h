#pragma once

#include "data/Database.h"
#include "people/LicenceStore.h"
#include "support/Fixture.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace tramonel::test {

// A licence as the registration screen gathers it.
inline people::Licence someLicence()
{
    people::Licence l;
    l.categoria = "E";
    l.datavencimento = QDate(2027, 5, 31);
    l.oe = "DTSP";
    l.habilitacao = "04512345678";
    return l;
}

// A licence row for a test: number, employee, expiry.
inline void licence(const data::Database& db, qint64 id, qint64 employee, const QDate& expiry,
    const QString& number = "12345678900", const QString& category = "E")
{
    db.exec("INSERT INTO habilitacao (codhabilitacao, codfuncionario, categoria, datavencimento, oe, habilitacao) "
            "VALUES (:id, :func, :cat, :venc, 'DTSP', :num)",
        { { ":id", id }, { ":func", employee }, { ":cat", category }, { ":venc", expiry }, { ":num", number } });
}

// One stored row as lower-case column -> value.
inline QVariantMap storedRow(const data::Database& db, const QString& sql, const data::Params& params = {})
{
    QVariantMap row;
    QSqlQuery q = db.query(sql, params);
    if (!q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

// One stored row as lower-case column -> text (null stays null), the same on every engine.
inline QVariantMap storedTexts(const data::Database& db, const QString& sql, const data::Params& params = {})
{
    QVariantMap row = storedRow(db, sql, params);
    for (QVariant& v : row)
        v = v.isNull() ? QVariant() : QVariant(v.toString());
    return row;
}

inline int countOf(const data::Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

// Makes every licence insert fail, as a database refusing the second half of a save.
inline void refuseLicences(const data::Database& db)
{
    if (db.engine() == data::Engine::Sqlite) {
        db.exec("CREATE TRIGGER recusa_habilitacao BEFORE INSERT ON habilitacao "
                "BEGIN SELECT RAISE(ABORT, 'habilitacao recusada'); END");
    } else {
        db.exec("ALTER TABLE habilitacao ADD CONSTRAINT ck_recusa CHECK (codhabilitacao < 0)");
    }
}

} // namespace tramonel::test
