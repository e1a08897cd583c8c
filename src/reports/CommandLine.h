#pragma once

#include "data/ConnectionSettings.h"

#include <QDate>
#include <QStringList>

class QTextStream;

// Reports written to a file from the command line, without a display, so that an
// office can schedule them:
//   tramonel --relatorio faturamento --de 01/03/2026 --ate 31/03/2026 --pdf marco.pdf
namespace tramonel::reports {

// Whether the program's arguments ask for a report.
bool isReportCommand(int argc, char** argv);

// Makes the application object (no display needed) and runs the command; the exit code.
int runReportCommand(int argc, char** argv);

// The command over an existing application object: arguments as given (program name
// first), the settings that --database overrides, "today" for trips still out.
// 0 when written, 1 when the report failed, 2 when the command is wrong.
int reportCommand(const QStringList& arguments, const data::ConnectionSettings& settings, QTextStream& out,
    QTextStream& err, const QDate& today = QDate::currentDate());

// Names of the reports, in the order the help lists them.
QStringList reportNames();

} // namespace tramonel::reports
