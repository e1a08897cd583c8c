#pragma once

#include "trips/TripStore.h"

namespace tramonel::trips {

// The settlement figures at the foot of the statement.
struct StatementTotals {
    double vlfrete = 0;
    std::optional<double> vlcomissao; // not rounded; null without percentage or freight
    double vlabastecimento = 0; // every fueling
    double vldespesa = 0; // every expense
    double restoadiantamento = 0; // advances − items marked "S"
    double saldo = 0; // (freight − commission) − fuel − expenses + change of the advance
};

struct TripStatement {
    std::optional<TripHeader> header; // nothing when the trip does not exist
    std::optional<TripAdvance> advance;
    std::optional<TripMovement> movement;
    std::vector<FuelingRow> fuelings; // by fueling number
    QString consumo; // same text under the fuelings; empty without fuelings
    std::vector<ExpenseRow> expenses; // by expense number
    StatementTotals totals;
};

// Reads everything the statement of one trip prints.
TripStatement loadTripStatement(const data::Database& db, qint64 idviagem);

StatementTotals statementTotals(const data::Database& db, qint64 idviagem);

// "Viagem - 00000042"
QString statementTitle(const QString& idviagemformatado);

// "Quantidade combusítvel: 150 Consumo: 3,33km/l". Without a distance or with nothing
// fueled there is no consumption figure, only the quantity.
QString consumptionLine(double quantity, std::optional<double> distance);

} // namespace tramonel::trips
