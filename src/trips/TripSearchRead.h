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

inline QDate date(const QSqlQuery& q, const char* name)
{
    return data::toDate(field(q, name));
}

} // namespace tramonel::trips::read
