#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace tramonel::data {

// Every number and date the program shows or reads uses this, whatever the machine's locale.
const QLocale& brLocale();

// A double holds every decimal number of this many significant digits exactly (as
// printed back); a longer one would be saved rounded, so the parser refuses it.
constexpr int exactDigits = 15;

// A number as typed: "1.234,50" has 4 digits before the comma and 1 after it, 5 in all
// (leading zeros and trailing decimal zeros do not count). `value` holds it only when
// it is exact().
struct TypedNumber {
    double value = 0;
    int integerDigits = 0;
    int decimals = 0;
    int significantDigits = 0;
    bool exact() const { return significantDigits <= exactDigits; }
};

// The form of a number typed by a person: "1.234,56", "1234,56", "1234.56", "150,5",
// "150.5", "-3", "1.500" (one thousand five hundred). Empty or garbage: nullopt.
std::optional<TypedNumber> readNumber(const QString& text);
// Its value; nullopt also for a number a double cannot hold exactly (a 300-digit
// amount, cents beyond 2^53), which would otherwise be saved rounded or as "inf".
std::optional<double> parseNumber(const QString& text);
// The same, for a number without decimals ("4711", "1.500", "12,0"); "1,5": nullopt.
std::optional<qint64> parseWholeNumber(const QString& text);

// "1.234,50" and "R$ 1.234,50": two decimals, point thousands, comma decimal.
QString formatNumber(double value, int decimals = 2);
QString formatMoney(double value);

// "dd/MM/yyyy" both ways; an empty or invalid text gives an invalid date.
QDate parseDate(const QString& text);
QString formatDate(const QDate& date);

} // namespace tramonel::data
