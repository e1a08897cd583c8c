/*
 * Builds the warning line from two queries on the vehicle found by plate: its expired documents of
 * the three types, then its open corrective orders. Each result adds one part, and the parts are
 * joined with " · ". A blank or unknown plate returns an empty string before any query.
 */
#include "upkeep/VehicleWarning.h"

#include "data/BrLocale.h"
#include "data/Rows.h"
#include "fleet/VehicleStore.h"
#include "upkeep/DocumentStore.h"
#include "upkeep/MaintenanceStore.h"

#include <QStringList>

namespace tramonel::upkeep {

QString vehicleWarning(const data::Database& db, const QString& placa, const QDate& today)
{
    if (placa.trimmed().isEmpty())
        return {};
    const auto codveiculo = fleet::VehicleStore(db).idByPlate(placa);
    if (!codveiculo)
        return {};
    QStringList parts;
    // Each document type is crossed with the vehicle and joined to its document through
    // DocumentStore; only due dates before today are kept, so a document due today is not listed.
    const data::Rows documents = data::Rows::fetch(db,
        "SELECT t.tipodocumento, d.datavencimento FROM veiculo v CROSS JOIN tipodocumento t"
            + DocumentStore::latestOfTypeJoin()
            + " WHERE v.codveiculo = :veiculo AND t.tipodocumento IN ('CRLV', 'SEGURO', 'RNTRC-ANTT')"
              " AND d.datavencimento < :hoje ORDER BY t.codtipodocumento",
        { { ":veiculo", *codveiculo }, { ":hoje", today } });
    // Column 0 holds the type name and column 1 the due date, formatted by formatDate, one part
    // per expired type.
    for (int r = 0; r < documents.count(); ++r)
        parts << QString("%1 vencido em %2").arg(documents.text(r, 0), data::formatDate(documents.date(r, 1)));
    const data::Rows orders = data::Rows::fetch(db,
        "SELECT idmanutencao FROM manutencao WHERE codveiculo = :veiculo AND tipo = :tipo AND situacao = :situacao"
        " ORDER BY idmanutencao",
        { { ":veiculo", *codveiculo }, { ":tipo", QString(corrective) }, { ":situacao", QString(orderOpen) } });
    // Each open corrective order adds a part with its id, in id order.
    for (int r = 0; r < orders.count(); ++r)
        parts << QString("OS corretiva %1 aberta").arg(orders.text(r, 0));
    return parts.join(QStringLiteral(" · "));
}

} // namespace tramonel::upkeep
