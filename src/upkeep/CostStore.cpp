/*
 * Builds one cost row per vehicle for a period and exposes each row as named export columns. list
 * runs a single aggregate query that joins every vehicle to its trip expenses, fuelings and closed
 * maintenance orders of the period. It then adds the km each vehicle ran from the odometer spans,
 * drops vehicles with no figure at all, derives the totals through completeCosts and sorts the
 * rows. costColumns and costValue must stay in step, because costValue picks a row's field by the
 * position of its name in costColumns.
 */
#include "upkeep/CostStore.h"

#include "data/Rows.h"
#include "fleet/Odometer.h"
#include "reports/VehicleRows.h"
#include "upkeep/MaintenanceStore.h"

#include <algorithm>

namespace tramonel::upkeep {

using data::Rows;
using namespace reports;

namespace {

// Per vehicle, one pass over each table's rows of the period: fuelings by their date,
// the expenses of the period's trips (by plate, as the revenue report counts them) and
// the service lines of the orders closed in the period.
const QString costSql = QString(R"(
WITH despesas AS (
  SELECT vi.placa, SUM(dp.valor) AS despesas
    FROM despesa dp
    JOIN viagem vi ON vi.idviagem = dp.idviagem
   WHERE dp.idviagem IN (%1)
   GROUP BY vi.placa
), abastecimentos AS (
  SELECT codveiculo, SUM(qtde) AS litros, SUM(valortotal) AS combustivel
    FROM abastecimento
   WHERE data >= :de_abs
     AND data < :depois_abs
   GROUP BY codveiculo
), manutencoes AS (
  SELECT m.codveiculo, SUM(i.qtde * i.valorunitario) AS manutencao
    FROM manutencao m
    JOIN manutencaoitem i ON i.idmanutencao = m.idmanutencao
   WHERE m.situacao = :fechada
     AND m.datasaida >= :de_man
     AND m.datasaida < :depois_man
   GROUP BY m.codveiculo
)
SELECT v.codveiculo, v.codfilial, f.fantasia, v.veiculo, v.placa, v.cor,
       d.despesas, a.litros, a.combustivel, m.manutencao
  FROM veiculo v
  LEFT JOIN filial f ON f.codigo = v.codfilial
  LEFT JOIN despesas d ON d.placa = v.placa
  LEFT JOIN abastecimentos a ON a.codveiculo = v.codveiculo
  LEFT JOIN manutencoes m ON m.codveiculo = v.codveiculo
)")
                            .arg(periodTripsSql("desp"));

// Divides part by whole, and is empty when either is missing or whole is not positive; for
// example, 1500 over 1000 gives 1.5, and 300 over 0 gives nullopt instead of infinity.
std::optional<double> per(std::optional<double> part, std::optional<double> whole)
{
    return part && whole && *whole > 0 ? std::optional(*part / *whole) : std::nullopt;
}

} // namespace

void completeCosts(CostRow& r)
{
    // The total must be set before the per-km figures below, since custoKm is taken from it.
    r.total = rounded(sumOf({ r.combustivel, r.despesas, r.manutencao }));
    // km/l needs a positive km as well as positive litres, so a vehicle that fueled but ran 0 km
    // keeps km/l empty rather than 0; for example, 1200 km over 400 litres gives 3.
    r.kmPorLitro = r.km && *r.km > 0 ? per(r.km, r.litros) : std::nullopt;
    // Cost per km is the total over the km; for example, 1500 over 1000 km gives 1.5, and it stays
    // empty when km is 0 or unknown.
    r.custoKm = per(r.total, r.km);
}

std::vector<CostRow> CostStore::list(const RevenuePeriod& period, const QDate& today) const
{
    // The day after the last day, used with strict "<" bounds so every time on the last day
    // counts; for example, a period ending 31/03 compares against < 01/04.
    const QDate after = period.ate.addDays(1);
    // Each CTE has its own placeholder names for the same dates, so the start and end values are
    // bound twice.
    data::Params params { { ":de_abs", period.de }, { ":depois_abs", after }, { ":fechada", QString(orderClosed) },
        { ":de_man", period.de }, { ":depois_man", after } };
    // The trip placeholders that periodTripsSql("desp") embedded in the expenses CTE get their
    // values here; both calls must use the same prefix.
    for (auto& p : periodTripsParams("desp", period.de, period.ate, today))
        params.push_back(std::move(p));
    const Rows rows = Rows::fetch(db_, costSql, params);
    // km comes from the odometer spans and not from the query; a vehicle with no span keeps km
    // empty.
    const QHash<qint64, fleet::OdometerSpan> spans = fleet::Odometer(db_).spanOfAll(period.de, period.ate, today);
    const QString periodo = periodText(period);
    // Columns are resolved once by name, so the loop reads each value by index.
    const int cCod = rows.requireField("codveiculo"), cFilial = rows.requireField("codfilial"),
              cFantasia = rows.requireField("fantasia"), cVeiculo = rows.requireField("veiculo"),
              cPlaca = rows.requireField("placa"), cCor = rows.requireField("cor"),
              cDespesas = rows.requireField("despesas"), cLitros = rows.requireField("litros"),
              cCombustivel = rows.requireField("combustivel"), cManutencao = rows.requireField("manutencao");
    std::vector<CostRow> out;
    for (int i = 0; i < rows.count(); ++i) {
        CostRow r;
        // A missing vehicle id becomes 0.
        r.codveiculo = rows.id(i, cCod).value_or(0);
        if (const auto span = spans.constFind(r.codveiculo); span != spans.cend())
            r.km = span->km();
        r.litros = optionalNumber(rows.value(i, cLitros));
        r.combustivel = rounded(optionalNumber(rows.value(i, cCombustivel)));
        r.despesas = rounded(optionalNumber(rows.value(i, cDespesas)));
        r.manutencao = rounded(optionalNumber(rows.value(i, cManutencao)));
        // The query returns every vehicle through its LEFT JOINs, so this test is what keeps
        // vehicles with neither km nor any cost out of the report.
        if (!r.km && !r.litros && !r.combustivel && !r.despesas && !r.manutencao)
            continue;
        const QVariant filial = rows.value(i, cFilial);
        // A vehicle without a branch keeps codfilial empty, while its branch text is still built
        // from the null value.
        if (!filial.isNull())
            r.codfilial = rows.id(i, cFilial);
        r.periodo = periodo;
        r.filial = branchText(filial, rows.value(i, cFantasia));
        r.veiculo
            = vehicleText(rows.value(i, cCod), rows.value(i, cVeiculo), rows.value(i, cPlaca), rows.value(i, cCor));
        completeCosts(r);
        out.push_back(std::move(r));
    }
    // Rows are ordered by branch, then by vehicle, which is the order the report groups them in.
    std::sort(out.begin(), out.end(), byBranchThenVehicle<CostRow>);
    return out;
}

const QStringList& costColumns()
{
    // This order fixes the indexes costValue answers to: 0 to 2 are texts, and 3 to 10 are
    // figures.
    static const QStringList names { "PERIODO", "FILIAL", "VEICULO", "KMRODADO", "LITROS", "KM_LITRO", "COMBUSTIVEL",
        "DESPESAS", "MANUTENCAO", "TOTAL", "CUSTO_KM" };
    return names;
}

QVariant costValue(const CostRow& r, int column)
{
    // Maps columns 3 to 10 onto the row's fields: column 3 (KMRODADO) is km, and column 10
    // (CUSTO_KM) is custoKm, so the list needs 8 entries to match the 11 names.
    static const std::optional<double> CostRow::*const figures[]
        = { &CostRow::km, &CostRow::litros, &CostRow::kmPorLitro, &CostRow::combustivel, &CostRow::despesas,
              &CostRow::manutencao, &CostRow::total, &CostRow::custoKm };
    const QString texts[] = { r.periodo, r.filial, r.veiculo };
    if (column >= 0 && column < 3)
        return texts[column];
    // A negative column or one past CUSTO_KM gives an invalid QVariant, as an empty figure does.
    if (column < 3 || column >= 3 + int(std::size(figures)))
        return {};
    const std::optional<double>& v = r.*figures[column - 3];
    return v ? QVariant(*v) : QVariant();
}

} // namespace tramonel::upkeep
