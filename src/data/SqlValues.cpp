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

// "YYYY-MM-DD" (midnight) or "YYYY-MM-DD HH:MM:SS"; false for anything else.
bool parseStoredParts(const QString& s, QDate& date, QTime& time)
{
    if ((s.size() != 10 && s.size() != 19) || s.at(4) != '-' || s.at(7) != '-')
        return false;
    date = QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    if (!date.isValid())
        return false;
    if (s.size() == 10) {
        time = QTime(0, 0);
        return true;
    }
    if (s.at(10) != ' ' || s.at(13) != ':' || s.at(16) != ':')
        return false;
    time = QTime(digits(s, 11, 2), digits(s, 14, 2), digits(s, 17, 2));
    return time.isValid();
}

QDateTime parseStoredText(const QString& s)
{
    QDate date;
    QTime time;
    if (!parseStoredParts(s, date, time))
        return {};
    return s.size() == 10 ? date.startOfDay() : QDateTime(date, time);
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
    // Stored text is read without making a QDateTime, which looks up the time zone each
    // time: long grids pay that on every painted cell.
    if (v.isValid() && !v.isNull() && v.typeId() == QMetaType::QString) {
        QDate date;
        QTime time;
        if (parseStoredParts(v.toString().trimmed(), date, time))
            return date;
    }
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
