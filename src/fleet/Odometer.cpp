#include "fleet/Odometer.h"

#include "data/Rows.h"

#include <algorithm>

namespace tramonel::fleet {

namespace {

// Per vehicle, from the (codveiculo, hodometro, data) and (codveiculo, data) indexes:
// the highest trusted fueling and closed-order reading with the last day it was seen, and
// the earliest trusted reading of the window (a fueling found by date, not by km: the km
// index would walk the vehicle's every fueling to find one day). Materialized:
// each vehicle's highest reading is read once, not again for every row the outer lookups
// visit, as it would be were the engine to fold the two levels into one.
const char* const indexedSources = R"(
WITH x AS MATERIALIZED (SELECT v.codveiculo,
  (SELECT MAX(a.hodometro) FROM abastecimento a WHERE a.codveiculo = v.codveiculo
    AND a.hodometro > 0 AND a.data < :ate) AS fkm,
  (SELECT a.idabs FROM abastecimento a WHERE a.codveiculo = v.codveiculo
    AND a.hodometro > 0 AND a.data >= :desde AND a.data < :ate ORDER BY a.data LIMIT 1) AS fprimeiro,
  (SELECT MAX(m.hodometro) FROM manutencao m WHERE m.codveiculo = v.codveiculo
    AND m.situacao = 'FECHADA' AND m.hodometro > 0 AND m.datasaida < :ate) AS okm,
  (SELECT MIN(m.datasaida) FROM manutencao m WHERE m.codveiculo = v.codveiculo
    AND m.situacao = 'FECHADA' AND m.hodometro > 0 AND m.datasaida >= :desde AND m.datasaida < :ate) AS oprimeiro
  FROM veiculo v %1)
SELECT x.codveiculo,
  x.fkm, (SELECT MAX(a.data) FROM abastecimento a WHERE a.codveiculo = x.codveiculo
    AND a.hodometro = x.fkm AND a.data < :ate) AS fkmdata,
  fp.data AS fprimeirodata, fp.hodometro AS fprimeirokm,
  x.okm, (SELECT MAX(m.datasaida) FROM manutencao m WHERE m.codveiculo = x.codveiculo
    AND m.situacao = 'FECHADA' AND m.hodometro = x.okm AND m.datasaida < :ate) AS okmdata,
  x.oprimeiro, (SELECT MIN(m.hodometro) FROM manutencao m WHERE m.codveiculo = x.codveiculo
    AND m.situacao = 'FECHADA' AND m.datasaida = x.oprimeiro AND m.hodometro > 0) AS oprimeirokm
FROM x LEFT JOIN abastecimento fp ON fp.idabs = x.fprimeiro
)";

// The gate movements that left or came back in the window, from the movements' date
// indexes, in one pass. For the whole fleet each movement finds its vehicle through its
// trip's key (joined, PostgreSQL read every trip to hash them); for one vehicle its trips
// are found by its plate.
const char* const fleetGateSource = R"(
SELECT (SELECT ve.codveiculo FROM viagem v JOIN veiculo ve ON ve.placa = v.placa WHERE v.idviagem = m.idviagem),
  m.kmsaida, m.datasaida, m.kmentrada, m.dataentrada FROM movimentaportaria m
  WHERE (m.datasaida >= :desde AND m.datasaida < :ate) OR (m.dataentrada >= :desde AND m.dataentrada < :ate)
)";
const char* const vehicleGateSource = R"(
SELECT ve.codveiculo, m.kmsaida, m.datasaida, m.kmentrada, m.dataentrada FROM movimentaportaria m
  JOIN viagem v ON v.idviagem = m.idviagem JOIN veiculo ve ON ve.placa = v.placa
  WHERE ve.codveiculo = :veiculo
  AND ((m.datasaida >= :desde AND m.datasaida < :ate) OR (m.dataentrada >= :desde AND m.dataentrada < :ate))
)";

// Every trusted gate reading of a period, departures and returns, from the movements'
// date indexes; over a period of months the trips are better hashed once than looked up
// one movement at a time.
const char* const periodGateReadings = R"(
SELECT ve.codveiculo, m.kmsaida AS km FROM movimentaportaria m
  JOIN viagem v ON v.idviagem = m.idviagem JOIN veiculo ve ON ve.placa = v.placa
  WHERE m.kmsaida > 0 AND m.datasaida >= :desde AND m.datasaida < :ate
UNION ALL
SELECT ve.codveiculo, m.kmentrada FROM movimentaportaria m
  JOIN viagem v ON v.idviagem = m.idviagem JOIN veiculo ve ON ve.placa = v.placa
  WHERE m.kmentrada > 0 AND m.dataentrada >= :desde AND m.dataentrada < :ate
)";

