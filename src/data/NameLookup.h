#pragma once

#include "data/Database.h"
#include "data/Rows.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tramonel::data {

// A registry table as its drop-downs see it: the column that names a row and the one
// that identifies it. Every lookup by name follows one tie rule: when several rows carry
// the same name, the lowest identifier wins. Table and column names are the program's own.
class NameLookup {
public:
    NameLookup(const Database& db, QString table, QString idColumn, QString nameColumn)
        : db_(db)
        , table_(std::move(table))
        , id_(std::move(idColumn))
        , name_(std::move(nameColumn))
    {
    }

    const Database& db() const { return db_; }

    // The names of the rows that meet `condition` (none: every row), in `order`
    // (none: by identifier).
    QStringList names(const QString& condition = {}, const QString& order = {}) const
    {
        const QString where = condition.isEmpty() ? QString() : " WHERE " + condition;
        return Rows::fetch(db_,
            QString("SELECT %1 AS name FROM %2%3 ORDER BY %4").arg(name_, table_, where, order.isEmpty() ? id_ : order))
            .texts("name");
    }

    // Empty text finds nothing (it binds as NULL).
    std::optional<qint64> idByName(const QString& name) const
    {
        const QVariant v = db_.scalar(
            QString("SELECT MIN(%1) FROM %2 WHERE %3 = :name").arg(id_, table_, name_), { { ":name", name } });
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return v.toLongLong();
    }

    // The given columns of the row a name finds; no rows when none matches.
    Rows rowByName(const QString& columns, const QString& name) const
    {
        return Rows::fetch(db_,
            QString("SELECT %1 FROM %2 WHERE %3 = :name ORDER BY %4").arg(columns, table_, name_, id_),
            { { ":name", name } });
    }

private:
    Database db_;
    QString table_;
    QString id_;
    QString name_;
};

} // namespace tramonel::data
