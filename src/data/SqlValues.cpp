#include "data/SqlValues.h"

namespace tramonel::data {

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s.left(19), "yyyy-MM-dd HH:mm:ss");
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), "yyyy-MM-dd");
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

QDate toDate(const QVariant& v)
{
    return toDateTime(v).date();
}

QString isoDateTimeText(const QDateTime& dt)
{
    return dt.toString("yyyy-MM-dd HH:mm:ss");
}

double toNumber(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return 0.0;
    return v.toDouble();
}

} // namespace tramonel::data
