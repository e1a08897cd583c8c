// bench_costkm DATABASE.sqlite|postgres://user@host:port/db [--runs N]
//
// The cost-per-km report over the last year of the data: its rows alone, then rows and
// laid-out pages (what the window waits for). Prints the median and the slowest of N runs.
#include "BenchTiming.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/SqlValues.h"
#include "upkeep/CostReport.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace tramonel;
using bench::measure;
using bench::out;

int main(int argc, char** argv)
{
    // Laying out measures text: fonts need a GUI application, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "uso: bench_costkm BANCO [--runs N]\n";
        return 2;
    }
    const int runs = bench::runsArgument(args, 10);
    const data::Database db = data::Database::open(
        data::ConnectionSettings::fromArgument(args.at(1), data::ConnectionSettings::defaults()));
    const QDate today = data::toDate(db.scalar("SELECT MAX(data) FROM abastecimento"));
    const reports::RevenuePeriod year { today.addYears(-1).addDays(1), today };
    out() << "year to " << today.toString("dd/MM/yyyy") << ", "
          << db.scalar("SELECT COUNT(*) FROM veiculo").toLongLong() << " vehicles, "
          << db.scalar("SELECT COUNT(*) FROM manutencao").toLongLong() << " orders, "
          << db.scalar("SELECT COUNT(*) FROM abastecimento").toLongLong() << " fuelings\n";

    measure("cost per km, rows", runs, [&] { return int(upkeep::CostStore(db).list(year, today).size()); });
    measure("cost per km, rows and pages", runs,
        [&] { return int(upkeep::buildCostReport(db, year, today).pages.pageCount()); });
    return 0;
}
