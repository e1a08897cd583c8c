// Trip registration timings: loading a trip's fueling and expense lists, and saving a
// trip that carries 20 fuelings and 20 expenses.
//
//   bench_trips [DATABASE.sqlite] [--runs N]
//
// Without a file, a database of 2 000 trips with 10 fuelings and 10 expenses each is
// generated in a temporary folder first. Prints the median of each measure.

#include "BenchTiming.h"
#include "data/Database.h"
#include "schema/Schema.h"
#include "trips/TripStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tramonel;
using namespace tramonel::bench;
using data::Database;

namespace {

void addFueling(const Database& db, qint64 idabs, qint64 idviagem, const QDate& day)
{
    db.exec("INSERT INTO abastecimento (idabs, idviagem, codfilial, codveiculo, data, hodometro, combustivel, qtde, "
            "codfornec, codfunc, numdoc, pagoadiantamento, valortotal, idconta, idoperacao) VALUES (:id, :viagem, 1, "
            "1, :data, 1000, 1, 40, 1, 1, 0, 'S', 250.5, 0, 0)",
        { { ":id", idabs }, { ":viagem", idviagem }, { ":data", day } });
}

void generate(const Database& db, int trips, int perTrip)
{
    db.exec("INSERT INTO filial (codigo, fantasia) VALUES (1, 'MATRIZ')");
    db.exec("INSERT INTO funcionario (matricula, codfilial, nome, comisao) VALUES (1, 1, 'MOTORISTA', 10)");
    db.exec("INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (1, 1, 'PORTARIA')");
    db.exec("INSERT INTO item (iditem, item) VALUES (1, 'PEDAGIO')");
    db.exec("INSERT INTO fornecedor (idfornec, fantasia, situacao) VALUES (1, 'POSTO', 'A')");
    data::Transaction tx(db);
    const trips::TripStore store(db);
    trips::TripValues v;
    v.codfilial = 1;
    v.placa = "ABC1D23";
    v.motorista = "MOTORISTA";
    v.situacao = trips::situacaoAberto;
    v.portariaSaida = "PORTARIA";
    v.kmSaida = 1000;
    qint64 idabs = 1;
    for (int t = 1; t <= trips; ++t) {
        v.dataSaida = QDate(2020, 1, 1).addDays(t % 2000);
        store.insert(t, v, trips::AdvanceAction::EmptyRow);
        for (int i = 0; i < perTrip; ++i) {
            addFueling(db, idabs++, t, v.dataSaida);
            store.insertExpense(t, { v.dataSaida, "PEDAGIO", 1, 12.5, "POSTO", i % 2 == 0 });
        }
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 30;
    if (const auto i = args.indexOf("--runs"); i >= 0 && i + 1 < args.size()) {
        runs = args.at(i + 1).toInt();
        args.remove(i, 2);
    }

    QTemporaryDir dir;
    data::ConnectionSettings s;
    s.engine = data::Engine::Sqlite;
    s.sqlitePath = args.isEmpty() ? dir.filePath("bench.sqlite") : args.first();
    const Database db = Database::open(s);
    schema::migrate(db);
    QTextStream out(stdout);
    if (args.isEmpty()) {
        out << "generating 2000 trips with 10 fuelings and 10 expenses each...\n" << Qt::flush;
        generate(db, 2000, 10);
    }

    const qint64 lastTrip = db.scalar("SELECT MAX(idviagem) FROM viagem").toLongLong();
    out << "database: " << s.sqlitePath << ", trips " << lastTrip << ", fuelings "
        << db.scalar("SELECT COUNT(*) FROM abastecimento").toLongLong() << ", expenses "
        << db.scalar("SELECT COUNT(*) FROM despesa").toLongLong() << "\n";

    const trips::TripStore store(db);
    std::vector<double> lists, expenses, insert, update;
    QElapsedTimer timer;
    trips::TripValues v;
    v.codfilial = 1;
    v.placa = "BEN0C11";
    v.motorista = db.scalar("SELECT MIN(nome) FROM funcionario").toString();
    v.situacao = trips::situacaoAberto;
    v.dataSaida = QDate(2026, 1, 5);
    v.kmSaida = 5000;
    v.portariaSaida = db.scalar("SELECT MIN(portaria) FROM portaria").toString();
    v.dataAdiantamento = QDate(2026, 1, 5);
    v.valorAdiantamento = 800;
    const QString item = db.scalar("SELECT MIN(item) FROM item").toString();

    for (int r = 0; r < runs; ++r) {
        const qint64 trip = 1 + QRandomGenerator::global()->bounded(lastTrip);
        timer.start();
        const auto f = store.fuelings(trip);
        const auto e = store.expenses(trip);
        lists.push_back(timer.nsecsElapsed() / 1e6);

        // A new trip: 20 fuelings (as the fueling entry stores them) and 20 expenses
        // stored before the trip itself is saved, then saved, then saved again.
        const qint64 number = store.nextNumber();
        qint64 idabs = db.scalar("SELECT COALESCE(MAX(idabs), 0) FROM abastecimento").toLongLong();
        trips::AddedRows added;
        for (int i = 0; i < 20; ++i) {
            addFueling(db, ++idabs, number, v.dataSaida);
            added.fuelings.push_back(idabs);
        }
        timer.start();
        for (int i = 0; i < 20; ++i)
            added.expenses.push_back(store.insertExpense(number, { v.dataSaida, item, 1, 10.0 + i, {}, false }));
        expenses.push_back(timer.nsecsElapsed() / 1e6 / 20);
        timer.start();
        store.insert(number, v, trips::AdvanceAction::FullRow, added);
        insert.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        store.update(number, v);
        update.push_back(timer.nsecsElapsed() / 1e6);
        Q_UNUSED(f);
        Q_UNUSED(e);
    }
    out << "runs: " << runs << "\n";
    out << "open a trip's fueling and expense lists: median " << median(lists) << " ms\n";
    out << "store one expense: median " << median(expenses) << " ms\n";
    out << "save a new trip with 20 fuelings and 20 expenses: median " << median(insert) << " ms\n";
    out << "save it again (the five updates): median " << median(update) << " ms\n";
    return 0;
}
