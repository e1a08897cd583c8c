// bench_fines DATABASE.sqlite|postgres://user@host:port/db [--runs N]
//
// The driver lookup of a fine (the trips of a plate covering a day) for the days of the
// fines on file, with its plan; the first page of the fine list (all, one plate over a year,
// one driver); the due list's fines. Prints the median and the slowest of N runs.
#include "BenchTiming.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/QueryModel.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "upkeep/DueList.h"
#include "upkeep/FineStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTextStream>

#include <functional>

using namespace tramonel;

namespace {

using bench::out;

void time(const QString& what, int runs, const std::function<int()>& work)
{
    const bench::Timing t = bench::time(runs, work);
    out() << what << ": " << t.rows << " rows, median " << QString::number(t.wall, 'f', 2) << " ms, slowest "
          << QString::number(t.slowest, 'f', 2) << " ms (" << runs << " runs)\n";
    out().flush();
}

// SQLite's plan; PostgreSQL prepares no EXPLAIN with bound values (see it with psql).
void plan(const data::Database& db, const data::ListStatement& s)
{
    if (db.engine() != data::Engine::Sqlite)
        return;
    QSqlQuery q = db.query("EXPLAIN QUERY PLAN " + s.sql, s.params);
    while (q.next())
        out() << "  plan: " << q.value(3).toString() << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "uso: bench_fines BANCO [--runs N]\n";
        return 2;
    }
    const int runs = std::max(1, args.indexOf("--runs") > 0 ? args.value(args.indexOf("--runs") + 1).toInt() : 10);
    const data::Database db = data::Database::open(
        data::ConnectionSettings::fromArgument(args.at(1), data::ConnectionSettings::defaults()));
    const QDate today = data::toDate(db.scalar("SELECT MAX(data) FROM abastecimento"));
    out() << "as of " << today.toString("dd/MM/yyyy") << ", " << db.scalar("SELECT COUNT(*) FROM multa").toLongLong()
          << " fines, " << db.scalar("SELECT COUNT(*) FROM viagem").toLongLong() << " trips\n";

    // Every 97th fine on file: its plate and day, each looked up once per run.
    const data::Rows fines = data::Rows::fetch(db,
        "SELECT v.placa, m.datainfracao FROM multa m JOIN veiculo v ON v.codveiculo = m.codveiculo"
        " WHERE m.idmulta % 97 = 0 ORDER BY m.idmulta");
    const upkeep::FineStore store(db);
    if (!fines.isEmpty())
        plan(db, upkeep::FineStore::tripsOnStatement(fines.text(0, 0), fines.date(0, 1), today));
    const bench::Timing lookups = bench::time(runs, [&] {
        int found = 0;
        for (int i = 0; i < fines.count(); ++i)
            found += int(store.tripsOn(fines.text(i, 0), fines.date(i, 1), today).size());
        return found;
    });
    const double each = fines.isEmpty() ? 0 : lookups.wall / fines.count();
    out() << "driver lookup: " << fines.count() << " lookups, " << lookups.rows << " trips found, median "
          << QString::number(each, 'f', 3) << " ms each (" << QString::number(lookups.wall, 'f', 1)
          << " ms in all, slowest run " << QString::number(lookups.slowest, 'f', 1) << " ms)\n";

    const auto firstPage = [&](const upkeep::FineFilter& f) {
        data::QueryModel model(db, upkeep::FineStore::listStatement(f));
        model.setPageSize(200);
        model.open();
        return model.rowCount();
    };
    time("fines, first page of all", runs, [&] { return firstPage({}); });
    upkeep::FineFilter plate;
    plate.placa = db.scalar("SELECT placa FROM veiculo ORDER BY codveiculo").toString();
    plate.from = today.addYears(-1);
    plate.until = today;
    time("fines, one plate over a year", runs, [&] { return firstPage(plate); });
    upkeep::FineFilter driver;
    driver.codfuncionario = db.scalar("SELECT MIN(codfuncionario) FROM multa").toLongLong();
    time("fines, one driver", runs, [&] { return firstPage(driver); });
    time("points of every driver", runs, [&] { return int(store.pointsByDriver(today).size()); });
    upkeep::DueFilter due;
    due.today = today;
    due.kind = upkeep::DueKind::Fine;
    time("due list, fines", runs, [&] { return int(upkeep::DueList(db).items(due).size()); });
    return 0;
}
