// Fueling list timings on a filled database: one branch over a month and over a year,
// as the list opens (the first page on screen) and read to its end, beside the bare
// statement (run and stepped through in the engine, no row built).
//
//   bench_fuelinglist DATABASE [--runs N] [--explain]
//
// DATABASE is a SQLite file or postgres://user:password@host:port/database holding
// fuelings (tramonel-gendata --bench fills one); it is only read. The branch is the one
// with the most fuelings in the last year of the data. Prints the median wall time of
// each and the median CPU time of this process. --explain prints the plans (SQLite's
// EXPLAIN QUERY PLAN, PostgreSQL's EXPLAIN ANALYZE).

#include "BenchTiming.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "fueling/FuelingStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

using namespace tramonel;
using namespace tramonel::bench;
using data::Database;
using fueling::FuelingPeriod;
using fueling::FuelingStore;

namespace {

void report(const QString& what, const Timing& t)
{
    out() << QString("%1  linhas %2  %3 ms (cpu %4)\n")
                 .arg(what, -52)
                 .arg(t.rows, 6)
                 .arg(t.wall, 8, 'f', 1)
                 .arg(t.cpu, 0, 'f', 1)
          << Qt::flush;
}

// As the screen opens it: the first page, then (whole) every row read.
int openList(const Database& db, const FuelingPeriod& p, bool whole)
{
    data::QueryModel model(db);
    model.setPageSize(200);
    model.open(FuelingStore::listStatement(p));
    if (whole)
        model.fetchAll();
    return model.rowCount();
}

int bare(const Database& db, const FuelingPeriod& p)
{
    const data::ListStatement l = FuelingStore::listStatement(p);
    QSqlQuery q = db.query(l.sql, l.params);
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

void explain(const Database& db, const QString& what, const FuelingPeriod& p)
{
    out() << "== " << what << '\n';
    const data::ListStatement l = FuelingStore::listStatement(p);
    // EXPLAIN cannot be prepared everywhere: the values are written in as literals.
    QString sql = l.sql;
    const QSqlDriver* driver = db.handle().driver();
    for (const auto& [name, value] : l.params) {
        const QVariant v = db.bindable(value);
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        sql.replace(QRegularExpression(name + "\\b"), driver->formatValue(field));
    }
    const bool pg = db.engine() == data::Engine::Postgres;
    QSqlQuery q = db.query((pg ? "EXPLAIN (ANALYZE, BUFFERS) " : "EXPLAIN QUERY PLAN ") + sql);
    while (q.next())
        out() << (pg ? q.value(0).toString() : q.value(3).toString()) << '\n';
    out() << Qt::flush;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 9;
    if (const auto i = args.indexOf("--runs"); i >= 0 && i + 1 < args.size()) {
        runs = std::max(1, args.at(i + 1).toInt());
        args.remove(i, 2);
    }
    const bool plans = args.removeAll("--explain") > 0;
    if (args.isEmpty()) {
        QTextStream(stderr) << "uso: bench_fuelinglist BANCO [--runs N] [--explain]\n";
        return 2;
    }
    try {
        const data::ConnectionSettings settings
            = data::ConnectionSettings::fromArgument(args.first(), data::ConnectionSettings::defaults());
        const Database db = Database::open(settings, "bench");
        const QDate last = data::toDate(db.scalar("SELECT MAX(data) FROM abastecimento"));
        if (!last.isValid()) {
            out() << "O banco não tem abastecimentos.\n";
            return 1;
        }
        const QDate month(last.year(), last.month(), 1);
        const QDate year = month.addMonths(-11);
        const qint64 branch = db.scalar("SELECT codfilial FROM abastecimento WHERE data >= :de GROUP BY codfilial"
                                        " ORDER BY COUNT(*) DESC, codfilial LIMIT 1",
                                    { { ":de", year } })
                                  .toLongLong();
        const FuelingPeriod monthOfBranch { month, last, branch };
        const FuelingPeriod yearOfBranch { year, last, branch };
        const FuelingPeriod monthOfAll { month, last, std::nullopt };
        out() << QString("abastecimentos %1, veiculos %2; filial %3; mes %4; ano %5 a %6; %7 repeticoes\n")
                     .arg(db.scalar("SELECT COUNT(*) FROM abastecimento").toLongLong())
                     .arg(db.scalar("SELECT COUNT(*) FROM veiculo").toLongLong())
                     .arg(branch)
                     .arg(month.toString("MM/yyyy"))
                     .arg(year.toString("MM/yyyy"), last.toString("MM/yyyy"))
                     .arg(runs)
              << Qt::flush;
        if (plans) {
            explain(db, "um mes de uma filial", monthOfBranch);
            explain(db, "um ano de uma filial", yearOfBranch);
        }
        const std::pair<QString, FuelingPeriod> cases[] = { { "um mes de uma filial", monthOfBranch },
            { "um ano de uma filial", yearOfBranch }, { "um mes, todas as filiais", monthOfAll } };
        for (const auto& [what, p] : cases) {
            report(what + ": primeira pagina na tela", time(runs, [&] { return openList(db, p, false); }));
            report(what + ": periodo inteiro", time(runs, [&] { return openList(db, p, true); }));
            report(what + ": comando puro", time(runs, [&] { return bare(db, p); }));
        }
    } catch (const data::DbError& e) {
        QTextStream(stderr) << e.text() << '\n';
        return 1;
    }
    return 0;
}
