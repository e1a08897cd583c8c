#include "TripSearchJoined.h"

#include <QSqlQuery>

namespace tramonel::bench {

using data::Database;
using data::Params;

namespace {

const char* const joinedSelect = R"(
SELECT V.IDVIAGEM,
       V.CODFILIAL,
       F.FANTASIA,
       V.PLACA,
       VI.VEICULO,
       V.CODFUNC,
       FU.NOME,
       V.SITUACAO,
       M.DATASAIDA,
       M.KMSAIDA,
       M.DATAENTRADA,
       M.KMENTRADA,
       A.DATAADIANTAMENTO,
       A.VALORADIANTAMENTO,
       A.VALORGASTO,
       A.DATAACERTO,
       A.DATAACERTO AS DATAACERTO_1,
      (SELECT SUM(AB.VALORTOTAL) FROM ABASTECIMENTO AB WHERE AB.IDVIAGEM = V.IDVIAGEM) AS TOTALABASTECIMENTO,
      (SELECT SUM(DE.VALOR) FROM DESPESA DE WHERE DE.IDVIAGEM = V.IDVIAGEM) AS TOTALDESPESA,
      (SELECT SUM(AB.VALORTOTAL) FROM ABASTECIMENTO AB WHERE AB.IDVIAGEM = V.IDVIAGEM)
        + (SELECT SUM(DE.VALOR) FROM DESPESA DE WHERE DE.IDVIAGEM = V.IDVIAGEM) AS TOTALGASTOVIAGEM,
       V.ROTA,
       V.OBS,
       COALESCE(V.VLFRETE, 0) AS VLFRETE
  FROM VIAGEM V
  LEFT JOIN ADIANTAMENTO A ON A.IDVIAGEM = V.IDVIAGEM
  LEFT JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM
  LEFT JOIN FILIAL F ON F.CODIGO = V.CODFILIAL
  LEFT JOIN ABASTECIMENTO B ON B.IDVIAGEM = V.IDVIAGEM
  LEFT JOIN DESPESA D ON D.IDVIAGEM = V.IDVIAGEM
  LEFT JOIN FUNCIONARIO FU ON FU.MATRICULA = V.CODFUNC
  LEFT JOIN VEICULO VI ON VI.PLACA = V.PLACA
)";

const char* const joinedGroup = R"(
GROUP BY V.IDVIAGEM,
         V.CODFILIAL,
         F.FANTASIA,
         V.PLACA,
         VI.VEICULO,
         V.CODFUNC,
         V.SITUACAO,
         M.DATASAIDA,
         M.KMSAIDA,
         M.DATAENTRADA,
         M.KMENTRADA,
         A.DATAADIANTAMENTO,
         A.VALORADIANTAMENTO,
         A.VALORGASTO,
         A.DATAACERTO,
         FU.NOME,
         V.ROTA,
         V.VLFRETE,
         V.OBS
)";

int countRows(QSqlQuery q)
{
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

} // namespace

int joinedListing(const Database& db, const trips::TripPeriod& period)
{
    QString where = " WHERE M.DATASAIDA >= :de\n   AND M.DATASAIDA < :depoisdoultimo\n";
    Params params { { ":de", period.from }, { ":depoisdoultimo", period.to.addDays(1) } };
    if (period.codfilial) {
        where += "   AND V.CODFILIAL = :filial\n";
        params.push_back({ ":filial", *period.codfilial });
    }
    return countRows(db.query(joinedSelect + where + joinedGroup, params));
}

int joinedSingleTrip(const Database& db, qint64 idviagem)
{
    return countRows(
        db.query(joinedSelect + QString(" WHERE V.IDVIAGEM = :viagem\n") + joinedGroup, { { ":viagem", idviagem } }));
}

