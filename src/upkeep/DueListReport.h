#pragma once

#include "report/LaidOut.h"
#include "upkeep/DueList.h"

namespace tramonel::upkeep {

// The printed due list: A4, the overdue first and then the near, each under its heading,
// with the filter the list was read with and how many there are of each.
report::LaidOutReport buildDueListReport(const std::vector<DueItem>& items, const DueFilter& filter,
    const QString& filterText, const QDateTime& printedAt = QDateTime::currentDateTime());

} // namespace tramonel::upkeep
