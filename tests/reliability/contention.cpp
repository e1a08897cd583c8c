// Several processes saving new trips and fuelings with their bank transaction at once on
// one database, as a busy office does. Prints what the callers saw and checks that every
// save the callers were told about is stored once, and that nothing else is.
//
//   tramonel-contention [--processes N] [--saves N] [--sqlite]
//
// N processes of each kind (default 4), each making N saves (default 500), on a new
// database of the PostgreSQL server named by TRAMONEL_TEST_PG, or on an SQLite file.
// Exits 0 when no caller saw an error and the database holds exactly what was saved,
// 77 (skipped) when no server is named.
#include "SaveTypes.h"
#include "support/TestDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

using namespace tramonel;
using data::Engine;

namespace {

constexpr int skipped = 77;

QString databaseArgument(const data::ConnectionSettings& s)
{
    if (s.engine == Engine::Sqlite)
        return s.sqlitePath;
    return QString("postgres://%1@%2:%3/%4").arg(s.user, s.host).arg(s.port).arg(s.database);
}

// One worker: opens the database, waits for the start line, saves, and writes one line
// per save: "ok ID" or "erro TEXT".
int worker(const QString& kind, const QString& database, int saves, int seed)
{
    QTextStream out(stdout);
    const data::Database db = data::Database::open(data::ConnectionSettings::fromArgument(database, {}), "worker");
    QTextStream(stdin).readLine();
    for (int i = 0; i < saves; ++i) {
        const int k = seed * 100000 + i + 1;
        try {
            const qint64 id = kind == "viagem" ? reliability::saveNewTrip(db, k) : reliability::saveNewFueling(db, k);
            out << "ok " << id << "\n";
        } catch (const data::DbError& e) {
            out << "erro " << e.text().simplified() << "\n";
        }
    }
    return 0;
}

struct Outcome {
    int errors = 0;
    QStringList firstErrors;
    QList<qint64> ids;
    int freeWarnings = 0;
};

void collect(QProcess& p, Outcome& o)
{
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("ok "))
            o.ids << line.mid(3).toLongLong();
        else {
            ++o.errors;
            if (o.firstErrors.size() < 5)
                o.firstErrors << line;
        }
    }
    o.freeWarnings += QString::fromUtf8(p.readAllStandardError()).count("Unable to free statement");
}

// The identifiers saved, against the identifiers the callers were told.
int compare(QTextStream& out, const char* what, const QList<qint64>& told, const QList<qint64>& stored)
{
    const QSet<qint64> toldSet(told.begin(), told.end());
    const QSet<qint64> storedSet(stored.begin(), stored.end());
    const qsizetype duplicates = told.size() - toldSet.size();
    const qsizetype lost = (toldSet - storedSet).size();
    const qsizetype unannounced = (storedSet - toldSet).size();
    out << QString("  %1: %2 gravados, %3 repetidos, %4 perdidos, %5 gravados sem aviso\n")
               .arg(what)
               .arg(stored.size())
               .arg(duplicates)
               .arg(lost)
               .arg(unannounced);
    return int(duplicates + lost + unannounced);
}

QList<qint64> column(const data::Database& db, const QString& sql)
{
    QList<qint64> out;
    QSqlQuery q = db.query(sql);
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption processes("processes", "Processos de cada tipo.", "N", "4");
    const QCommandLineOption saves("saves", "Gravações por processo.", "N", "500");
    const QCommandLineOption sqlite("sqlite", "Num arquivo SQLite em vez do servidor PostgreSQL.");
    const QCommandLineOption workerKind("worker", "(interno)", "tipo");
    const QCommandLineOption database("database", "(interno)", "banco");
    const QCommandLineOption seed("seed", "(interno)", "N", "0");
    parser.addOptions({ processes, saves, sqlite, workerKind, database, seed });
    parser.process(app);
    if (parser.isSet(workerKind))
        return worker(
            parser.value(workerKind), parser.value(database), parser.value(saves).toInt(), parser.value(seed).toInt());

    QTextStream out(stdout);
    const Engine engine = parser.isSet(sqlite) ? Engine::Sqlite : Engine::Postgres;
    if (engine == Engine::Postgres && qEnvironmentVariableIsEmpty("TRAMONEL_TEST_PG")) {
        out << "TRAMONEL_TEST_PG não definido: sem servidor PostgreSQL, nada a medir.\n";
        return skipped;
    }
    test::TestDatabase t(engine);
    reliability::seedRegistries(t.db());
    const int perKind = parser.value(processes).toInt();
    const int count = parser.value(saves).toInt();

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 2 * perKind; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
            { "--worker", i < perKind ? "viagem" : "abastecimento", "--database", databaseArgument(t.settings()),
                "--saves", QString::number(count), "--seed", QString::number(i + 1) });
        if (!p->waitForStarted()) {
            out << "não foi possível iniciar um processo\n";
            return 1;
        }
        workers.push_back(std::move(p));
    }
    QElapsedTimer clock;
    clock.start();
    // Written at once: QProcess only sends what it buffered while it waits on that process.
    for (auto& p : workers) {
        p->write("\n");
        p->waitForBytesWritten();
    }
    Outcome trips;
    Outcome fuelings;
    for (int i = 0; i < int(workers.size()); ++i) {
        QProcess& p = *workers[i];
        p.waitForFinished(-1);
        collect(p, i < perKind ? trips : fuelings);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            out << "um processo terminou com erro\n";
            return 1;
        }
    }
    const qint64 ms = clock.elapsed();

    out << QString("%1: %2 x %3 viagens e %2 x %3 abastecimentos com transação ao mesmo tempo, %4 s\n")
               .arg(engine == Engine::Sqlite ? "SQLite" : "PostgreSQL")
               .arg(perKind)
               .arg(count)
               .arg(ms / 1000.0, 0, 'f', 1);
    out << QString("  erros vistos: %1 em viagens, %2 em abastecimentos; avisos \"Unable to free statement\": %3\n")
               .arg(trips.errors)
               .arg(fuelings.errors)
               .arg(trips.freeWarnings + fuelings.freeWarnings);
    for (const QString& e : trips.firstErrors + fuelings.firstErrors)
        out << "    " << e << "\n";
    int wrong = compare(out, "viagens", trips.ids, column(t.db(), "SELECT idviagem FROM viagem"));
    wrong += compare(out, "abastecimentos", fuelings.ids, column(t.db(), "SELECT idabs FROM abastecimento"));
    const QStringList problems = reliability::problems(t.db());
    for (const QString& p : problems)
        out << "  " << p << "\n";
    const bool ok = trips.errors == 0 && fuelings.errors == 0 && wrong == 0 && problems.isEmpty()
        && trips.freeWarnings + fuelings.freeWarnings == 0;
    out << (ok ? "OK\n" : "FALHOU\n");
    return ok ? 0 : 1;
}
