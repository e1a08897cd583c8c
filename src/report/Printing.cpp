/*
 * Sends a laid-out report to a QPrinter. setUpPrinter sizes the printer's page from the report's
 * setup and offers every page for selection. printReport then paints the chosen pages one after
 * another with paintPage, scaling millimetres to the printer's dots.
 */
#include "report/Printing.h"

#include "report/Paint.h"

#include <QPainter>
#include <QPrinter>

namespace tramonel::report {

void setUpPrinter(const LaidOutReport& report, QPrinter& printer)
{
    printer.setFullPage(true); // the layout keeps its own margins
    printer.setPageLayout(pageLayout(report.setup));
    printer.setDocName(report.documentName);
    printer.setFromTo(1, report.pageCount());
}

bool printReport(const LaidOutReport& report, QPrinter& printer)
{
    printer.setFullPage(true);
    int first = 1;
    int last = report.pageCount();
    // fromPage is 0 when no range was chosen in the dialog. A range of 2 to 9 on a 5-page report
    // is clamped to pages 2 to 5. A range past the last page leaves first above last, and nothing
    // is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    if (first > last || !painter.begin(&printer))
        return false;
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        paintPage(painter, report.pages.at(page - 1), pixelsPerMm);
    }
    return painter.end();
}

} // namespace tramonel::report
