#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace tramonel::data {

// Reads a stored date or date-time whatever the engine returned (ISO text on SQLite).
QDateTime toDateTime(const QVariant& v);
QDate toDate(const QVariant& v);
// Storage text used on SQLite: "YYYY-MM-DD HH:MM:SS".
QString isoDateTimeText(const QDateTime& dt);
// A null value reads as 0.
double toNumber(const QVariant& v);

} // namespace tramonel::data
