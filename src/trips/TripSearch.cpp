/*
 * Builds and runs the SQL for the trip screen. A listing is assembled by listing(): K selects the
 * chosen rows from chosenFrom plus a WHERE clause from periodFilter() or a single trip, and
 * optionally a sort and page cut; completed() then joins names and per-trip sums onto K as L and
 * sorts the result. run() maps the result columns by name into TripListRow values. Separate
 * statements compute the totals of a period, a trip's advance with what was paid from it, and a
 * trip's gate movement. numberEditText() formats a value the way a number box edits it.
 */
#include "trips/TripSearch.h"

#include "data/Rows.h"

#include <array>

namespace tramonel::trips {

using data::Database;
using data::Params;

namespace {

// The rows of a listing are chosen first from the trip number (read from its index
// alone), the movement and the advance (and for a page, sorted and cut there), then
// completed with the trip, names and sums only for the rows chosen, each sum evaluated
// once. Sums are correlated by trip number (indexed
// with the summed amount in both child tables): joining the fuelings and expenses into
// the listed rows would multiply every trip by their count.
const char* const chosenFrom = R"(
  SELECT V.IDVIAGEM AS IDVIAGEM,
         M.IDMOVIMENTACAO AS IDMOVIMENTACAO, M.DATASAIDA, M.KMSAIDA, M.DATAENTRADA, M.KMENTRADA,
         A.IDADIANTAMENTO AS IDADIANTAMENTO, A.DATAADIANTAMENTO, A.VALORADIANTAMENTO, A.VALORGASTO,
         A.DATAACERTO AS DATAACERTO
    FROM VIAGEM V
    LEFT JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM
    LEFT JOIN ADIANTAMENTO A ON A.IDVIAGEM = V.IDVIAGEM
)";

// trip is the alias whose IDVIAGEM the sum is tied to: K in a listing, V in the totals. SUM over
// no rows gives NULL.
QString fuelingSum(const char* trip)
{
    return QString("(SELECT SUM(AB.VALORTOTAL) FROM ABASTECIMENTO AB WHERE AB.IDVIAGEM = %1.IDVIAGEM)").arg(trip);
}

QString expenseSum(const char* trip)
{
    return QString("(SELECT SUM(D.VALOR) FROM DESPESA D WHERE D.IDVIAGEM = %1.IDVIAGEM)").arg(trip);
}
// Null when the trip lacks fuelings or expenses, as the list has always shown it.
const char* const spentTotal = "L.TOTALABASTECIMENTO + L.TOTALDESPESA";

// Trips not yet settled first, as the list sorts them; the identifiers make the order
// total, so that pages read from an unchanged database neither repeat nor skip a row
// (pages are cut by position: a trip saved meanwhile shifts the later ones by one).
// Inside the keys' select the bare names are its own output columns.
QString order(const QString& prefix = {})
{
    // order() gives bare names for use inside K, and order("L.") gives the same keys qualified by
    // L. The movement and advance ids break ties between rows of the same trip, one for each
    // movement and advance pair.
    return QString("%1DATAACERTO NULLS FIRST, %1IDVIAGEM, %1IDMOVIMENTACAO NULLS FIRST, %1IDADIANTAMENTO NULLS FIRST")
        .arg(prefix);
}

QString completed()
{
    // Left joins to branch, employee and vehicle keep a row whose name is missing, with that field
    // null. VLFRETE becomes 0 when null, and DATAACERTO is repeated as DATAACERTO_1. The outer
    // select adds TOTALGASTOVIAGEM and sorts again by the same keys, because the joins do not keep
    // K's order.
    return QString(R"(
L AS MATERIALIZED (
  SELECT K.IDVIAGEM,
         V.CODFILIAL,
         F.FANTASIA,
         V.PLACA,
         VI.VEICULO,
         V.CODFUNC,
         FU.NOME,
         V.SITUACAO,
         K.DATASAIDA,
         K.KMSAIDA,
         K.DATAENTRADA,
         K.KMENTRADA,
         K.DATAADIANTAMENTO,
         K.VALORADIANTAMENTO,
         K.VALORGASTO,
         K.DATAACERTO,
         K.DATAACERTO AS DATAACERTO_1,
         %1 AS TOTALABASTECIMENTO,
         %2 AS TOTALDESPESA,
         V.ROTA,
         V.OBS,
         COALESCE(V.VLFRETE, 0) AS VLFRETE,
         K.IDMOVIMENTACAO,
         K.IDADIANTAMENTO
    FROM K
    JOIN VIAGEM V ON V.IDVIAGEM = K.IDVIAGEM
    LEFT JOIN FILIAL F ON F.CODIGO = V.CODFILIAL
    LEFT JOIN FUNCIONARIO FU ON FU.MATRICULA = V.CODFUNC
    LEFT JOIN VEICULO VI ON VI.PLACA = V.PLACA)
SELECT L.*, %3 AS TOTALGASTOVIAGEM
  FROM L
 ORDER BY %4
)")
        .arg(fuelingSum("K"), expenseSum("K"), spentTotal, order("L."));
}

// A WHERE clause and the parameters it binds, kept together so callers can extend both.
struct Filter {
    QString where;
    Params params;
};

// The end is compared with the day after the period's last day: a period ending on day D binds
// D+1. Because the test is on M.DATASAIDA, a trip without a gate movement never matches, although
// M is left-joined.
Filter periodFilter(const TripPeriod& period)
{
    // The last day counts whole, also for an exit recorded with a time of day.
    Filter f { "   WHERE M.DATASAIDA >= :de\n     AND M.DATASAIDA < :depoisdoultimo\n",
        { { ":de", period.from }, { ":depoisdoultimo", period.to.addDays(1) } } };
    if (period.codfilial) {
        // The branch condition and its parameter are added only when a branch is given.
        f.where += "     AND V.CODFILIAL = :filial\n";
        f.params.push_back({ ":filial", *period.codfilial });
    }
    return f;
}

data::ListStatement listing(Filter f, const QString& cut = {})
{
    // The cut goes inside K, so for a page only the cut rows are joined and summed.
    return { QString("WITH K AS MATERIALIZED (%1%2%3),\n%4").arg(chosenFrom, f.where, cut, completed()),
        std::move(f.params) };
}

enum Field : std::size_t {
    IDVIAGEM,
    CODFILIAL,
    FANTASIA,
    PLACA,
    VEICULO,
    CODFUNC,
    NOME,
    SITUACAO,
    DATASAIDA,
    KMSAIDA,
    DATAENTRADA,
    KMENTRADA,
    DATAADIANTAMENTO,
    VALORADIANTAMENTO,
    VALORGASTO,
    DATAACERTO,
    DATAACERTO_1,
    TOTALABASTECIMENTO,
    TOTALDESPESA,
    TOTALGASTOVIAGEM,
    ROTA,
    OBS,
    VLFRETE,
    FieldCount
};

// Must match Field's order, since run() looks each name up through its Field index.
constexpr std::array<const char*, FieldCount> fieldNames { "IDVIAGEM", "CODFILIAL", "FANTASIA", "PLACA", "VEICULO",
    "CODFUNC", "NOME", "SITUACAO", "DATASAIDA", "KMSAIDA", "DATAENTRADA", "KMENTRADA", "DATAADIANTAMENTO",
    "VALORADIANTAMENTO", "VALORGASTO", "DATAACERTO", "DATAACERTO_1", "TOTALABASTECIMENTO", "TOTALDESPESA",
    "TOTALGASTOVIAGEM", "ROTA", "OBS", "VLFRETE" };

std::vector<TripListRow> run(const Database& db, const data::ListStatement& s)
{
    const data::Rows in = data::Rows::fetch(db, s.sql, s.params);
    std::array<int, FieldCount> at {};
    for (std::size_t f = 0; f < FieldCount; ++f)
        at[f] = in.requireField(QLatin1String(fieldNames[f]));
    std::vector<TripListRow> rows;
    rows.reserve(std::size_t(in.count()));
    for (int i = 0; i < in.count(); ++i) {
        TripListRow r;
        // The trip id and the freight value fall back to 0 when null; the other fields stay
        // optional.
        r.idviagem = in.id(i, at[IDVIAGEM]).value_or(0);
        r.codfilial = in.id(i, at[CODFILIAL]);
        r.fantasia = in.text(i, at[FANTASIA]);
        r.placa = in.text(i, at[PLACA]);
        r.veiculo = in.text(i, at[VEICULO]);
        r.codfunc = in.id(i, at[CODFUNC]);
        r.nome = in.text(i, at[NOME]);
        r.situacao = in.text(i, at[SITUACAO]);
        r.datasaida = in.date(i, at[DATASAIDA]);
        r.kmsaida = in.number(i, at[KMSAIDA]);
        r.dataentrada = in.date(i, at[DATAENTRADA]);
        r.kmentrada = in.number(i, at[KMENTRADA]);
        r.dataadiantamento = in.date(i, at[DATAADIANTAMENTO]);
        r.valoradiantamento = in.number(i, at[VALORADIANTAMENTO]);
        r.valorgasto = in.number(i, at[VALORGASTO]);
        r.dataacerto = in.date(i, at[DATAACERTO]);
        r.dataacerto1 = in.date(i, at[DATAACERTO_1]);
        r.totalabastecimento = in.number(i, at[TOTALABASTECIMENTO]);
        r.totaldespesa = in.number(i, at[TOTALDESPESA]);
        r.totalgastoviagem = in.number(i, at[TOTALGASTOVIAGEM]);
        r.rota = in.text(i, at[ROTA]);
        r.obs = in.text(i, at[OBS]);
        r.vlfrete = in.number(i, at[VLFRETE]).value_or(0);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace

data::ListStatement tripListStatement(const TripPeriod& period)
{
    return listing(periodFilter(period));
}

data::ListStatement tripPageStatement(const TripPeriod& period, int first, int count)
{
    Filter f = periodFilter(period);
    // For example, first 400 with count 200 returns the rows in positions 401 to 600 of order().
    f.params.push_back({ ":quantas", count });
    f.params.push_back({ ":pular", first });
    // The page is sorted and cut by the same keys that completed() sorts by afterwards, so the
    // page comes back in the order in which it was cut.
    return listing(std::move(f), QString("   ORDER BY %1\n   LIMIT :quantas OFFSET :pular\n").arg(order()));
}

data::ListStatement tripSingleStatement(qint64 idviagem)
{
    // No period or branch filter: every movement and advance row of that one trip.
    return listing({ "   WHERE V.IDVIAGEM = :viagem\n", { { ":viagem", idviagem } } });
}

data::ListStatement tripTotalsStatement(const TripPeriod& period)
{
    Filter f = periodFilter(period);
    // Uses the same joins and WHERE as the listing, so COUNT(*) counts the listing's rows, one per
    // movement and advance pair. SUM skips rows whose spent total is NULL because a fueling or
    // expense sum is missing.
    return { QString(R"(WITH L AS MATERIALIZED (
  SELECT A.VALORGASTO, %1 AS TOTALABASTECIMENTO, %2 AS TOTALDESPESA
    FROM VIAGEM V
    LEFT JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM
    LEFT JOIN ADIANTAMENTO A ON A.IDVIAGEM = V.IDVIAGEM
%3)
SELECT COUNT(*), SUM(L.VALORGASTO), SUM(L.TOTALABASTECIMENTO), SUM(L.TOTALDESPESA), SUM(%4)
  FROM L
)")
                 .arg(fuelingSum("V"), expenseSum("V"), f.where, spentTotal),
        std::move(f.params) };
}

std::vector<TripListRow> listTrips(const Database& db, const TripPeriod& period)
{
    return run(db, tripListStatement(period));
}

std::vector<TripListRow> listTripPage(const Database& db, const TripPeriod& period, int first, int count)
{
    return run(db, tripPageStatement(period, first, count));
}

std::vector<TripListRow> listTrip(const Database& db, qint64 idviagem)
{
    return run(db, tripSingleStatement(idviagem));
}

TripListTotals tripListTotals(const Database& db, const TripPeriod& period)
{
    const data::ListStatement s = tripTotalsStatement(period);
    const data::Rows in = data::Rows::fetch(db, s.sql, s.params);
    TripListTotals t;
    // An aggregate without GROUP BY yields one row even for an empty period; its SUMs are then
    // NULL, and value_or(0) turns them into zeros.
    if (!in.isEmpty()) {
        t.rows = in.id(0, 0).value_or(0);
        t.valorgasto = in.number(0, 1).value_or(0);
        t.totalabastecimento = in.number(0, 2).value_or(0);
        t.totaldespesa = in.number(0, 3).value_or(0);
        t.totalgastoviagem = in.number(0, 4).value_or(0);
    }
    return t;
}

std::optional<TripAdvance> tripAdvance(const Database& db, qint64 idviagem)
{
    // Only fuelings and expenses marked PAGOADIANTAMENTO = 'S' count, with missing sums as 0. For
    // an advance of 1000 with 300 in fuelings and 150 in expenses, VLTOTALGASTO is 450 and
    // VLRESTANTE is 550. Only the first advance by id is read.
    const data::Rows in = data::Rows::fetch(db, R"(
SELECT X.IDVIAGEM,
       X.VALORADIANTAMENTO,
       X.DATAADIANTAMENTO,
       X.OBS,
       X.VALORADIANTAMENTO - (X.VLABASTECIMENTO + X.VLDESPESA) AS VLRESTANTE,
       X.DATAACERTO,
       X.VLABASTECIMENTO,
       X.VLDESPESA,
       X.VLABASTECIMENTO + X.VLDESPESA AS VLTOTALGASTO
  FROM (SELECT V.IDVIAGEM,
               D.IDADIANTAMENTO,
               D.VALORADIANTAMENTO,
               D.DATAADIANTAMENTO,
               D.OBS,
               D.DATAACERTO,
               (SELECT COALESCE(SUM(B.VALORTOTAL), 0)
                  FROM ABASTECIMENTO B
                 WHERE B.IDVIAGEM = V.IDVIAGEM
                   AND B.PAGOADIANTAMENTO = 'S') AS VLABASTECIMENTO,
               (SELECT COALESCE(SUM(E.VALOR), 0)
                  FROM DESPESA E
                 WHERE E.IDVIAGEM = V.IDVIAGEM
                   AND E.PAGOADIANTAMENTO = 'S') AS VLDESPESA
          FROM VIAGEM V
          JOIN ADIANTAMENTO D ON D.IDVIAGEM = V.IDVIAGEM
         WHERE V.IDVIAGEM = :viagem) X
 ORDER BY X.IDADIANTAMENTO
)",
        { { ":viagem", idviagem } });
    // The inner join gives no row for a trip without an advance.
    if (in.isEmpty())
        return std::nullopt;
    TripAdvance a;
    a.idviagem = in.id(0, "IDVIAGEM").value_or(0);
    a.valoradiantamento = in.number(0, "VALORADIANTAMENTO");
    a.dataadiantamento = in.date(0, "DATAADIANTAMENTO");
    a.obs = in.text(0, "OBS");
    a.vlrestante = in.number(0, "VLRESTANTE");
    a.dataacerto = in.date(0, "DATAACERTO");
    a.vlabastecimento = in.number(0, "VLABASTECIMENTO").value_or(0);
    a.vldespesa = in.number(0, "VLDESPESA").value_or(0);
    a.vltotalgasto = in.number(0, "VLTOTALGASTO").value_or(0);
    return a;
}

std::optional<TripMovement> tripMovement(const Database& db, qint64 idviagem)
{
    // KMRODADO is 0 while no return km is recorded, else entry minus exit: out at 1200 and in at
    // 1450 gives 250. DISTANCIA stays NULL if either km is missing. Only the first movement by id
    // is read.
    const data::Rows in = data::Rows::fetch(db, R"(
SELECT A.IDMOVIMENTACAO,
       A.IDPOTARIASAIDA,
       A.KMSAIDA,
       A.DATASAIDA,
       A.IDPORTARIAENTRADA,
       A.KMENTRADA,
       A.DATAENTRADA,
       A.IDVIAGEM,
       P1.PORTARIA AS PORTARIASAIDA,
       P2.PORTARIA AS PORTARIAENTRADA,
       CASE
         WHEN A.KMENTRADA IS NULL THEN 0
         ELSE COALESCE(A.KMENTRADA, 0) - COALESCE(A.KMSAIDA, 0)
       END AS KMRODADO,
       A.KMENTRADA - A.KMSAIDA AS DISTANCIA
  FROM MOVIMENTAPORTARIA A
  LEFT JOIN PORTARIA P1 ON P1.CODIGOPORTARIA = A.IDPOTARIASAIDA
  LEFT JOIN PORTARIA P2 ON P2.CODIGOPORTARIA = A.IDPORTARIAENTRADA
 WHERE A.IDVIAGEM = :viagem
 ORDER BY A.IDMOVIMENTACAO
)",
        { { ":viagem", idviagem } });
    if (in.isEmpty())
        return std::nullopt;
    TripMovement m;
    m.idmovimentacao = in.id(0, "IDMOVIMENTACAO").value_or(0);
    m.idpotariasaida = in.id(0, "IDPOTARIASAIDA");
    m.kmsaida = in.number(0, "KMSAIDA");
    m.datasaida = in.date(0, "DATASAIDA");
    m.idportariaentrada = in.id(0, "IDPORTARIAENTRADA");
    m.kmentrada = in.number(0, "KMENTRADA");
    m.dataentrada = in.date(0, "DATAENTRADA");
    m.idviagem = in.id(0, "IDVIAGEM").value_or(0);
    m.kmrodado = in.number(0, "KMRODADO").value_or(0);
    m.distancia = in.number(0, "DISTANCIA");
    m.portariasaida = in.text(0, "PORTARIASAIDA");
    m.portariaentrada = in.text(0, "PORTARIAENTRADA");
    return m;
}

QString numberEditText(std::optional<double> value)
{
    if (!value)
        return {};
    // A negative zero would print as "-0"; it becomes 0 so the box shows "0".
    const double v = *value == 0 ? 0.0 : *value; // no "-0"
    // Up to 15 significant digits with a decimal comma: 1500.5 gives "1500,5".
    return QString::number(v, 'g', 15).replace('.', ',');
}

} // namespace tramonel::trips
