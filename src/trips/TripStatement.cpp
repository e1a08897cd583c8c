#include "trips/TripStatement.h"

#include "trips/TripSearchRead.h"

#include <cmath>

namespace tramonel::trips {

using data::Database;

// Percentages are divided by 100.0: SQLite keeps a whole percentage as an integer and
// would divide it as one.

std::optional<StatementHeader> statementHeader(const Database& db, qint64 idviagem)
{
    // Outer joins: an unregistered vehicle, driver or branch, or a missing movement,
    // must not blank the trip's own figures.
    QSqlQuery q = db.query(R"(
SELECT A.IDVIAGEM,
       A.CODFILIAL,
       F.FANTASIA,
       A.PLACA,
       VE.VEICULO,
       FU.NOME,
       A.ROTA,
       A.SITUACAO,
       M.DATASAIDA,
       A.OBS,
       COALESCE(A.VLFRETE, 0) AS VLFRETE,
       A.COMISSAO AS PERCOMISAO,
       ROUND((A.COMISSAO / 100.0) * COALESCE(A.VLFRETE, 0), 2) AS VLCOMISAO
  FROM VIAGEM A
  LEFT JOIN VEICULO VE ON VE.PLACA = A.PLACA
  LEFT JOIN FUNCIONARIO FU ON FU.MATRICULA = A.CODFUNC
  LEFT JOIN FILIAL F ON F.CODIGO = A.CODFILIAL
  LEFT JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = A.IDVIAGEM
 WHERE A.IDVIAGEM = :viagem
 ORDER BY M.IDMOVIMENTACAO
)",
        { { ":viagem", idviagem } });
    const read::Reader in(q);
    if (!q.next())
        return std::nullopt;
    StatementHeader h;
    h.idviagem = in.field("IDVIAGEM").toLongLong();
    h.codfilial = in.id("CODFILIAL");
    h.fantasia = in.text("FANTASIA");
    h.placa = in.text("PLACA");
    h.veiculo = in.text("VEICULO");
    h.nome = in.text("NOME");
    h.rota = in.text("ROTA");
    h.situacao = in.text("SITUACAO");
    h.datasaida = in.date("DATASAIDA");
    h.obs = in.text("OBS");
    h.idviagemformatado = tripNumberText(h.idviagem);
    h.vlfrete = in.number("VLFRETE").value_or(0);
    h.percomisao = in.number("PERCOMISAO");
    h.vlcomisao = in.number("VLCOMISAO");
    return h;
}

std::vector<StatementFueling> statementFuelings(const Database& db, qint64 idviagem)
{
    // Outer joins keep a fueling of an unregistered fuel or supplier in the list, so the
    // list adds up to the fuel total.
    QSqlQuery q = db.query(R"(
SELECT A.IDABS,
       A.HODOMETRO,
       A.DATA,
       C.COMBUSTIVAL,
       A.QTDE,
       A.VALORTOTAL,
       F.FANTASIA,
       A.PAGOADIANTAMENTO
  FROM ABASTECIMENTO A
  LEFT JOIN COMBUSTIVEL C ON C.CODCOMBUSTIVAL = A.COMBUSTIVEL
  LEFT JOIN FORNECEDOR F ON F.IDFORNEC = A.CODFORNEC
 WHERE A.IDVIAGEM = :viagem
 ORDER BY A.IDABS
)",
        { { ":viagem", idviagem } });
    std::vector<StatementFueling> rows;
    const read::Reader in(q);
    while (q.next()) {
        StatementFueling r;
        r.idabs = in.field("IDABS").toLongLong();
        r.hodometro = in.number("HODOMETRO");
        r.data = in.date("DATA");
        r.combustival = in.text("COMBUSTIVAL");
        r.qtde = in.number("QTDE");
        r.valortotal = in.number("VALORTOTAL");
        r.fantasia = in.text("FANTASIA");
        r.pagoadiantamento = in.text("PAGOADIANTAMENTO");
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<StatementExpense> statementExpenses(const Database& db, qint64 idviagem)
{
    QSqlQuery q = db.query(R"(
SELECT D.IDDESPESA,
       D.DATA,
       I.ITEM,
       D.QTDE,
       D.VALOR,
       F.FANTASIA,
       D.PAGOADIANTAMENTO
  FROM DESPESA D
  LEFT JOIN ITEM I ON I.IDITEM = D.CODITEM
  LEFT JOIN FORNECEDOR F ON F.IDFORNEC = D.CODFORNEC
 WHERE D.IDVIAGEM = :viagem
 ORDER BY D.IDDESPESA
)",
        { { ":viagem", idviagem } });
    std::vector<StatementExpense> rows;
    const read::Reader in(q);
    while (q.next()) {
        StatementExpense r;
        r.iddespesa = in.field("IDDESPESA").toLongLong();
        r.data = in.date("DATA");
        r.item = in.text("ITEM");
        r.qtde = in.number("QTDE");
        r.valor = in.number("VALOR");
        r.fantasia = in.text("FANTASIA");
        r.pagoadiantamento = in.text("PAGOADIANTAMENTO");
        rows.push_back(std::move(r));
    }
    return rows;
}

