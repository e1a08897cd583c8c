#pragma once

#include "data/SqlValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace tramonel::trips::read {

// Fields are read by name: PostgreSQL hands back unquoted names in lower case and the
// record's lookup ignores case.
inline QVariant field(const QSqlQuery& q, const char* name)
{
    return q.value(QString::fromLatin1(name));
}

inline std::optional<double> number(const QSqlQuery& q, const char* name)
{
    const QVariant v = field(q, name);
    if (v.isNull())
        return std::nullopt;
    return data::toNumber(v);
}

inline std::optional<qint64> id(const QSqlQuery& q, const char* name)
{
    const QVariant v = field(q, name);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

inline QString text(const QSqlQuery& q, const char* name)
{
    return field(q, name).toString();
}

// SQLite hands dates back as "YYYY-MM-DD HH:MM:SS": read the day straight from the
// digits, since a full date-time parse per field dominates the time of a long list.
inline QDate date(const QSqlQuery& q, const char* name)
{
    const QVariant v = field(q, name);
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

} // namespace tramonel::trips::read
