#pragma once

#include "report/LaidOut.h"

class QPrinter;

namespace tramonel::report {

// Prepares a printer for the report's sheet, all pages selectable.
void setUpPrinter(const LaidOutReport& report, QPrinter& printer);

// Prints the pages the printer asks for (all, or the range chosen in its dialog).
bool printReport(const LaidOutReport& report, QPrinter& printer);

} // namespace tramonel::report
