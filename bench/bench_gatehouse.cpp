// bench_gatehouse DATABASE.sqlite|postgres://user@host:port/db [--runs N]
//
// The gatehouse's lists: the vehicles out now (every branch, and one), and the first page
// of a month's movements, the last month of the data. Prints the median and the slowest of
// N runs. It only reads.
#include "BenchTiming.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "trips/GateStore.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace tramonel;
using bench::measure;
using bench::out;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "uso: bench_gatehouse BANCO [--runs N]\n";
        return 2;
    }
    const int runs = bench::runsArgument(args, 10);
    const data::Database db = data::Database::open(
        data::ConnectionSettings::fromArgument(args.at(1), data::ConnectionSettings::defaults()));
    const QDate last = data::toDate(db.scalar("SELECT MAX(datasaida) FROM movimentaportaria"));
    out() << db.scalar("SELECT COUNT(*) FROM movimentaportaria").toLongLong() << " movements, the last on "
          << last.toString("dd/MM/yyyy") << "\n";

    const auto list = [&db](const data::ListStatement& s) {
        data::QueryModel model(db, s);
        model.setPageSize(200);
        model.open();
        return model.rowCount();
    };
    measure("vehicles out, every branch", runs, [&] { return list(trips::GateStore::outStatement(std::nullopt)); });
    const qint64 branch = db.scalar("SELECT MIN(codigo) FROM filial").toLongLong();
    measure("vehicles out, one branch", runs, [&] { return list(trips::GateStore::outStatement(branch)); });
    trips::GateFilter month;
    month.from = QDate(last.year(), last.month(), 1);
    month.until = last;
    measure("movements of the last month, first page", runs,
        [&] { return list(trips::GateStore::movementsStatement(month)); });
    return 0;
}