int joinedStatement(const Database& db, qint64 idviagem)
{
    const auto v = [&](const char* name) { return std::pair<QString, QVariant>(name, idviagem); };
    int rows = 0;
    rows += countRows(db.query(R"(
SELECT VW1.VLFRETE, VW1.VLABASTECIMENTO, VW1.VLDESPESA, VW1.RESTOADIANTAMENTO,
       ((VW1.VLFRETE - VW1.VLCOMISSAO) - VW1.VLABASTECIMENTO - VW1.VLDESPESA + VW1.RESTOADIANTAMENTO) AS SALDO,
       VW1.VLCOMISSAO
  FROM (SELECT COALESCE(V.VLFRETE, 0) AS VLFRETE,
               (SELECT COALESCE(SUM(A.VALORTOTAL), 0) FROM ABASTECIMENTO A WHERE A.IDVIAGEM = V.IDVIAGEM) AS VLABASTECIMENTO,
               (SELECT COALESCE(SUM(D.VALOR), 0) FROM DESPESA D WHERE D.IDVIAGEM = V.IDVIAGEM) AS VLDESPESA,
               (SELECT COALESCE(SUM(AD.VALORADIANTAMENTO), 0) FROM ADIANTAMENTO AD WHERE AD.IDVIAGEM = V.IDVIAGEM)
             - (SELECT COALESCE(SUM(A.VALOR), 0) FROM DESPESA A WHERE A.IDVIAGEM = V.IDVIAGEM AND A.PAGOADIANTAMENTO = 'S')
             - (SELECT COALESCE(SUM(AB.VALORTOTAL), 0) FROM ABASTECIMENTO AB
                 WHERE AB.IDVIAGEM = V.IDVIAGEM AND AB.PAGOADIANTAMENTO = 'S') AS RESTOADIANTAMENTO,
               (V.COMISSAO / 100.0 * V.VLFRETE) AS VLCOMISSAO
          FROM VIAGEM V
         WHERE V.IDVIAGEM = :viagem) VW1
)",
        { v(":viagem") }));
    rows += countRows(db.query(R"(
SELECT a.idviagem, a.codfilial, f.fantasia, a.placa, v.veiculo, fu.nome, a.rota, a.situacao, m.datasaida, a.obs,
       COALESCE(a.VLFRETE, 0) AS VLFRETE, a.comissao AS percomisao,
       ROUND((a.comissao / 100.0) * COALESCE(a.VLFRETE, 0), 2) AS vlcomisao
  FROM viagem a, veiculo v, funcionario fu, filial f, movimentaportaria m
 WHERE a.idviagem = :viagem
   AND a.placa = v.placa
   AND a.codfunc = fu.matricula
   AND a.codfilial = f.codigo
   AND a.idviagem = m.idviagem
   AND a.idviagem = :viagem2
)",
        { v(":viagem"), v(":viagem2") }));
    // The consumption line and the fuel total recomputed on every fueling line.
    rows += countRows(db.query(R"(
SELECT A.IDVIAGEM, A.HODOMETRO, A.DATA, C.COMBUSTIVAL, A.QTDE, A.VALORTOTAL, F.FANTASIA,
       (SELECT 'Quantidade combusítvel: ' || SUM(A2.QTDE) || ' Consumo: '
               || ROUND((P.KMENTRADA - P.KMSAIDA) / SUM(A2.QTDE), 2) || 'km/l'
          FROM MOVIMENTAPORTARIA P, ABASTECIMENTO A2
         WHERE P.IDVIAGEM = :viagem
           AND P.IDVIAGEM = A2.IDVIAGEM
         GROUP BY (P.KMENTRADA - P.KMSAIDA)) AS CONSUMO,
       (SELECT SUM(E.VALORTOTAL) FROM ABASTECIMENTO E WHERE E.IDVIAGEM = A.IDVIAGEM) AS TOTAL,
       A.PAGOADIANTAMENTO
  FROM ABASTECIMENTO A, COMBUSTIVEL C, FORNECEDOR F
 WHERE A.COMBUSTIVEL = C.CODCOMBUSTIVAL
   AND A.CODFORNEC = F.IDFORNEC
   AND A.IDVIAGEM = :viagem2
)",
        { v(":viagem"), v(":viagem2") }));
    // The expense total and the trip's net figure recomputed on every expense line.
    rows += countRows(db.query(R"(
SELECT D.DATA, I.ITEM, D.QTDE, D.VALOR, F.FANTASIA,
       (SELECT SUM(A.VALOR) FROM DESPESA A WHERE A.IDVIAGEM = D.IDVIAGEM) AS TOTAL,
       (SELECT (A.VLFRETE)
             - (SELECT SUM(B.VALORTOTAL) FROM ABASTECIMENTO B WHERE B.IDVIAGEM = A.IDVIAGEM)
             - (SELECT SUM(D2.VALOR) FROM DESPESA D2 WHERE D2.IDVIAGEM = A.IDVIAGEM)
             + ((SELECT R.VALORADIANTAMENTO FROM ADIANTAMENTO R WHERE R.IDVIAGEM = A.IDVIAGEM)
                - ((SELECT SUM(B.VALORTOTAL) FROM ABASTECIMENTO B
                     WHERE B.IDVIAGEM = A.IDVIAGEM AND B.PAGOADIANTAMENTO = 'S')
                   + (SELECT SUM(D2.VALOR) FROM DESPESA D2 WHERE D2.IDVIAGEM = A.IDVIAGEM AND D2.PAGOADIANTAMENTO = 'S')))
          FROM VIAGEM A
         WHERE A.IDVIAGEM = D.IDVIAGEM) AS VLLIQUIDO,
       D.PAGOADIANTAMENTO
  FROM DESPESA D
  JOIN ITEM I ON D.CODITEM = I.IDITEM
  LEFT JOIN FORNECEDOR F ON D.CODFORNEC = F.IDFORNEC
 WHERE D.IDVIAGEM = :viagem
)",
        { v(":viagem") }));
    rows += countRows(db.query(R"(
SELECT P.*, P1.PORTARIA AS PORTARIASAIDA, P2.PORTARIA AS PORTARIAENTRADA, (P.KMENTRADA - P.KMSAIDA) AS DISTANCIA
  FROM MOVIMENTAPORTARIA P
  LEFT JOIN PORTARIA P1 ON P.IDPOTARIASAIDA = P1.CODIGOPORTARIA
  LEFT JOIN PORTARIA P2 ON P.IDPORTARIAENTRADA = P2.CODIGOPORTARIA
 WHERE P.IDVIAGEM = :viagem
)",
        { v(":viagem") }));
    rows += trips::tripAdvance(db, idviagem) ? 1 : 0;
    return rows;
}

} // namespace tramonel::bench
