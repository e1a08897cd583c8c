// tramonel-gendata: fills a database with the demonstration or benchmark data set.
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

using namespace tramonel;

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

int positive(const QCommandLineParser& p, const QString& name, int fallback)
{
    if (!p.isSet(name))
        return fallback;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < 1)
        throw data::DbError(QString("--%1 espera um número inteiro maior que zero: %2").arg(name, p.value(name)));
    return v;
}

void printCounts(const data::Database& db)
{
    static const char* const tables[]
        = { "filial", "portaria", "funcionario", "habilitacao", "fornecedor", "item", "modelo", "veiculo", "banco",
              "conta", "viagem", "movimentaportaria", "adiantamento", "despesa", "abastecimento", "transacoes" };
    QTextStream out(stdout);
    for (const char* t : tables)
        out << QString("%1 %2\n").arg(t, -18).arg(db.scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toLongLong());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tramonel");
    QCommandLineParser parser;
    parser.setApplicationDescription("Gera os dados de demonstração ou de desempenho do Tramonel.");
    parser.addHelpOption();
    parser.addOptions({
        { "database", "Arquivo SQLite ou postgres://usuario:senha@servidor:porta/banco.", "destino" },
        { "vehicles", "Número de veículos (padrão 12).", "n" },
        { "months", "Número de meses de viagens (padrão 6).", "n" },
        { "seed", "Semente dos números aleatórios.", "n" },
        { "bench", "O maior conjunto documentado: 1000 veículos em 120 meses." },
    });
    parser.process(app);
    if (!parser.isSet("database")) {
        err() << "Informe --database." << Qt::endl;
        parser.showHelp(2);
    }

    try {
        schema::DemoOptions opt;
        if (parser.isSet("bench")) {
            opt.vehicles = 1000;
            opt.months = 120;
        }
        opt.vehicles = positive(parser, "vehicles", opt.vehicles);
        opt.months = positive(parser, "months", opt.months);
        if (parser.isSet("seed")) {
            bool ok = false;
            opt.seed = parser.value("seed").toUInt(&ok);
            if (!ok)
                throw data::DbError("--seed espera um número inteiro sem sinal: " + parser.value("seed"));
        }

        const auto settings
            = data::ConnectionSettings::fromArgument(parser.value("database"), data::ConnectionSettings::defaults());
        data::Database db = data::Database::open(settings, "gendata");
        QElapsedTimer timer;
        timer.start();
        schema::migrate(db);
        schema::generateDemoData(db, opt, [](int percent) {
            if (percent % 10 == 0)
                err() << percent << "%\n" << Qt::flush;
        });
        // A server plans from statistics that a bulk load leaves stale until autovacuum
        // comes round; a firm's database has them, so the benchmarks start with them too.
        if (db.engine() == data::Engine::Postgres)
            db.exec("ANALYZE");
        const qint64 ms = timer.elapsed();
        printCounts(db);
        QTextStream(stdout) << QString("tempo %1 s\n").arg(ms / 1000.0, 0, 'f', 1);
        db.close();
        return 0;
    } catch (const data::DbError& e) {
        err() << e.text() << Qt::endl;
        return 1;
    }
}
