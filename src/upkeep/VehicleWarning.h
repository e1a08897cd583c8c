#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>

namespace tramonel::upkeep {

// One line for whoever sends a vehicle out: its expired CRLV, insurance or RNTRC (each
// type's latest document) and its open corrective orders, e.g. "CRLV vencido em
// 10/05/2026 · OS corretiva 12 aberta". Empty when there is nothing to say or no such
// plate.
QString vehicleWarning(const data::Database& db, const QString& placa, const QDate& today = QDate::currentDate());

} // namespace tramonel::upkeep
