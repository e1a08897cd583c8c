// bench_upkeep DATABASE.sqlite|postgres://user@host:port/db [--runs N]
//
// The due list of every kind and branch (what the notice after login reads), the fleet's
// odometer alone, and the first page of the workshop orders (all, and one plate over a
// year), as of the last date of the data. Prints the median and the slowest of N runs.
#include "BenchTiming.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/QueryModel.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "fleet/Odometer.h"
#include "upkeep/DueList.h"
#include "upkeep/MaintenanceStore.h"

#include <QCoreApplication>
#include <QTextStream>

#include <functional>

using namespace tramonel;

using bench::measure;
using bench::out;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "uso: bench_upkeep BANCO [--runs N]\n";
        return 2;
    }
    const int runs = bench::runsArgument(args, 10);
    const data::Database db = data::Database::open(
        data::ConnectionSettings::fromArgument(args.at(1), data::ConnectionSettings::defaults()));
    const QDate today = data::toDate(db.scalar("SELECT MAX(data) FROM abastecimento"));
    out() << "as of " << today.toString("dd/MM/yyyy") << ", "
          << db.scalar("SELECT COUNT(*) FROM manutencao").toLongLong() << " orders, "
          << db.scalar("SELECT COUNT(*) FROM planomanutencao").toLongLong() << " plans, "
          << db.scalar("SELECT COUNT(*) FROM documentoveiculo").toLongLong() << " documents\n";

    measure("odometer of the fleet", runs, [&] { return int(fleet::Odometer(db).ofAll(today).size()); });
    upkeep::DueFilter filter;
    filter.today = today;
    measure("due list, every kind", runs, [&] { return int(upkeep::DueList(db).items(filter).size()); });
    const auto firstPage = [&](const upkeep::MaintenanceFilter& f) {
        data::QueryModel model(db, upkeep::MaintenanceStore::listStatement(f));
        model.setPageSize(200);
        model.open();
        return model.rowCount();
    };
    measure("orders, first page of all", runs, [&] { return firstPage({}); });
    upkeep::MaintenanceFilter one;
    one.placa = db.scalar("SELECT placa FROM veiculo ORDER BY codveiculo").toString();
    one.from = today.addYears(-1);
    one.until = today;
    measure("orders, one plate over a year", runs, [&] { return firstPage(one); });
    return 0;
}
