#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

// What the reports that list vehicles by branch over a period read alike.
namespace tramonel::reports {

// A number read from a result; empty when null.
std::optional<double> optionalNumber(const QVariant& v);
// Half away from zero, as the database rounds.
double round2(double v);
std::optional<double> rounded(std::optional<double> v);
// Parts that are missing count as 0; nothing at all stays empty.
std::optional<double> sumOf(std::initializer_list<std::optional<double>> parts);

// "1 - MATRIZ"
QString branchText(const QVariant& codfilial, const QVariant& fantasia);
// "10 - CAVALO 10 / ABC1D23 / BRANCA"
QString vehicleText(const QVariant& codveiculo, const QVariant& veiculo, const QVariant& placa, const QVariant& cor);

// Report order: by branch (code, vehicles without a branch last), then by the vehicle's
// text compared character by character, so vehicle 10 comes before vehicle 2.
template <class Row> bool byBranchThenVehicle(const Row& a, const Row& b)
{
    if (a.codfilial != b.codfilial) {
        if (!a.codfilial || !b.codfilial)
            return a.codfilial.has_value();
        return *a.codfilial < *b.codfilial;
    }
    if (const int c = QString::compare(a.filial, b.filial, Qt::CaseSensitive); c != 0)
        return c < 0;
    if (const int c = QString::compare(a.veiculo, b.veiculo, Qt::CaseSensitive); c != 0)
        return c < 0;
    return a.codveiculo < b.codveiculo;
}

// The trips of a period: those with a gate movement leaving on or after the first day
// and back before the day after the last, a trip still out counting while `today` is.
// A statement giving their idviagem (named binds end in `suffix`, so it can sit in a
// statement more than once) and its values.
QString periodTripsSql(const QString& suffix);
data::Params periodTripsParams(const QString& suffix, const QDate& de, const QDate& ate, const QDate& today);

} // namespace tramonel::reports
