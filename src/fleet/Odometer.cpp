#include "fleet/Odometer.h"

#include "data/Rows.h"

#include <QStringList>

namespace tramonel::fleet {

namespace {

// Each source's trusted readings of one vehicle in [:desde, :ate), as "km, quando",
// with `order` naming the one wanted; each source yields at most that one row, so a
// vehicle's ten years of fuelings are never read whole. %1 is the order, %2 the source
// number that keeps the bound names apart.
const char* const sources[] = {
    "SELECT hodometro AS km, data AS quando FROM abastecimento"
    " WHERE codveiculo = :veiculo%2 AND hodometro > 0 AND data >= :desde%2 AND data < :ate%2",
    "SELECT m.kmsaida AS km, m.datasaida AS quando FROM viagem v"
    " JOIN movimentaportaria m ON m.idviagem = v.idviagem"
    " WHERE v.placa = (SELECT placa FROM veiculo WHERE codveiculo = :veiculo%2)"
    " AND m.kmsaida > 0 AND m.datasaida >= :desde%2 AND m.datasaida < :ate%2",
    "SELECT m.kmentrada AS km, m.dataentrada AS quando FROM viagem v"
    " JOIN movimentaportaria m ON m.idviagem = v.idviagem"
    " WHERE v.placa = (SELECT placa FROM veiculo WHERE codveiculo = :veiculo%2)"
    " AND m.kmentrada > 0 AND m.dataentrada >= :desde%2 AND m.dataentrada < :ate%2",
    "SELECT hodometro AS km, datasaida AS quando FROM manutencao"
    " WHERE codveiculo = :veiculo%2 AND situacao = 'FECHADA' AND hodometro > 0"
    " AND datasaida >= :desde%2 AND datasaida < :ate%2",
};

// The best reading of every source in one statement; the caller picks among them with
// the same order.
data::Rows bestOfEachSource(
    const data::Database& db, qint64 codveiculo, const QDate& from, const QDate& until, const QString& order)
{
    QStringList parts;
    data::Params params;
    int n = 0;
    for (const char* source : sources) {
        ++n;
        parts
            << QString("SELECT km, quando FROM (%1 ORDER BY %2 LIMIT 1) s%3").arg(QString(source).arg(n), order).arg(n);
        params.emplace_back(QString(":veiculo%1").arg(n), codveiculo);
        params.emplace_back(QString(":desde%1").arg(n), from);
        params.emplace_back(QString(":ate%1").arg(n), until);
    }
    return data::Rows::fetch(db, parts.join(" UNION ALL "), params);
}

// Rows as readings, the first by `better` kept.
template <class Better> std::optional<OdometerReading> pick(const data::Rows& rows, Better&& better)
{
    std::optional<OdometerReading> best;
    for (int r = 0; r < rows.count(); ++r) {
        const OdometerReading reading { rows.number(r, 0).value_or(0), rows.date(r, 1) };
        if (!best || better(reading, *best))
            best = reading;
    }
    return best;
}

} // namespace

Odometer::Odometer(const data::Database& db)
    : db_(db)
{
}

VehicleOdometer Odometer::of(qint64 codveiculo, const QDate& today) const
{
    const QDate tomorrow = today.addDays(1);
    const QDate ever(1900, 1, 1);
    VehicleOdometer result;
    result.current = pick(bestOfEachSource(db_, codveiculo, ever, tomorrow, "km DESC, quando DESC"),
        [](const OdometerReading& a, const OdometerReading& b) {
            return a.km > b.km || (a.km == b.km && a.date > b.date);
        });
    if (!result.current)
        return result;
    const auto first
        = pick(bestOfEachSource(db_, codveiculo, today.addDays(-averageDays), tomorrow, "quando ASC, km ASC"),
            [](const OdometerReading& a, const OdometerReading& b) {
                return a.date < b.date || (a.date == b.date && a.km < b.km);
            });
    if (!first)
        return result;
    const qint64 days = first->date.daysTo(result.current->date);
    if (days > 0 && result.current->km >= first->km)
        result.kmPerDay = (result.current->km - first->km) / double(days);
    return result;
}

} // namespace tramonel::fleet
