#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace tramonel::data {

// Every number and date the program shows or reads uses this, whatever the machine's locale.
const QLocale& brLocale();

// Reads a number typed by a person: "1.234,56", "1234,56", "1234.56", "150,5",
// "150.5", "-3", "1.500" (one thousand five hundred). Empty or garbage: nullopt.
std::optional<double> parseNumber(const QString& text);

// "1.234,50" and "R$ 1.234,50": two decimals, point thousands, comma decimal.
QString formatNumber(double value, int decimals = 2);
QString formatMoney(double value);

// "dd/MM/yyyy" both ways; an empty or invalid text gives an invalid date.
QDate parseDate(const QString& text);
QString formatDate(const QDate& date);

} // namespace tramonel::data
