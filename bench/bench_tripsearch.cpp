// Trip search timings: each listing as the program makes it (statement run and rows
// built) beside its bare statement (run and stepped through in the engine, no row built).
//
//   bench_tripsearch [DATABASE] [--runs N] [--trips N] [--explain]
//
// DATABASE is a SQLite file or postgres://user:password@host:port/database holding
// trips (tramonel-gendata fills one). Without it (a temporary SQLite file is used), or
// when the database holds no trip, --trips trips (default 5000, a few fuelings and
// expenses each, one trip with 400 of each) are generated first. Prints the median wall
// time of each and the median CPU time of this process (steadier on a busy machine;
// a PostgreSQL server's own work is not in it). --explain prints, on PostgreSQL, the
// plans of the month listing and its footer as EXPLAIN ANALYZE gives them.

#include "BenchTiming.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/SqlValues.h"
#include "schema/Schema.h"
#include "trips/TripSearch.h"
#include "trips/TripStatement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

using namespace tramonel;
using namespace tramonel::bench;
using data::Database;

namespace {

// The statement alone: run, every row stepped through, no field read.
int bare(const Database& db, const data::ListStatement& s)
{
    QSqlQuery q = db.query(s.sql, s.params);
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

void compare(const QString& what, int runs, const std::function<int()>& program, const data::ListStatement& statement,
    const Database& db)
{
    const Timing a = time(runs, program);
    const Timing b = time(runs, [&] { return bare(db, statement); });
    out() << QString("%1  linhas %2  programa %3 ms (cpu %4)  comando puro %5 ms (cpu %6)\n")
                 .arg(what, -38)
                 .arg(a.rows)
                 .arg(a.wall, 0, 'f', 1)
                 .arg(a.cpu, 0, 'f', 1)
                 .arg(b.wall, 0, 'f', 1)
                 .arg(b.cpu, 0, 'f', 1)
          << Qt::flush;
}

void explain(const Database& db, const QString& what, const data::ListStatement& s)
{
    out() << "== " << what << '\n';
    // EXPLAIN cannot be prepared: the benchmark's own values are written in as literals.
    QString sql = s.sql;
    const QSqlDriver* driver = db.handle().driver();
    for (const auto& [name, value] : s.params) {
        const QVariant v = db.bindable(value);
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        sql.replace(QRegularExpression(name + "\\b"), driver->formatValue(field));
    }
    QSqlQuery q = db.query("EXPLAIN (ANALYZE, BUFFERS) " + sql);
    while (q.next())
        out() << q.value(0).toString() << '\n';
    out() << Qt::flush;
}

void generate(const Database& db, int trips)
{
    data::Transaction tx(db);
    db.exec("INSERT INTO filial (codigo, fantasia) VALUES (1, 'MATRIZ'), (2, 'FILIAL SUL'), (3, 'FILIAL NORTE')");
    db.exec("INSERT INTO funcionario (matricula, codfilial, nome) VALUES (1, 1, 'MOTORISTA UM'), "
            "(2, 2, 'MOTORISTA DOIS')");
    db.exec("INSERT INTO veiculo (codveiculo, veiculo, placa) VALUES (1, 'CAVALO 01', 'ABC1D23'), "
            "(2, 'CAVALO 02', 'DEF4G56')");
    db.exec("INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (1, 1, 'PORTARIA')");
    db.exec("INSERT INTO fornecedor (idfornec, fantasia) VALUES (1, 'POSTO')");
    db.exec("INSERT INTO item (iditem, item) VALUES (1, 'PEDAGIO')");
    qint64 idabs = 1;
    qint64 iddespesa = 1;
    for (int t = 1; t <= trips; ++t) {
        const QDate day = QDate(2017, 1, 1).addDays(t * 3650 / trips);
        const int children = t == trips / 2 ? 400 : 2 + t % 7;
        db.exec("INSERT INTO viagem (idviagem, codfilial, placa, codfunc, rota, situacao, vlfrete, comissao) "
                "VALUES (:id, :filial, :placa, :func, 'ROTA', 'FECHADO', 900, 10)",
            { { ":id", t }, { ":filial", 1 + t % 3 }, { ":placa", t % 2 ? "ABC1D23" : "DEF4G56" },
                { ":func", 1 + t % 2 } });
        db.exec("INSERT INTO movimentaportaria (idmovimentacao, idpotariasaida, kmsaida, datasaida, "
                "idportariaentrada, kmentrada, dataentrada, idviagem) VALUES (:id, 1, 1000, :saida, 1, 2500, "
                ":entrada, :viagem)",
            { { ":id", t }, { ":saida", day }, { ":entrada", day.addDays(3) }, { ":viagem", t } });
        db.exec("INSERT INTO adiantamento (idadiantamento, idviagem, valoradiantamento, dataadiantamento) "
                "VALUES (:id, :viagem, 500, :data)",
            { { ":id", t }, { ":viagem", t }, { ":data", day } });
        for (int i = 0; i < children; ++i) {
            db.exec("INSERT INTO abastecimento (idabs, idviagem, codfilial, codveiculo, data, hodometro, "
                    "combustivel, qtde, codfornec, codfunc, pagoadiantamento, valortotal) VALUES (:id, :viagem, "
                    "1, 1, :data, 1000, 1, 40, 1, 1, :pago, 250.5)",
                { { ":id", idabs++ }, { ":viagem", t }, { ":data", day }, { ":pago", i % 2 ? "S" : "N" } });
            db.exec("INSERT INTO despesa (iddespesa, idviagem, data, coditem, qtde, valor, codfornec, "
                    "pagoadiantamento) VALUES (:id, :viagem, :data, 1, 1, 12.5, 1, :pago)",
                { { ":id", iddespesa++ }, { ":viagem", t }, { ":data", day }, { ":pago", i % 2 ? "N" : "S" } });
        }
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto option = [&](const QString& name, int fallback) {
        const auto i = args.indexOf(name);
        if (i < 0 || i + 1 >= args.size())
            return fallback;
        const int v = args.at(i + 1).toInt();
        args.remove(i, 2);
        return v > 0 ? v : fallback;
    };
    const int runs = option("--runs", 15);
    const int trips = option("--trips", 5000);
    const bool plans = args.removeAll("--explain") > 0;

    try {
        QTemporaryDir dir;
        data::ConnectionSettings settings;
        if (!args.isEmpty()) {
            settings = data::ConnectionSettings::fromArgument(args.first(), data::ConnectionSettings::defaults());
        } else {
            settings.engine = data::Engine::Sqlite;
            settings.sqlitePath = dir.filePath("bench.sqlite");
        }
        Database db = Database::open(settings, "bench");
        QElapsedTimer upgrade;
        upgrade.start();
        const schema::MigrationResult migrated = schema::migrate(db);
        if (migrated.from > 0 && migrated.to > migrated.from)
            out() << QString("esquema atualizado da versao %1 para a %2 em %3 s\n")
                         .arg(migrated.from)
                         .arg(migrated.to)
                         .arg(upgrade.elapsed() / 1000.0, 0, 'f', 1)
                  << Qt::flush;
        if (db.scalar("SELECT COUNT(*) FROM VIAGEM").toLongLong() == 0) {
            out() << "gerando " << trips << " viagens...\n" << Qt::flush;
            generate(db, trips);
        }

        // Fresh statistics, as autovacuum gives a settled server: right after a load
        // the planner guesses, and either form may then run far off its usual time.
        if (db.engine() == data::Engine::Postgres)
            db.exec("ANALYZE");

        const qint64 busy = db.scalar("SELECT IDVIAGEM FROM ABASTECIMENTO WHERE IDVIAGEM > 0 GROUP BY IDVIAGEM "
                                      "ORDER BY COUNT(*) DESC, IDVIAGEM LIMIT 1")
                                .toLongLong();
        const QDate last = data::toDate(db.scalar("SELECT MAX(DATASAIDA) FROM MOVIMENTAPORTARIA"));
        if (busy == 0 || !last.isValid()) {
            out() << "O banco não tem viagens com abastecimentos.\n";
            return 1;
        }
        const QDate first(last.year(), last.month(), 1);
        const trips::TripPeriod month { first, first.addMonths(1).addDays(-1), std::nullopt };
        out() << QString("viagens %1, abastecimentos %2, despesas %3; mes %4; viagem %5 com %6 abastecimentos e %7 "
                         "despesas; %8 repeticoes\n")
                     .arg(db.scalar("SELECT COUNT(*) FROM VIAGEM").toLongLong())
                     .arg(db.scalar("SELECT COUNT(*) FROM ABASTECIMENTO").toLongLong())
                     .arg(db.scalar("SELECT COUNT(*) FROM DESPESA").toLongLong())
                     .arg(first.toString("MM/yyyy"))
                     .arg(busy)
                     .arg(db.scalar("SELECT COUNT(*) FROM ABASTECIMENTO WHERE IDVIAGEM = :v", { { ":v", busy } })
                              .toLongLong())
                     .arg(
                         db.scalar("SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :v", { { ":v", busy } }).toLongLong())
                     .arg(runs)
              << Qt::flush;

        const trips::TripPeriod all { data::toDate(db.scalar("SELECT MIN(DATASAIDA) FROM MOVIMENTAPORTARIA")), last,
            std::nullopt };
        constexpr int page = 200;
        if (plans && db.engine() == data::Engine::Postgres) {
            explain(db, "lista de um mes", trips::tripListStatement(month));
            explain(db, "rodape de um mes", trips::tripTotalsStatement(month));
            explain(db, "todo o periodo: primeira pagina", trips::tripPageStatement(all, 0, page));
        }
        compare(
            "lista de um mes, todas as filiais", runs, [&] { return int(trips::listTrips(db, month).size()); },
            trips::tripListStatement(month), db);
        compare(
            "rodape de um mes", runs, [&] { return int(trips::tripListTotals(db, month).rows); },
            trips::tripTotalsStatement(month), db);
        compare(
            "lista de uma viagem", runs, [&] { return int(trips::listTrip(db, busy).size()); },
            trips::tripSingleStatement(busy), db);
        const int longRuns = std::max(1, runs / 3);
        compare(
            "todo o periodo: primeira pagina", longRuns,
            [&] { return int(trips::listTripPage(db, all, 0, page).size()); }, trips::tripPageStatement(all, 0, page),
            db);
        compare(
            "todo o periodo: pagina do meio", longRuns,
            [&] { return int(trips::listTripPage(db, all, 200000, page).size()); },
            trips::tripPageStatement(all, 200000, page), db);
        compare(
            "todo o periodo: rodape", longRuns, [&] { return int(trips::tripListTotals(db, all).rows); },
            trips::tripTotalsStatement(all), db);
        const Timing statement = time(runs, [&] {
            const auto s = trips::loadTripStatement(db, busy);
            return int(s.fuelings.size() + s.expenses.size()) + (s.header ? 1 : 0) + 1 + (s.movement ? 1 : 0)
                + (s.advance ? 1 : 0);
        });
        out() << QString("%1  linhas %2  programa %3 ms (cpu %4)\n")
                     .arg("extrato da viagem", -38)
                     .arg(statement.rows)
                     .arg(statement.wall, 0, 'f', 1)
                     .arg(statement.cpu, 0, 'f', 1);
        db.close();
        return 0;
    } catch (const data::DbError& e) {
        out() << e.text() << '\n';
        return 1;
    }
}
