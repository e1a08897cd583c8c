#pragma once

#include "data/SqlValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace tramonel::trips::read {

// Reads the fields of an executed query's current row by name. The field list is taken
// once (the PostgreSQL driver rebuilds it on every lookup by name); names match without
// regard to case, as PostgreSQL hands back unquoted names in lower case.
class Reader {
public:
    explicit Reader(const QSqlQuery& q)
        : q_(q)
        , fields_(q.record())
    {
    }

    QVariant field(const char* name) const { return q_.value(fields_.indexOf(QLatin1String(name))); }

    std::optional<double> number(const char* name) const
    {
        const QVariant v = field(name);
        if (v.isNull())
            return std::nullopt;
        return data::toNumber(v);
    }

    std::optional<qint64> id(const char* name) const
    {
        const QVariant v = field(name);
        if (v.isNull())
            return std::nullopt;
        return v.toLongLong();
    }

    QString text(const char* name) const { return field(name).toString(); }

    // SQLite hands dates back as "YYYY-MM-DD HH:MM:SS": the day is read straight from
    // the digits, since a full date-time parse per field dominates the time of a list.
    QDate date(const char* name) const
    {
        const QVariant v = field(name);
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
                const QDate d(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
                if (d.isValid())
                    return d;
            }
        }
        return data::toDate(v);
    }

private:
    const QSqlQuery& q_;
    QSqlRecord fields_;
};

} // namespace tramonel::trips::read
