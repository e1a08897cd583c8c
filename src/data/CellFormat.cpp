/*
 * Turns stored values into display text in the Brazilian format. formatCell chooses the form by
 * the column's CellFormat, and every numeric case reads its value through cellNumber, where a
 * value that is no number becomes 0.
 */
#include "data/CellFormat.h"

#include "data/BrLocale.h"
#include "data/SqlValues.h"

#include <QDateTime>

namespace tramonel::data {

QString formatCell(const QVariant& value, CellFormat format)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (format) {
    case CellFormat::Text:
        return value.toString();
    case CellFormat::Number:
        return formatNumber(cellNumber(value));
    case CellFormat::Money:
        return formatMoney(cellNumber(value));
    case CellFormat::Integer:
        return formatNumber(cellNumber(value), 0);
    case CellFormat::Date:
        return formatDate(toDate(value));
    case CellFormat::DateTime: {
        const QDateTime dt = toDateTime(value);
        if (!dt.isValid())
            return {};
        // A timestamp at exactly midnight shows as the date alone, so dates stored as timestamps
        // read like dates.
        return dt.time() == QTime(0, 0) ? formatDate(dt.date()) : dt.toString("dd/MM/yyyy HH:mm:ss");
    }
    }
    return value.toString();
}

double cellNumber(const QVariant& value)
{
    return readCellNumber(value).value_or(0.0);
}

std::optional<double> readCellNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text is first read in the C-locale form "1234.5". Only when that fails is it read as
        // typed Brazilian text, where parseNumber also refuses numbers a double would round.
        const double d = value.toString().toDouble(&ok);
        return ok ? d : parseNumber(value.toString());
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

} // namespace tramonel::data
