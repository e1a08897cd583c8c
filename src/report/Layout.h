#pragma once

#include "report/LaidOut.h"

namespace tramonel::report {

// Lays the report out in two passes: the first counts the pages, the second prints
// with the page count known ("1 de 2"). Pure work on values: a worker thread may run it.
// A band that does not fit in what is left of a page moves to the next one; a group kept
// together that would be split starts a new page when it fits on one.
LaidOutReport layOut(
    const Report& report, const DataSet& data, const QDateTime& printedAt = QDateTime::currentDateTime());

} // namespace tramonel::report
