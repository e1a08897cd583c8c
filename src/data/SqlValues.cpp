#include "data/SqlValues.h"

namespace tramonel::data {

namespace {

int digits(const QString& s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const int d = s.at(i).unicode() - '0';
        if (d < 0 || d > 9)
            return -1;
        n = n * 10 + d;
    }
    return n;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; invalid for anything else.
QDateTime parseStoredText(const QString& s)
{
    if ((s.size() != 10 && s.size() != 19) || s.at(4) != '-' || s.at(7) != '-')
        return {};
    const QDate date(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    if (!date.isValid())
        return {};
    if (s.size() == 10)
        return date.startOfDay();
    if (s.at(10) != ' ' || s.at(13) != ':' || s.at(16) != ':')
        return {};
    const QTime time(digits(s, 11, 2), digits(s, 14, 2), digits(s, 17, 2));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // The stored form is read digit by digit: format parsing costs far more on long lists.
    if (const QDateTime fast = parseStoredText(s); fast.isValid())
        return fast;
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
