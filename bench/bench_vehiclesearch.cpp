// Vehicle search timings: the listing as the search screen opens it (first page, then
// every row), one branch's vehicles, opening one vehicle for editing with its lists, and
// the check that keeps a vehicle with trips or fuelings from being deleted.
//
//   bench_vehiclesearch [DATABASE] [--runs N]
//
// DATABASE (default /work/benchdata/bench.sqlite) is a SQLite file opened read-only. The
// vehicle registry tables are copied into a temporary database, where the program's own
// listing runs; the in-use check runs on DATABASE itself, against its trips and fuelings.
// Prints the median wall time of each.

#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/QueryModel.h"
#include "data/Rows.h"
#include "fleet/VehicleStore.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace tramonel;
using data::Database;

namespace {

QTextStream& out()
{
    // One static stream, so every report shares a single stdout writer; time() flushes it after
    // each line.
    static QTextStream s(stdout);
    return s;
}

// Takes the vector by value so sorting leaves the caller's copy alone: {3,1,2} gives 2, and
// {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each run is timed in nanoseconds and stored as milliseconds. The row count printed is from the
// last run, and the label is left-aligned in 46 columns.
void time(const QString& what, int runs, const std::function<int()>& work)
{
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        rows = work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    out() << QString("%1: %2 ms (median of %3), %4\n").arg(what, -46).arg(median(ms), 0, 'f', 2).arg(runs).arg(rows);
    out().flush();
}

// Values bind by position to the ? placeholders in order. Any prepare or exec failure ends the
// program through qFatal with the SQL and the driver's message, so callers never get a failed
// query.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}

// Copies a registry table row by row, values bound, over the seeded rows.
void copyTable(const QSqlDatabase& from, const Database& to, const QString& table)
{
    to.exec("DELETE FROM " + table);
    QSqlQuery q = run(from, "SELECT * FROM " + table);
    QStringList columns;
    for (int i = 0; i < q.record().count(); ++i)
        columns << q.record().fieldName(i);
    // Each column becomes a named placeholder: columns a and b give "INSERT INTO t (a, b) VALUES
    // (:a, :b)".
    const QString insert
        = QString("INSERT INTO %1 (%2) VALUES (:%3)").arg(table, columns.join(", "), columns.join(", :"));
    // Every insert goes into one transaction, committed after the last row.
    data::Transaction tx(to);
    while (q.next()) {
        data::Params params;
        for (int i = 0; i < columns.size(); ++i)
            params.push_back({ ":" + columns.at(i), q.value(i) });
        to.exec(insert, params);
    }
    tx.commit();
}

qint64 first(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = run(db, sql);
    // Gives 0 when the query returns no row.
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 20;
    // "--runs N" may appear anywhere. It is removed so that the first remaining argument is the
    // database. A zero, negative or non-numeric N becomes 1, so median() never gets an empty
    // vector.
    if (const qsizetype i = args.indexOf("--runs"); i >= 0 && i + 1 < args.size()) {
        runs = std::max(1, args.at(i + 1).toInt());
        args.remove(i, 2);
    }
    const QString source = args.isEmpty() ? QString("/work/benchdata/bench.sqlite") : args.first();

    QSqlDatabase src = QSqlDatabase::addDatabase("QSQLITE", "source");
    src.setDatabaseName(source);
    // Read-only, and waits up to 10 seconds on a locked file.
    src.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000");
    if (!src.open())
        qFatal("%s: %s", qPrintable(source), qPrintable(src.lastError().text()));

    try {
        // The folder and vehicles.sqlite in it are deleted when dir goes out of scope at the end
        // of the try block.
        QTemporaryDir dir;
        data::ConnectionSettings settings;
        settings.engine = data::Engine::Sqlite;
        settings.sqlitePath = dir.filePath("vehicles.sqlite");
        const Database db = Database::open(settings, "bench");
        // The schema is created first, so the tables exist for copyTable's DELETE and INSERT.
        schema::migrate(db);
        for (const char* table : { "filial", "veiculo", "modelo", "grupodeveiculo", "centrodecusto", "medida",
                 "combustivel", "tipoproprietario", "tipoveiculo" })
            copyTable(src, db, table);
        const fleet::VehicleStore store(db);
        out() << "vehicles: " << db.scalar("SELECT COUNT(*) FROM veiculo").toLongLong()
              << ", trips in source: " << first(src, "SELECT COUNT(*) FROM viagem") << "\n";

        // Opens the listing with 200-row pages and counts without fetching further; the next block
        // adds fetchAll to read every row through the same model.
        time("search, first page on screen (200 rows)", runs, [&] {
            data::QueryModel model(db);
            model.setPageSize(200);
            model.open(fleet::VehicleStore::listStatement(std::nullopt));
            return model.rowCount();
        });
        time("search, every vehicle read", runs, [&] {
            data::QueryModel model(db);
            model.setPageSize(200);
            model.open(fleet::VehicleStore::listStatement(std::nullopt));
            model.fetchAll();
            return model.rowCount();
        });
        time("search, every vehicle in one read", runs, [&] { return store.list(std::nullopt).count(); });
        // The branch with the most vehicles, taken from the first row of the grouped result.
        const qint64 branch
            = db.scalar("SELECT codfilial FROM veiculo GROUP BY codfilial ORDER BY COUNT(*) DESC").toLongLong();
        time(QString("search, branch %1").arg(branch), runs, [&] { return store.list(branch).count(); });
        // The vehicle with the most trips in the source, matched by plate; 0 when no trip matches.
        const qint64 vehicle = first(src,
            "SELECT v.codveiculo FROM veiculo v JOIN viagem t ON t.placa = v.placa GROUP BY v.codveiculo"
            " ORDER BY COUNT(*) DESC LIMIT 1");
        time("open a vehicle for editing, lists included", runs, [&] {
            const auto v = store.get(vehicle);
            // The count is the number of branches in the lists plus 1 when the vehicle was found.
            return int(store.lists().filiais.size()) + (v ? 1 : 0);
        });

        // The store's in-use check, on the full data.
        const QVariantList id { vehicle };
        time(QString("in-use check of vehicle %1, trips").arg(vehicle), runs, [&] {
            QSqlQuery q = run(
                src, "SELECT COUNT(*) FROM viagem WHERE placa = (SELECT placa FROM veiculo WHERE codveiculo = ?)", id);
            return q.next() ? q.value(0).toInt() : 0;
        });
        time(QString("in-use check of vehicle %1, fuelings").arg(vehicle), runs, [&] {
            QSqlQuery q = run(src, "SELECT COUNT(*) FROM abastecimento WHERE codveiculo = ?", id);
            return q.next() ? q.value(0).toInt() : 0;
        });
    } catch (const data::DbError& e) {
        // A DbError from any step above ends the program with its text.
        qFatal("%s", qPrintable(e.text()));
    }
    return 0;
}
