#include "trips/TripSearch.h"

#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "trips/TripSearchRead.h"

namespace tramonel::trips {

using data::Database;
using data::Params;
using data::uFuncoes::TFuncoes;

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
    return QString("%1DATAACERTO NULLS FIRST, %1IDVIAGEM, %1IDMOVIMENTACAO NULLS FIRST, %1IDADIANTAMENTO NULLS FIRST")
        .arg(prefix);
}

QString completed()
{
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

struct Filter {
    QString where;
    Params params;
};

Filter periodFilter(const TripPeriod& period)
{
    // The last day counts whole, also for an exit recorded with a time of day.
    Filter f { "   WHERE M.DATASAIDA >= :de\n     AND M.DATASAIDA < :depoisdoultimo\n",
        { { ":de", period.from }, { ":depoisdoultimo", period.to.addDays(1) } } };
    if (period.codfilial) {
        f.where += "     AND V.CODFILIAL = :filial\n";
        f.params.push_back({ ":filial", *period.codfilial });
    }
    return f;
}

data::ListStatement listing(Filter f, const QString& cut = {})
{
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

constexpr std::array<const char*, FieldCount> fieldNames { "IDVIAGEM", "CODFILIAL", "FANTASIA", "PLACA", "VEICULO",
    "CODFUNC", "NOME", "SITUACAO", "DATASAIDA", "KMSAIDA", "DATAENTRADA", "KMENTRADA", "DATAADIANTAMENTO",
    "VALORADIANTAMENTO", "VALORGASTO", "DATAACERTO", "DATAACERTO_1", "TOTALABASTECIMENTO", "TOTALDESPESA",
    "TOTALGASTOVIAGEM", "ROTA", "OBS", "VLFRETE" };

std::vector<TripListRow> readList(QSqlQuery q)
{
    std::vector<TripListRow> rows;
    const read::Positions<FieldCount> in(q, fieldNames);
    while (q.next()) {
        TripListRow r;
        r.idviagem = in.field(IDVIAGEM).toLongLong();
        r.codfilial = in.id(CODFILIAL);
        r.fantasia = in.text(FANTASIA);
        r.placa = in.text(PLACA);
        r.veiculo = in.text(VEICULO);
        r.codfunc = in.id(CODFUNC);
        r.nome = in.text(NOME);
        r.situacao = in.text(SITUACAO);
        r.datasaida = in.date(DATASAIDA);
        r.kmsaida = in.number(KMSAIDA);
        r.dataentrada = in.date(DATAENTRADA);
        r.kmentrada = in.number(KMENTRADA);
        r.dataadiantamento = in.date(DATAADIANTAMENTO);
        r.valoradiantamento = in.number(VALORADIANTAMENTO);
        r.valorgasto = in.number(VALORGASTO);
        r.dataacerto = in.date(DATAACERTO);
        r.dataacerto1 = in.date(DATAACERTO_1);
        r.totalabastecimento = in.number(TOTALABASTECIMENTO);
        r.totaldespesa = in.number(TOTALDESPESA);
        r.totalgastoviagem = in.number(TOTALGASTOVIAGEM);
        r.rota = in.text(ROTA);
        r.obs = in.text(OBS);
        r.vlfrete = in.number(VLFRETE).value_or(0);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<TripListRow> run(const Database& db, const data::ListStatement& s)
{
    return readList(db.query(s.sql, s.params));
}

} // namespace

data::ListStatement tripListStatement(const TripPeriod& period)
{
    return listing(periodFilter(period));
}

data::ListStatement tripPageStatement(const TripPeriod& period, int first, int count)
{
    Filter f = periodFilter(period);
    f.params.push_back({ ":quantas", count });
    f.params.push_back({ ":pular", first });
    return listing(std::move(f), QString("   ORDER BY %1\n   LIMIT :quantas OFFSET :pular\n").arg(order()));
}

data::ListStatement tripSingleStatement(qint64 idviagem)
{
    return listing({ "   WHERE V.IDVIAGEM = :viagem\n", { { ":viagem", idviagem } } });
}

data::ListStatement tripTotalsStatement(const TripPeriod& period)
{
    Filter f = periodFilter(period);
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
    QSqlQuery q = db.query(s.sql, s.params);
    TripListTotals t;
    if (q.next()) {
        t.rows = q.value(0).toLongLong();
        t.valorgasto = read::number(q.value(1)).value_or(0);
        t.totalabastecimento = read::number(q.value(2)).value_or(0);
        t.totaldespesa = read::number(q.value(3)).value_or(0);
        t.totalgastoviagem = read::number(q.value(4)).value_or(0);
    }
    return t;
}

std::optional<TripAdvance> tripAdvance(const Database& db, qint64 idviagem)
{
    QSqlQuery q = db.query(R"(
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
    const read::Reader in(q);
    if (!q.next())
        return std::nullopt;
    TripAdvance a;
    a.idviagem = in.field("IDVIAGEM").toLongLong();
    a.valoradiantamento = in.number("VALORADIANTAMENTO");
    a.dataadiantamento = in.date("DATAADIANTAMENTO");
    a.obs = in.text("OBS");
    a.vlrestante = in.number("VLRESTANTE");
    a.dataacerto = in.date("DATAACERTO");
    a.vlabastecimento = in.number("VLABASTECIMENTO").value_or(0);
    a.vldespesa = in.number("VLDESPESA").value_or(0);
    a.vltotalgasto = in.number("VLTOTALGASTO").value_or(0);
    return a;
}

std::optional<TripMovement> tripMovement(const Database& db, qint64 idviagem)
{
    QSqlQuery q = db.query(R"(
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
    const read::Reader in(q);
    if (!q.next())
        return std::nullopt;
    TripMovement m;
    m.idmovimentacao = in.field("IDMOVIMENTACAO").toLongLong();
    m.idpotariasaida = in.id("IDPOTARIASAIDA");
    m.kmsaida = in.number("KMSAIDA");
    m.datasaida = in.date("DATASAIDA");
    m.idportariaentrada = in.id("IDPORTARIAENTRADA");
    m.kmentrada = in.number("KMENTRADA");
    m.dataentrada = in.date("DATAENTRADA");
    m.idviagem = in.field("IDVIAGEM").toLongLong();
    m.kmrodado = in.number("KMRODADO").value_or(0);
    m.distancia = in.number("DISTANCIA");
    m.portariasaida = in.text("PORTARIASAIDA");
    m.portariaentrada = in.text("PORTARIAENTRADA");
    return m;
}

TripEditTexts editaviagem(const Database& db, const TripListRow& current)
{
    TripEditTexts t;
    t.edtFilial = current.codfilial ? QString::number(*current.codfilial) : QString();
    t.edtFantasia = current.fantasia;
    t.edtPlaca = current.placa;
    t.edtVeiculo = current.veiculo;
    t.cbSituacao = current.situacao;
    t.cbMotorista = current.nome;
    t.edtRota = current.rota;
    t.edtObserveViagem = current.obs;
    t.edtValorFrete = TFuncoes::retornaBrancoSeZero(moneyEditText(current.vlfrete));

    if (const auto a = tripAdvance(db, current.idviagem)) {
        t.dtAdiantamento = dateEditText(a->dataadiantamento);
        t.edtValorAdiantamento = moneyEditText(a->valoradiantamento);
        t.edtValorGasto = TFuncoes::retornaBrancoSeZero(moneyEditText(a->vltotalgasto));
        t.edtValorRestante = moneyEditText(a->vlrestante);
        t.edtObservacaoAdiantamento = a->obs;
        t.edtDataAcerto = dateEditText(a->dataacerto);
    }

    if (const auto m = tripMovement(db, current.idviagem)) {
        t.dataSaida = dateEditText(m->datasaida);
        t.cbPortariaSaida = m->portariasaida;
        t.cbPortariaEntrada = m->portariaentrada;
        t.edtKmSaida = numberEditText(m->kmsaida);
        t.edtKmEntrada = TFuncoes::retornaBrancoSeZero(numberEditText(m->kmentrada));
        t.dataEntrada = dateEditText(m->dataentrada);
    }

    t.idviagem = current.idviagem;
    return t;
}

QString numberEditText(std::optional<double> value)
{
    if (!value)
        return {};
    const double v = *value == 0 ? 0.0 : *value; // no "-0"
    return QString::number(v, 'g', 15).replace('.', ',');
}

QString moneyEditText(std::optional<double> value)
{
    if (!value)
        return {};
    const double v = *value == 0 ? 0.0 : *value;
    return QString::number(v, 'f', 2).replace('.', ',');
}

QString dateEditText(const QDate& date)
{
    return date.isValid() ? data::formatDate(date) : QString();
}

} // namespace tramonel::trips
