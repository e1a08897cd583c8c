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
    if (!q.next())
        return std::nullopt;
    StatementHeader h;
    h.idviagem = read::field(q, "IDVIAGEM").toLongLong();
    h.codfilial = read::id(q, "CODFILIAL");
    h.fantasia = read::text(q, "FANTASIA");
    h.placa = read::text(q, "PLACA");
    h.veiculo = read::text(q, "VEICULO");
    h.nome = read::text(q, "NOME");
    h.rota = read::text(q, "ROTA");
    h.situacao = read::text(q, "SITUACAO");
    h.datasaida = read::date(q, "DATASAIDA");
    h.obs = read::text(q, "OBS");
    h.idviagemformatado = tripNumberText(h.idviagem);
    h.vlfrete = read::number(q, "VLFRETE").value_or(0);
    h.percomisao = read::number(q, "PERCOMISAO");
    h.vlcomisao = read::number(q, "VLCOMISAO");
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
    while (q.next()) {
        StatementFueling r;
        r.idabs = read::field(q, "IDABS").toLongLong();
        r.hodometro = read::number(q, "HODOMETRO");
        r.data = read::date(q, "DATA");
        r.combustival = read::text(q, "COMBUSTIVAL");
        r.qtde = read::number(q, "QTDE");
        r.valortotal = read::number(q, "VALORTOTAL");
        r.fantasia = read::text(q, "FANTASIA");
        r.pagoadiantamento = read::text(q, "PAGOADIANTAMENTO");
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
    while (q.next()) {
        StatementExpense r;
        r.iddespesa = read::field(q, "IDDESPESA").toLongLong();
        r.data = read::date(q, "DATA");
        r.item = read::text(q, "ITEM");
        r.qtde = read::number(q, "QTDE");
        r.valor = read::number(q, "VALOR");
        r.fantasia = read::text(q, "FANTASIA");
        r.pagoadiantamento = read::text(q, "PAGOADIANTAMENTO");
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
    if (!q.next())
        return t;
    t.vlfrete = read::number(q, "VLFRETE").value_or(0);
    t.vlcomissao = read::number(q, "VLCOMISSAO");
    t.vlabastecimento = read::number(q, "VLABASTECIMENTO").value_or(0);
    t.vldespesa = read::number(q, "VLDESPESA").value_or(0);
    t.restoadiantamento = read::number(q, "RESTOADIANTAMENTO").value_or(0);
    t.saldo = read::number(q, "SALDO").value_or(0);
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
