#pragma once

#include <QVariant>

#include <optional>

namespace tramonel::data {

// How a column's stored values read in a grid, a report or an exported file.
enum class CellFormat {
    Text,
    Number, // "1.234,50"
    Money, // "R$ 1.234,50"
    Integer, // "1.235"
    Date, // "12/03/2024"
    DateTime, // "12/03/2024 14:05:00", or the date alone at midnight
};

// A stored value as the grids show it; null shows as "".
QString formatCell(const QVariant& value, CellFormat format);
// A stored value read as a number: numbers, and texts such as "1234.5" or "1.234,50".
double cellNumber(const QVariant& value);
// The same, but null, empty and text that is no number give nothing.
std::optional<double> readCellNumber(const QVariant& value);

} // namespace tramonel::data