// The lowest and highest trusted readings of each source within a period, from the date
// indexes of fuelings and gate movements; closed orders are few.
const char* const periodSources = R"(
SELECT codveiculo, MIN(hodometro) AS menor, MAX(hodometro) AS maior FROM abastecimento
  WHERE hodometro > 0 AND data >= :desde AND data < :ate GROUP BY codveiculo
UNION ALL
SELECT codveiculo, MIN(hodometro), MAX(hodometro) FROM manutencao
  WHERE situacao = 'FECHADA' AND hodometro > 0 AND datasaida >= :desde AND datasaida < :ate GROUP BY codveiculo
UNION ALL
SELECT codveiculo, MIN(km), MAX(km) FROM (%1) g GROUP BY codveiculo
)";

struct Gathered {
    std::optional<OdometerReading> highest;
    std::optional<OdometerReading> earliest; // of the window
};

void offer(Gathered& g, const OdometerReading& r, bool inWindow)
{
    if (r.km <= 0 || !r.date.isValid())
        return;
    if (!g.highest || r.km > g.highest->km || (r.km == g.highest->km && r.date > g.highest->date))
        g.highest = r;
    if (inWindow && (!g.earliest || r.date < g.earliest->date || (r.date == g.earliest->date && r.km < g.earliest->km)))
        g.earliest = r;
}

VehicleOdometer result(const Gathered& g)
{
    VehicleOdometer o { g.highest, std::nullopt };
    if (!g.highest || !g.earliest)
        return o;
    const qint64 days = g.earliest->date.daysTo(g.highest->date);
    if (days > 0 && g.highest->km >= g.earliest->km)
        o.kmPerDay = (g.highest->km - g.earliest->km) / double(days);
    return o;
}

} // namespace

Odometer::Odometer(const data::Database& db)
    : db_(db)
{
}

VehicleOdometer Odometer::of(qint64 codveiculo, const QDate& today) const
{
    return read(codveiculo, today).value(codveiculo);
}

QHash<qint64, VehicleOdometer> Odometer::ofAll(const QDate& today) const
{
    return read(std::nullopt, today);
}

QHash<qint64, OdometerSpan> Odometer::spanOfAll(const QDate& from, const QDate& until, const QDate& today) const
{
    const QDate end = std::min(until, today).addDays(1);
    QHash<qint64, OdometerSpan> spans;
    if (from >= end)
        return spans;
    const data::Rows rows = data::Rows::fetch(
        db_, QString(periodSources).arg(periodGateReadings), { { ":desde", from }, { ":ate", end } });
    for (int r = 0; r < rows.count(); ++r) {
        const qint64 vehicle = rows.id(r, 0).value_or(0);
        const double lowest = rows.number(r, 1).value_or(0), highest = rows.number(r, 2).value_or(0);
        const auto it = spans.find(vehicle);
        if (it == spans.end())
            spans.insert(vehicle, { lowest, highest });
        else
            *it = { std::min(it->lowest, lowest), std::max(it->highest, highest) };
    }
    return spans;
}

QHash<qint64, VehicleOdometer> Odometer::read(std::optional<qint64> codveiculo, const QDate& today) const
{
    const QDate from = today.addDays(-averageDays);
    data::Params params { { ":desde", from }, { ":ate", today.addDays(1) } };
    if (codveiculo)
        params.emplace_back(":veiculo", *codveiculo);
    QHash<qint64, Gathered> gathered;

    const data::Rows indexed = data::Rows::fetch(
        db_, QString(indexedSources).arg(codveiculo ? "WHERE v.codveiculo = :veiculo" : ""), params);
    for (int r = 0; r < indexed.count(); ++r) {
        Gathered& g = gathered[indexed.id(r, 0).value_or(0)];
        for (const int source : { 1, 5 }) { // fuelings, then closed orders
            offer(g, { indexed.number(r, source).value_or(0), indexed.date(r, source + 1) }, false);
            offer(g, { indexed.number(r, source + 3).value_or(0), indexed.date(r, source + 2) }, true);
        }
    }
    const data::Rows gate = data::Rows::fetch(db_, codveiculo ? vehicleGateSource : fleetGateSource, params);
    const auto inWindow = [from, today](const QDate& d) { return d.isValid() && d >= from && d <= today; };
    for (int r = 0; r < gate.count(); ++r) {
        const std::optional<qint64> vehicle = gate.id(r, 0);
        if (!vehicle)
            continue; // a trip whose plate is no vehicle's
        Gathered& g = gathered[*vehicle];
        for (const int reading : { 1, 3 }) { // departure, then return
            const QDate when = gate.date(r, reading + 1);
            if (inWindow(when))
                offer(g, { gate.number(r, reading).value_or(0), when }, true);
        }
    }

    QHash<qint64, VehicleOdometer> all;
    for (auto it = gathered.cbegin(); it != gathered.cend(); ++it)
        if (it->highest)
            all.insert(it.key(), result(*it));
    return all;
}

} // namespace tramonel::fleet
