/*
 * Gathers everything one trip's printed statement needs. statementTotals computes the settlement
 * figures in a single SQL query, TripStore supplies the header, fuelings and expenses, and
 * tripMovement and tripAdvance add the gate movement and the cash advance. loadTripStatement then
 * sums the fueled quantity and, with the movement's distance, builds the consumption text.
 * consumptionLine and statementTitle only format text for the report.
 */
#include "trips/TripStatement.h"

#include "data/Rows.h"

#include <cmath>

namespace tramonel::trips {

using data::Database;

// Every subquery wraps its sum in COALESCE, so a trip with no fuelings, expenses or advances
// counts 0 there. Example: freight 5000 at 10% gives commission 500; fuel 800, expenses 400;
// advance 1000 less 200 of expenses and 300 of fuel marked "S" leaves 500; the balance is (5000 −
// 500) − 800 − 400 + 500 = 3800.
StatementTotals statementTotals(const Database& db, qint64 idviagem)
{
    // The percentage is divided by 100.0: SQLite keeps a whole percentage as an integer
    // and would divide it as one.
    // A trip without commission still gets its balance: the missing commission counts
    // as nothing there, while its own figure stays empty.
    const data::Rows in = data::Rows::fetch(db, R"(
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
    // No trip row: every figure stays 0 and the commission stays empty.
    if (in.isEmpty())
        return t;
    // Only the first row is read. The value_or(0) calls back up the COALESCEs, while the
    // commission keeps its null.
    t.vlfrete = in.number(0, "VLFRETE").value_or(0);
    t.vlcomissao = in.number(0, "VLCOMISSAO");
    t.vlabastecimento = in.number(0, "VLABASTECIMENTO").value_or(0);
    t.vldespesa = in.number(0, "VLDESPESA").value_or(0);
    t.restoadiantamento = in.number(0, "RESTOADIANTAMENTO").value_or(0);
    t.saldo = in.number(0, "SALDO").value_or(0);
    return t;
}

TripStatement loadTripStatement(const Database& db, qint64 idviagem)
{
    TripStatement s;
    s.totals = statementTotals(db, idviagem);
    // The store reads from the same database as the other calls.
    const TripStore store(db);
    s.header = store.header(idviagem);
    s.fuelings = store.fuelings(idviagem);
    s.expenses = store.expenses(idviagem);
    s.movement = tripMovement(db, idviagem);
    s.advance = tripAdvance(db, idviagem);
    // Without fuelings consumo stays empty, so the list summary prints nothing.
    if (!s.fuelings.empty()) {
        double quantity = 0;
        // A fueling with no quantity adds nothing to the total.
        for (const FuelingRow& f : s.fuelings)
            quantity += f.qtde.value_or(0);
        // Without a movement row there is no distance, so only the quantity is printed.
        s.consumo = consumptionLine(quantity, s.movement ? s.movement->distancia : std::nullopt);
    }
    return s;
}

QString statementTitle(const QString& idviagemformatado)
{
    return QStringLiteral("Viagem - ") + idviagemformatado;
}

QString consumptionLine(double quantity, std::optional<double> distance)
{
    QString line = QStringLiteral("Quantidade combusítvel: ") + numberEditText(quantity);
    // A zero quantity would divide by zero, so it gets no consumption figure.
    if (quantity != 0 && distance) {
        // Rounds to two decimals. Example: 500 km / 150 = 3.333…, ×100 = 333.33, rounded to 333,
        // /100 = 3.33.
        const double perLitre = std::round(*distance / quantity * 100.0) / 100.0;
        line += QStringLiteral(" Consumo: ") + numberEditText(perLitre) + QStringLiteral("km/l");
    }
    return line;
}

} // namespace tramonel::trips
