/*
 * Reads every vehicle's trips, expenses and fuelings for a period in one SQL statement. Each
 * result row becomes a RevenueRow with its derived totals, and the rows come back in report order.
 * list fills the statement's named binds (partly through periodTripsParams), formats the branch
 * and vehicle texts, completes the sums through completeTotals and sorts with revenueOrder.
 * revenueColumns and revenueValue expose the same rows by column position for export and for the
 * report's data set.
 */
#include "reports/RevenueStore.h"

#include "data/BrLocale.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "reports/VehicleRows.h"

#include <cmath>

namespace tramonel::reports {

using data::Rows;

namespace {

// Sums are taken per vehicle in one pass over each table's rows of the period, instead
// of a subquery per vehicle and figure. A trip counts once per gate movement of the
// period; an expense counts once, whatever the number of its trip's movements. The
// movements are read twice rather than shared: PostgreSQL then plans (and runs in
// parallel) each part on its own.
const QString revenueSql = QString(R"(
WITH mov AS (
  SELECT vi.idviagem, vi.placa, vi.vlfrete, vi.comissao
    FROM movimentaportaria mv
    JOIN viagem vi ON vi.idviagem = mv.idviagem
   WHERE mv.datasaida >= :de_mov
     AND COALESCE(mv.dataentrada, :hoje) < :depois_mov
), viagens AS (
  SELECT placa, COUNT(*) AS qtviagem, SUM(vlfrete) AS totalfrete, SUM(comissao / 100.0 * vlfrete) AS comissao
    FROM mov
   GROUP BY placa
), despesas AS (
  SELECT vi.placa, SUM(dp.valor) AS totaldespesa
    FROM despesa dp
    JOIN viagem vi ON vi.idviagem = dp.idviagem
   WHERE dp.idviagem IN (%1)
   GROUP BY vi.placa
), abastecimentos AS (
  SELECT codveiculo, SUM(qtde) AS qtdeabs, SUM(valortotal) AS totalabs,
         MAX(CASE WHEN hodometro > 0 THEN hodometro END)
           - MIN(CASE WHEN hodometro > 0 THEN hodometro END) AS kmrodado
    FROM abastecimento
   WHERE data >= :de_abs
     AND data < :depois_abs
   GROUP BY codveiculo
)
SELECT v.codveiculo, v.codfilial, f.fantasia, v.veiculo, v.placa, v.cor,
       t.qtviagem, t.totalfrete, t.comissao, d.totaldespesa, a.qtdeabs, a.totalabs, a.kmrodado
  FROM veiculo v
  LEFT JOIN filial f ON f.codigo = v.codfilial
  LEFT JOIN viagens t ON t.placa = v.placa
  LEFT JOIN despesas d ON d.placa = v.placa
  LEFT JOIN abastecimentos a ON a.codveiculo = v.codveiculo
)")
                               .arg(periodTripsSql("desp"));

} // namespace

QString periodText(const RevenuePeriod& period)
{
    return QStringLiteral("Periodo de: %1 ate %2").arg(data::formatDate(period.de), data::formatDate(period.ate));
}

void completeTotals(RevenueRow& r)
{
    // Spend sums fuel, expenses and commission. For example, 300, nothing and 50 give 350, and
    // three empty parts leave it empty.
    r.totalgastos = sumOf({ r.totalabs, r.totaldespesa, r.comissao });
    // Net is taken from the unrounded spend and rounded once, before spend itself is rounded. For
    // example, freight 1000 and spend 349.996 give net 650.00 and spend 350.00. Net is empty only
    // when both freight and spend are.
    r.faturamentoliq = r.totalfrete || r.totalgastos
        ? std::optional(round2(r.totalfrete.value_or(0.0) - r.totalgastos.value_or(0.0)))
        : std::nullopt;
    if (r.totalgastos)
        r.totalgastos = round2(*r.totalgastos);
    // The average needs both km and a nonzero litre count. 1200 km over 400 litres gives 3.00, and
    // 0 litres leaves it empty instead of dividing by zero.
    r.mediaKm
        = r.kmrodado && r.qtdeabs && *r.qtdeabs != 0.0 ? std::optional(round2(*r.kmrodado / *r.qtdeabs)) : std::nullopt;
}

bool revenueOrder(const RevenueRow& a, const RevenueRow& b)
{
    // Compares codfilial, then the branch text, then the vehicle text, and last codveiculo.
    return byBranchThenVehicle(a, b);
}

std::vector<RevenueRow> RevenueStore::list(const RevenuePeriod& period, const QDate& today) const
{
    // Each period bound is half-open at the day after the last day, so any time on the last day
    // still counts.
    const QDate after = period.ate.addDays(1);
    // Every placeholder in the statement gets its own entry, even where two of them carry the same
    // date.
    data::Params params { { ":de_mov", period.de }, { ":hoje", today }, { ":depois_mov", after },
        { ":de_abs", period.de }, { ":depois_abs", after } };
    // Adds the _desp binds for the trip subquery that is placed into the despesas part of the
    // statement.
    for (auto& p : periodTripsParams("desp", period.de, period.ate, today))
        params.push_back(std::move(p));
    // A movement with no return date is compared by today. So an open trip counts only while today
    // is before the day after the period, and is dropped once the period has passed.
    const Rows rows = Rows::fetch(db_, revenueSql, params);
    const QString periodo = periodText(period);
    // Column positions are looked up once by name, not for every row.
    const int cCod = rows.requireField("codveiculo"), cFilial = rows.requireField("codfilial"),
              cFantasia = rows.requireField("fantasia"), cVeiculo = rows.requireField("veiculo"),
              cPlaca = rows.requireField("placa"), cCor = rows.requireField("cor"), cQt = rows.requireField("qtviagem"),
              cFrete = rows.requireField("totalfrete"), cComissao = rows.requireField("comissao"),
              cDespesa = rows.requireField("totaldespesa"), cQtde = rows.requireField("qtdeabs"),
              cAbs = rows.requireField("totalabs"), cKm = rows.requireField("kmrodado");
    std::vector<RevenueRow> out;
    out.reserve(size_t(rows.count()));
    for (int i = 0; i < rows.count(); ++i) {
        RevenueRow r;
        r.codveiculo = rows.value(i, cCod).toLongLong();
        const QVariant filial = rows.value(i, cFilial);
        // A vehicle without a branch keeps codfilial empty, which sorts it after every branch.
        if (!filial.isNull())
            r.codfilial = qint64(data::toNumber(filial));
        r.periodo = periodo;
        // The texts are built from the raw values. A null branch gives " - " followed by the
        // branch name, which is blank when the join found none.
        r.filial = branchText(filial, rows.value(i, cFantasia));
        r.veiculo
            = vehicleText(rows.value(i, cCod), rows.value(i, cVeiculo), rows.value(i, cPlaca), rows.value(i, cCor));
        // Unlike the other figures, qtviagem is not optional; the left join gives null for a
        // vehicle with no counted trips.
        r.qtviagem = qint64(data::toNumber(rows.value(i, cQt)));
        r.qtdeabs = optionalNumber(rows.value(i, cQtde));
        r.totalabs = optionalNumber(rows.value(i, cAbs));
        r.totaldespesa = optionalNumber(rows.value(i, cDespesa));
        r.kmrodado = optionalNumber(rows.value(i, cKm));
        // Commission is rounded to cents when read, because the query computes percent / 100 times
        // freight. For example, 12.5 on 1234.56 gives 154.32.
        r.comissao = rounded(optionalNumber(rows.value(i, cComissao)));
        r.totalfrete = optionalNumber(rows.value(i, cFrete));
        // This must follow the reads, since spend, net and average are derived from the figures
        // just set.
        completeTotals(r);
        out.push_back(std::move(r));
    }
    // The statement has no ORDER BY, so the order comes only from revenueOrder over the formatted
    // texts.
    std::sort(out.begin(), out.end(), revenueOrder);
    return out;
}

const QStringList& revenueColumns()
{
    // The position of each name is the index that revenueValue switches on and that
    // revenueListColumns pairs with a format.
    static const QStringList names { "PERIODO", "FILIAL", "VEICULO", "QTVIAGEM", "QTDEABS", "TOTALABS", "TOTALDESPESA",
        "KMRODADO", "MEDIA_KM", "COMISSAO", "TOTALFRETE", "TOTALGASTOS", "FATURAMENTOLIQ" };
    return names;
}

QVariant revenueValue(const RevenueRow& r, int column)
{
    // An empty figure becomes a null QVariant, which the export and the report show as blank.
    const auto opt = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    switch (column) {
    case 0:
        return r.periodo;
    case 1:
        return r.filial;
    case 2:
        return r.veiculo;
    case 3:
        // The trip count is never null.
        return r.qtviagem;
    case 4:
        return opt(r.qtdeabs);
    case 5:
        return opt(r.totalabs);
    case 6:
        return opt(r.totaldespesa);
    case 7:
        return opt(r.kmrodado);
    case 8:
        return opt(r.mediaKm);
    case 9:
        return opt(r.comissao);
    case 10:
        return opt(r.totalfrete);
    case 11:
        return opt(r.totalgastos);
    case 12:
        return opt(r.faturamentoliq);
    // Any column outside 0 to 12 gives an invalid QVariant.
    default:
        return {};
    }
}

} // namespace tramonel::reports
