#pragma once

#include "report/Definition.h"
#include "trips/TripStatement.h"

namespace tramonel::trips {

// Row sets of the statement, by the names its elements read.
namespace statementset {
inline const QString viagem = QStringLiteral("_Viagem");
inline const QString adiantamento = QStringLiteral("_adiantamento");
inline const QString mov = QStringLiteral("_Mov");
inline const QString abastecimento = QStringLiteral("_Abastecimento");
inline const QString despesa = QStringLiteral("_Despesa");
inline const QString totais = QStringLiteral("_Totais");
} // namespace statementset

// The trip statement: Letter portrait; the trip's heading on every page; the fuelings
// and then the expenses; the totals and the driver's signature at the foot of every
// page, the first included, so that a statement of one page is a complete settlement.
// Value elements are named "<row set>.<field>" ("_Viagem.VLCOMISAO", "_Totais.SALDO"), the title
// "Variable1" and the check boxes "CheckBox1" (fuelings) and "CheckBox2" (expenses).
report::Report tripStatementReport();

// The loaded statement as the report's row sets.
report::DataSet tripStatementData(const TripStatement& statement);

} // namespace tramonel::trips