StatementTotals statementTotals(const Database& db, qint64 idviagem)
{
    // A trip without commission still gets its balance: the missing commission counts
    // as nothing there, while its own figure stays empty.
    QSqlQuery q = db.query(R"(
SELECT VW1.VLFRETE,
       VW1.VLABASTECIMENTO,
       VW1.VLDESPESA,
       VW1.RESTOADIANTAMENTO,
       (VW1.VLFRETE - COALESCE(VW1.VLCOMISSAO, 0)) - VW1.VLABASTECIMENTO - VW1.VLDESPESA
           + VW1.RESTOADIANTAMENTO AS SALDO,
       VW1.VLCOMISSAO
  FROM (SELECT COALESCE(V.VLFRETE, 0) AS VLFRETE,
               (SELECT COALESCE(SUM(A.VALORTOTAL), 0)
                  FROM ABASTECIMENTO A
                 WHERE A.IDVIAGEM = V.IDVIAGEM) AS VLABASTECIMENTO,
               (SELECT COALESCE(SUM(D.VALOR), 0)
                  FROM DESPESA D
                 WHERE D.IDVIAGEM = V.IDVIAGEM) AS VLDESPESA,
               (SELECT COALESCE(SUM(AD.VALORADIANTAMENTO), 0)
                  FROM ADIANTAMENTO AD
                 WHERE AD.IDVIAGEM = V.IDVIAGEM) -
               (SELECT COALESCE(SUM(E.VALOR), 0)
                  FROM DESPESA E
                 WHERE E.IDVIAGEM = V.IDVIAGEM
                   AND E.PAGOADIANTAMENTO = 'S') -
               (SELECT COALESCE(SUM(AB.VALORTOTAL), 0)
                  FROM ABASTECIMENTO AB
                 WHERE AB.IDVIAGEM = V.IDVIAGEM
                   AND AB.PAGOADIANTAMENTO = 'S') AS RESTOADIANTAMENTO,
               (V.COMISSAO / 100.0 * V.VLFRETE) AS VLCOMISSAO
          FROM VIAGEM V
         WHERE V.IDVIAGEM = :viagem) VW1
)",
        { { ":viagem", idviagem } });
    StatementTotals t;
    const read::Reader in(q);
    if (!q.next())
        return t;
    t.vlfrete = in.number("VLFRETE").value_or(0);
    t.vlcomissao = in.number("VLCOMISSAO");
    t.vlabastecimento = in.number("VLABASTECIMENTO").value_or(0);
    t.vldespesa = in.number("VLDESPESA").value_or(0);
    t.restoadiantamento = in.number("RESTOADIANTAMENTO").value_or(0);
    t.saldo = in.number("SALDO").value_or(0);
    return t;
}

TripStatement loadTripStatement(const Database& db, qint64 idviagem)
{
    TripStatement s;
    s.totals = statementTotals(db, idviagem);
    s.header = statementHeader(db, idviagem);
    s.fuelings = statementFuelings(db, idviagem);
    s.expenses = statementExpenses(db, idviagem);
    s.movement = tripMovement(db, idviagem);
    s.advance = tripAdvance(db, idviagem);
    if (!s.fuelings.empty()) {
        double quantity = 0;
        for (const StatementFueling& f : s.fuelings)
            quantity += f.qtde.value_or(0);
        s.consumo = consumptionLine(quantity, s.movement ? s.movement->distancia : std::nullopt);
    }
    return s;
}

QString tripNumberText(qint64 idviagem)
{
    return QString::number(idviagem).rightJustified(8, QLatin1Char('0'));
}

QString statementTitle(const QString& idviagemformatado)
{
    return QStringLiteral("Viagem - ") + idviagemformatado;
}

QString consumptionLine(double quantity, std::optional<double> distance)
{
    QString line = QStringLiteral("Quantidade combusítvel: ") + numberEditText(quantity);
    if (quantity != 0 && distance) {
        const double perLitre = std::round(*distance / quantity * 100.0) / 100.0;
        line += QStringLiteral(" Consumo: ") + numberEditText(perLitre) + QStringLiteral("km/l");
    }
    return line;
}

} // namespace tramonel::trips
