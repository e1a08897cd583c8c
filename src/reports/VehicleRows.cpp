/*
 * Provides value helpers for reports that list vehicles by branch over a period. They read
 * nullable numbers, round to cents, sum parts that may be missing and join branch and vehicle
 * texts. They also build a period trip subquery with its binds, whose suffix lets several copies
 * share one statement.
 */
#include "reports/VehicleRows.h"

#include "data/BrLocale.h"
#include "data/Rows.h"
#include "data/SqlValues.h"

#include <cmath>

namespace tramonel::reports {

namespace {

// Text of a value as the joined columns print it: empty when missing, whole numbers
// without decimals.
QString piece(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    const double d = data::toNumber(v);
    // Whole numbers print without decimals, so a code read as 10.0 prints "10", while 2.5 goes
    // through displayText.
    return d == std::trunc(d) ? QString::number(qint64(d)) : data::displayText(v);
}

} // namespace

std::optional<double> optionalNumber(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return data::toNumber(v);
}

// The nudge keeps 0.125 from reading 0.12499...
double round2(double v)
{
    const double nudge = v >= 0 ? 1e-9 : -1e-9;
    // For 2.345, the product 234.4999… plus the nudge rounds to 235, giving 2.35; for -2.345 the
    // same steps give -2.35.
    return std::round(v * 100.0 + nudge) / 100.0;
}

std::optional<double> rounded(std::optional<double> v)
{
    return v ? std::optional(round2(*v)) : std::nullopt;
}

std::optional<double> sumOf(std::initializer_list<std::optional<double>> parts)
{
    std::optional<double> total;
    for (const auto& p : parts)
        if (p)
            total = total.value_or(0.0) + *p;
    return total;
}

QString branchText(const QVariant& codfilial, const QVariant& fantasia)
{
    return piece(codfilial) + QStringLiteral(" - ") + piece(fantasia);
}

QString vehicleText(const QVariant& codveiculo, const QVariant& veiculo, const QVariant& placa, const QVariant& cor)
{
    return piece(codveiculo) + QStringLiteral(" - ") + piece(veiculo) + QStringLiteral(" / ") + piece(placa)
        + QStringLiteral(" / ") + piece(cor);
}

QString periodTripsSql(const QString& suffix)
{
    // A trip with no return date is compared by the bound today value, so it is counted while
    // today is before the day after the last day.
    return QStringLiteral("SELECT mv.idviagem FROM movimentaportaria mv WHERE mv.datasaida >= :de_%1"
                          " AND COALESCE(mv.dataentrada, :hoje_%1) < :depois_%1")
        .arg(suffix);
}

data::Params periodTripsParams(const QString& suffix, const QDate& de, const QDate& ate, const QDate& today)
{
    // The upper bound is the day after ate, which makes the whole last day count.
    return { { ":de_" + suffix, de }, { ":hoje_" + suffix, today }, { ":depois_" + suffix, ate.addDays(1) } };
}

} // namespace tramonel::reports
