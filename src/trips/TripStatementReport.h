#pragma once

#include "report/Layout.h"
#include "trips/TripStatement.h"

namespace tramonel::trips {

// The printed settlement of one trip: heading with the trip, freight, remarks, advance
// and gate movement on every page; the fuelings and the expenses; on the pages after
// the first (on the only page of a short statement), the totals with the balance and
// the driver's signature line.
//
// The definition reads these row sets: pp_Viagem, pp_adiantamento, pp_Mov,
// pp_Abastecimento, pp_Despesa, pp_Totais.
report::Report tripStatementReport();
report::DataSet tripStatementData(const TripStatement& statement);

report::LaidOutReport layOutTripStatement(
    const TripStatement& statement, const QDateTime& printedAt = QDateTime::currentDateTime());

} // namespace tramonel::trips
