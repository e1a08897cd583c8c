// Revenue and expenses by vehicle: the program's statement (one pass per table, grouped)
// against the original statement (a correlated subquery per vehicle and figure), on the
// same database, over the last year and over the whole of the data.
//
//   bench_revenue DATABASE [--runs N] [--no-original]
//
// DATABASE is an SQLite file (a copy: the schema is upgraded first) or
// postgres://usuario@servidor:porta/banco. Prints the median of N runs (3 by default) of the
// program's statement and one run of the original, in seconds of wall time.

#include "BenchTiming.h"
#include "data/Database.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "reports/RevenueStore.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

using namespace tramonel;
using namespace tramonel::bench;
using data::Database;

namespace {

double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Median wall time; `cpu` gets the median CPU time of this process (the whole of the
// work on SQLite, the client's share only on PostgreSQL).
double timed(int runs, const std::function<void()>& work, double* cpu = nullptr)
{
    std::vector<double> times, cpus;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c = cpuSeconds();
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e9);
        cpus.push_back(cpuSeconds() - c);
    }
    if (cpu)
        *cpu = median(cpus);
    return median(times);
}

// The original statement, in portable SQL with its dates bound; each date placeholder
// gets a name of its own.
const char* const originalTemplate = R"(
SELECT 'Periodo de: ' || @TXTDE || ' ate ' || @TXTATE AS periodo, vw1.*,
       vw1.totalabs + vw1.totaldespesa + vw1.comissao AS totalgastos,
       vw1.totalfrete - (vw1.totalabs + vw1.totaldespesa + vw1.comissao) AS faturamentoliq
  FROM (
SELECT v.codfilial || ' - ' || (SELECT a.fantasia FROM filial a WHERE a.codigo = v.codfilial) AS filial,
       v.codveiculo || ' - ' || v.veiculo || ' / ' || v.placa || ' / ' || v.cor AS veiculo,
       (SELECT COUNT(vi1.placa) FROM viagem vi1, movimentaportaria mv1
         WHERE vi1.placa = v.placa AND vi1.idviagem = mv1.idviagem
           AND mv1.datasaida >= @DE AND COALESCE(mv1.dataentrada, @HOJE) <= @ATE) AS qtviagem,
       (SELECT SUM(ab1.qtde) FROM abastecimento ab1
         WHERE ab1.codveiculo = v.codveiculo AND ab1.data >= @DE AND ab1.data <= @ATE) AS qtdeabs,
       (SELECT SUM(ab2.valortotal) FROM abastecimento ab2
         WHERE ab2.codveiculo = v.codveiculo AND ab2.data >= @DE AND ab2.data <= @ATE) AS totalabs,
       (SELECT SUM(dp1.valor) FROM viagem vi2, movimentaportaria mv2, despesa dp1
         WHERE vi2.idviagem = mv2.idviagem AND vi2.idviagem = dp1.idviagem AND vi2.placa = v.placa
           AND mv2.datasaida >= @DE AND COALESCE(mv2.dataentrada, @HOJE) <= @ATE) AS totaldespesa,
       (SELECT MAX(ab1.hodometro) - MIN(ab1.hodometro) FROM abastecimento ab1
         WHERE ab1.codveiculo = v.codveiculo AND ab1.hodometro > 0
           AND ab1.data >= @DE AND ab1.data <= @ATE) AS kmrodado,
       ROUND((SELECT MAX(ab1.hodometro) - MIN(ab1.hodometro) FROM abastecimento ab1
               WHERE ab1.codveiculo = v.codveiculo AND ab1.hodometro > 0
                 AND ab1.data >= @DE AND ab1.data <= @ATE) /
             (SELECT SUM(ab1.qtde) FROM abastecimento ab1
               WHERE ab1.codveiculo = v.codveiculo AND ab1.data >= @DE AND ab1.data <= @ATE), 2) AS media_km,
       ROUND((SELECT SUM((vi1.comissao / 100) * vi1.vlfrete) FROM viagem vi1, movimentaportaria mv1
               WHERE vi1.placa = v.placa AND vi1.idviagem = mv1.idviagem
                 AND mv1.datasaida >= @DE AND COALESCE(mv1.dataentrada, @HOJE) <= @ATE), 2) AS comissao,
       (SELECT SUM(vi1.vlfrete) FROM viagem vi1, movimentaportaria mv1
         WHERE vi1.placa = v.placa AND vi1.idviagem = mv1.idviagem
           AND mv1.datasaida >= @DE AND COALESCE(mv1.dataentrada, @HOJE) <= @ATE) AS totalfrete
  FROM veiculo v) vw1 ORDER BY vw1.veiculo
)";

int runOriginal(const Database& db, const reports::RevenuePeriod& p, const QDate& today)
{
    QString sql = QString::fromUtf8(originalTemplate);
    data::Params params;
    const std::pair<QString, QVariant> values[] = { { "@TXTDE", p.de.toString("dd/MM/yyyy") },
        { "@TXTATE", p.ate.toString("dd/MM/yyyy") }, { "@DE", p.de }, { "@ATE", p.ate }, { "@HOJE", today } };
    int n = 0;
    for (const auto& [marker, value] : values) {
        qsizetype at;
        while ((at = sql.indexOf(marker)) >= 0) {
            const QString name = QString(":p%1").arg(++n);
            sql.replace(at, marker.size(), name);
            params.push_back({ name, value });
        }
    }
    return data::Rows::fetch(db, sql, params).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "uso: bench_revenue BANCO [--runs N]\n";
        return 2;
    }
    const int runsAt = int(args.indexOf("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? std::max(1, args.at(runsAt + 1).toInt()) : 3;
    const bool skipOriginal = args.contains("--no-original");
    const auto settings = data::ConnectionSettings::fromArgument(args.at(1), data::ConnectionSettings {});
    const Database db = Database::open(settings);
    schema::migrate(db);
    if (db.engine() == data::Engine::Postgres)
        db.exec("ANALYZE");

    const QDate last = data::toDate(db.scalar("SELECT MAX(datasaida) FROM movimentaportaria"));
    const QDate first = data::toDate(db.scalar("SELECT MIN(datasaida) FROM movimentaportaria"));
    const QDate today = last.addDays(1);
    const std::pair<const char*, reports::RevenuePeriod> periods[]
        = { { "um ano", { last.addYears(-1).addDays(1), last } }, { "todo o periodo", { first, last } } };
    out << QString("%1 %2 veiculos\n")
               .arg(db.engine() == data::Engine::Postgres ? "PostgreSQL" : "SQLite")
               .arg(db.scalar("SELECT COUNT(*) FROM veiculo").toLongLong());
    out << QString("%1 %2 %3 %4 %5\n")
               .arg("periodo", -16)
               .arg("programa (s)", 14)
               .arg("CPU local (s)", 14)
               .arg("original (s)", 14)
               .arg("linhas", 8);
    out.flush();
    for (const auto& [name, period] : periods) {
        size_t rows = 0;
        double cpu = 0;
        const double ours = timed(
            runs, [&] { rows = reports::RevenueStore(db).list(period, today).size(); }, &cpu);
        // Minutes per run: once is enough to compare.
        const double original = skipOriginal ? 0.0 : timed(1, [&] { runOriginal(db, period, today); });
        out << QString("%1 %2 %3 %4 %5\n")
                   .arg(name, -16)
                   .arg(ours, 14, 'f', 3)
                   .arg(cpu, 14, 'f', 3)
                   .arg(original, 14, 'f', 3)
                   .arg(qulonglong(rows), 8);
        out.flush();
    }
    return 0;
}
