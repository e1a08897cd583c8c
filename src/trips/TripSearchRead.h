#pragma once

#include "data/SqlValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <optional>

namespace tramonel::trips::read {

inline std::optional<double> number(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return data::toNumber(v);
}

inline std::optional<qint64> id(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// SQLite hands dates back as "YYYY-MM-DD HH:MM:SS": the day is read straight from the
// digits, since a full date-time parse per field dominates the time of a list.
inline QDate date(const QVariant& v)
{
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
    std::optional<double> number(const char* name) const { return read::number(field(name)); }
    std::optional<qint64> id(const char* name) const { return read::id(field(name)); }
    QString text(const char* name) const { return field(name).toString(); }
    QDate date(const char* name) const { return read::date(field(name)); }

private:
    const QSqlQuery& q_;
    QSqlRecord fields_;
};

// Reads the fields of many rows by position: each name is looked up once, when the
// query has run, and every row then reads by index.
template <std::size_t N> class Positions {
public:
    Positions(const QSqlQuery& q, const std::array<const char*, N>& names)
        : q_(q)
    {
        const QSqlRecord fields = q.record();
        for (std::size_t i = 0; i < N; ++i)
            at_[i] = fields.indexOf(QLatin1String(names[i]));
    }

    QVariant field(std::size_t slot) const { return q_.value(at_[slot]); }
    std::optional<double> number(std::size_t slot) const { return read::number(field(slot)); }
    std::optional<qint64> id(std::size_t slot) const { return read::id(field(slot)); }
    QString text(std::size_t slot) const { return field(slot).toString(); }
    QDate date(std::size_t slot) const { return read::date(field(slot)); }

private:
    const QSqlQuery& q_;
    std::array<int, N> at_ {};
};

} // namespace tramonel::trips::read
