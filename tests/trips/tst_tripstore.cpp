/*
 * Exercises the trip store against a freshly built test database, mostly once per supported
 * engine, by seeding the registry of plates, drivers, gates and items and then reading single
 * columns back. Each test builds its own TestDatabase, calls seedTripRegistry where it needs
 * lookups, fills TripValues starting from openTrip(), and drives TripStore through insert, update,
 * remove and the expense and fueling calls. The expected codes and amounts (driver code 7 with
 * commission 10.5, gate ids 1 and 2, supplier code 3) are what the seeded registry resolves names
 * to. The tests cover numbering and renumbering, rollback of partly written work, and deletion of
 * everything tied to a trip.
 */
#include "TripFixture.h"
#include "data/SqlValues.h"
#include "support/TestDatabase.h"
#include "trips/TripStore.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::DbError;
using data::Engine;
using R = test::TripRegistry;
using trips::AdvanceAction;

namespace {

// Builds an open trip for branch 1 with a plate, driver and exit gate that the seeded registry
// knows, an advance of 500 and an exit odometer of 10500.5. The route and both remarks contain an
// apostrophe, and the tests compare them back character for character.
trips::TripValues openTrip()
{
    trips::TripValues v;
    v.codfilial = 1;
    v.placa = R::placa;
    v.motorista = R::motorista;
    v.rota = "SAO PAULO - CAMPINA D'OESTE";
    v.situacao = trips::situacaoAberto;
    v.obs = "CARGA D'AGUA";
    v.vlfrete = 1234.56;
    v.dataAdiantamento = QDate(2026, 3, 1);
    v.valorAdiantamento = 500;
    v.obsAdiantamento = "DINHEIRO D'ANTES";
    v.dataSaida = QDate(2026, 3, 1);
    v.kmSaida = 10500.5;
    v.portariaSaida = R::portariaAreia;
    return v;
}

// Reads one value with the id bound to :id, so every query handed in must use exactly that
// placeholder. The tests use it for trip ids, expense ids and fueling ids alike.
QVariant value(const Database& db, const QString& sql, qint64 id)
{
    return db.scalar(sql, { { ":id", id } });
}

} // namespace

class TestTripStore : public QObject {
    Q_OBJECT
private slots:
    // Full truth table of the advance decision: only both false gives an empty row, only both true
    // gives a full row, and either one alone gives a warning.
    void advanceDecisionTable()
    {
        QCOMPARE(trips::advanceDecision(false, false), AdvanceAction::EmptyRow);
        QCOMPARE(trips::advanceDecision(true, false), AdvanceAction::Warn);
        QCOMPARE(trips::advanceDecision(false, true), AdvanceAction::Warn);
        QCOMPARE(trips::advanceDecision(true, true), AdvanceAction::FullRow);
    }

    // Crosses every engine with the three advance actions. Engine and action travel as int columns
    // and are cast back to their enums in the test.
    void insertWritesMovementAdvanceAndTrip_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("action");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e);
            QTest::newRow(qPrintable(n + " full advance")) << int(e) << int(AdvanceAction::FullRow);
            QTest::newRow(qPrintable(n + " empty advance")) << int(e) << int(AdvanceAction::EmptyRow);
            QTest::newRow(qPrintable(n + " no advance")) << int(e) << int(AdvanceAction::Warn);
        }
    }
    void insertWritesMovementAdvanceAndTrip()
    {
        QFETCH(int, engine);
        QFETCH(int, action);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        test::seedTripRegistry(db);
        auto v = openTrip();
        // The settlement date is set so the full advance row can be checked for it. The entry gate
        // is a name absent from the registry, and the movement below is expected to hold 0 for it.
        v.dataAcerto = QDate(2026, 3, 9);
        v.portariaEntrada = "PORTARIA QUE NAO EXISTE";

        const auto r = trips::TripStore(db).insert(1, v, AdvanceAction(action));
        // On an empty database, number 1 is free, so insert keeps it and reports no renumbering.
        QCOMPARE(r.idviagem, 1);
        QVERIFY(!r.renumbered);

        QCOMPARE(value(db, "SELECT placa FROM viagem WHERE idviagem = :id", 1).toString(), R::placa);
        // Driver and commission are not in TripValues: insert looks the driver name up and stores
        // the employee code and commission found in the registry.
        QCOMPARE(value(db, "SELECT codfunc FROM viagem WHERE idviagem = :id", 1).toInt(), 7);
        QCOMPARE(data::toNumber(value(db, "SELECT comissao FROM viagem WHERE idviagem = :id", 1)), 10.5);
        QCOMPARE(data::toNumber(value(db, "SELECT vlfrete FROM viagem WHERE idviagem = :id", 1)), 1234.56);
        QCOMPARE(value(db, "SELECT rota FROM viagem WHERE idviagem = :id", 1).toString(), v.rota);
        QCOMPARE(value(db, "SELECT obs FROM viagem WHERE idviagem = :id", 1).toString(), v.obs);
        QCOMPARE(value(db, "SELECT codfilial FROM viagem WHERE idviagem = :id", 1).toInt(), 1);

        QCOMPARE(test::countRows(db, "movimentaportaria", 1), 1);
        // The exit gate name resolves to id 2 in the seeded registry. On insert the entry side
        // stays at gate 0, km 0 and a null date even though an entry gate name was given.
        QCOMPARE(value(db, "SELECT idpotariasaida FROM movimentaportaria WHERE idviagem = :id", 1).toInt(), 2);
        QCOMPARE(value(db, "SELECT idportariaentrada FROM movimentaportaria WHERE idviagem = :id", 1).toInt(), 0);
        QCOMPARE(data::toNumber(value(db, "SELECT kmsaida FROM movimentaportaria WHERE idviagem = :id", 1)), 10500.5);
        QCOMPARE(data::toNumber(value(db, "SELECT kmentrada FROM movimentaportaria WHERE idviagem = :id", 1)), 0.0);
        QCOMPARE(
            data::toDate(value(db, "SELECT datasaida FROM movimentaportaria WHERE idviagem = :id", 1)), v.dataSaida);
        QVERIFY(value(db, "SELECT dataentrada FROM movimentaportaria WHERE idviagem = :id", 1).isNull());

        const int advances = test::countRows(db, "adiantamento", 1);
        const QVariant amount = value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = :id", 1);
        // FullRow writes amount, remark and settlement date but leaves the spent part null.
        // EmptyRow writes a row for the trip whose amount, date and remark are all null. Warn
        // writes no advance row at all.
        switch (AdvanceAction(action)) {
        case AdvanceAction::FullRow:
            QCOMPARE(advances, 1);
            QCOMPARE(data::toNumber(amount), 500.0);
            QCOMPARE(value(db, "SELECT obs FROM adiantamento WHERE idviagem = :id", 1).toString(), v.obsAdiantamento);
            QCOMPARE(
                data::toDate(value(db, "SELECT dataacerto FROM adiantamento WHERE idviagem = :id", 1)), v.dataAcerto);
            QVERIFY(value(db, "SELECT valorgasto FROM adiantamento WHERE idviagem = :id", 1).isNull());
            break;
        case AdvanceAction::EmptyRow:
            QCOMPARE(advances, 1);
            QVERIFY(amount.isNull());
            QVERIFY(value(db, "SELECT dataadiantamento FROM adiantamento WHERE idviagem = :id", 1).isNull());
            QVERIFY(value(db, "SELECT obs FROM adiantamento WHERE idviagem = :id", 1).isNull());
            break;
        case AdvanceAction::Warn:
            QCOMPARE(advances, 0);
            break;
        }
    }

    // Runs on the default engine only. A driver whose registry entry has no commission still gets
    // code 8 and a stored 0 rather than null. The update afterwards shows that update looks the
    // driver up again and rewrites both code and commission.
    void driverWithoutCommissionGivesZero()
    {
        test::TestDatabase t;
        test::seedTripRegistry(t.db());
        auto v = openTrip();
        v.motorista = R::motoristaSemComissao;
        trips::TripStore(t.db()).insert(1, v, AdvanceAction::EmptyRow);
        QCOMPARE(value(t.db(), "SELECT codfunc FROM viagem WHERE idviagem = :id", 1).toInt(), 8);
        QCOMPARE(data::toNumber(value(t.db(), "SELECT comissao FROM viagem WHERE idviagem = :id", 1)), 0.0);

        v.motorista = R::motorista;
        trips::TripStore(t.db()).update(1, v);
        QCOMPARE(value(t.db(), "SELECT codfunc FROM viagem WHERE idviagem = :id", 1).toInt(), 7);
        QCOMPARE(data::toNumber(value(t.db(), "SELECT comissao FROM viagem WHERE idviagem = :id", 1)), 10.5);
    }

    // One row per table that carries an idviagem column; nextNumber must look at all of them.
    void nextNumberCountsEveryTableThatRefersToATrip_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("viagem") << "viagem";
        QTest::newRow("movimentaportaria") << "movimentaportaria";
        QTest::newRow("adiantamento") << "adiantamento";
        QTest::newRow("despesa") << "despesa";
        QTest::newRow("abastecimento") << "abastecimento";
        QTest::newRow("transacoes") << "transacoes";
    }
    void nextNumberCountsEveryTableThatRefersToATrip()
    {
        QFETCH(QString, table);
        test::TestDatabase t;
        // With no rows anywhere, the first number handed out is 1.
        QCOMPARE(trips::TripStore(t.db()).nextNumber(), 1);
        // Key column of each table, needed because each non-trip row must be inserted with its own
        // id; anything not matched earlier falls through to transacoes.
        const QString idColumn = table == "viagem" ? "idviagem"
            : table == "movimentaportaria"         ? "idmovimentacao"
            : table == "adiantamento"              ? "idadiantamento"
            : table == "despesa"                   ? "iddespesa"
            : table == "abastecimento"             ? "idabs"
                                                   : "idtransacoes";
        // The trip table needs only its id. The other tables get a row pointing at trip 41 with no
        // trip 41 present, so the result can only come from that table.
        if (table == "viagem")
            t.db().exec("INSERT INTO viagem (idviagem) VALUES (41)");
        else
            t.db().exec(QString("INSERT INTO %1 (%2, idviagem) VALUES (1, 41)").arg(table, idColumn));
        // The highest trip id referred to is 41, so the next number is 41 + 1 = 42.
        QCOMPARE(trips::TripStore(t.db()).nextNumber(), 42);
    }

    void numberTakenMeanwhileMovesOnlyTheAddedRows_data() { test::addEngineRows(); }
    // Simulates two workstations preparing the same trip number 1. The insert is told which
    // fueling and expense ids belong to this screen, finds trip 1 already saved, and must move
    // only those rows to the new number.
    void numberTakenMeanwhileMovesOnlyTheAddedRows()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        const trips::TripStore store(db);
        test::seedTripRegistry(db);
        // This screen prepared number 1 and stored a fueling and an expense under it...
        test::addFueling(db, 1, 1, 300, "S", 1);
        const qint64 mine = store.insertExpense(1, { QDate(2026, 3, 2), R::pedagio, 1, 25, {}, false });
        // ...while another workstation saved its trip under the same number, with its own.
        db.exec("INSERT INTO viagem (idviagem, placa) VALUES (1, 'OUTRA')");
        test::addFueling(db, 2, 1, 50, "N", 2);
        const qint64 theirs = store.insertExpense(1, { QDate(2026, 3, 3), R::refeicao, 1, 9, {}, false });

        // The second and third arguments name fueling 1 and expense mine as this screen's rows.
        // Every table refers only to trip 1, so the next free number is 1 + 1 = 2.
        const auto r = store.insert(1, openTrip(), AdvanceAction::FullRow, { { 1 }, { mine } });
        QVERIFY(r.renumbered);
        QCOMPARE(r.idviagem, 2);
        QCOMPARE(value(db, "SELECT placa FROM viagem WHERE idviagem = :id", 2).toString(), R::placa);
        QCOMPARE(value(db, "SELECT placa FROM viagem WHERE idviagem = :id", 1).toString(), QString("OUTRA"));
        // Expected owner of each row afterwards: this screen's fueling, its transaction and its
        // expense moved to trip 2, while the other workstation's rows stay on trip 1.
        const struct {
            const char* sql;
            qint64 id;
            qint64 trip;
        } owners[] = {
            { "SELECT idviagem FROM abastecimento WHERE idabs = :id", 1, 2 },
            { "SELECT idviagem FROM transacoes WHERE idabs = :id", 1, 2 },
            { "SELECT idviagem FROM despesa WHERE iddespesa = :id", mine, 2 },
            { "SELECT idviagem FROM abastecimento WHERE idabs = :id", 2, 1 },
            { "SELECT idviagem FROM transacoes WHERE idabs = :id", 2, 1 },
            { "SELECT idviagem FROM despesa WHERE iddespesa = :id", theirs, 1 },
        };
        for (const auto& o : owners)
            QVERIFY2(value(db, o.sql, o.id).toLongLong() == o.trip, o.sql);
        // The movement and advance written by the insert exist only under the new number 2, none
        // under 1.
        for (const char* table : { "movimentaportaria", "adiantamento" }) {
            QCOMPARE(test::countRows(db, table, 2), 1);
            QCOMPARE(test::countRows(db, table, 1), 0);
        }
    }

    // A driver who is no employee would leave the trip without driver and commission.
    void unknownDriverIsRefused_data() { test::addEngineRows(); }
    // Insert with an unknown driver must throw before anything is written to the trip, movement or
    // advance tables. Update with an unknown driver must throw without changing the stored driver
    // code or the route, even though the route differs in the values passed.
    void unknownDriverIsRefused()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        const trips::TripStore store(db);
        test::seedTripRegistry(db);
        auto v = openTrip();
        v.motorista = "NINGUEM D'AQUI";
        QVERIFY_THROWS_EXCEPTION(DbError, store.insert(1, v, AdvanceAction::FullRow));
        for (const char* table : { "viagem", "movimentaportaria", "adiantamento" })
            QCOMPARE(db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);

        store.insert(1, openTrip(), AdvanceAction::FullRow);
        v.rota = "OUTRA";
        QVERIFY_THROWS_EXCEPTION(DbError, store.update(1, v));
        QCOMPARE(value(db, "SELECT codfunc FROM viagem WHERE idviagem = :id", 1).toInt(), 7);
        QCOMPARE(value(db, "SELECT rota FROM viagem WHERE idviagem = :id", 1).toString(), openTrip().rota);
    }

    void failingStatementLeavesNothing_data() { test::addEngineRows(); }
    // Checks that insert, update and remove each run all-or-nothing and leave no transaction open
    // when a statement fails.
    void failingStatementLeavesNothing()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        test::seedTripRegistry(db);

        // The trip row is written last: its too-long remark must take the movement
        // and the advance written before it along.
        auto v = openTrip();
        // The test's own remark calls 101 characters too long for the trip remark, so the last
        // statement of the insert fails.
        v.obs = QString(101, 'X');
        QVERIFY_THROWS_EXCEPTION(DbError, trips::TripStore(db).insert(1, v, AdvanceAction::FullRow));
        for (const char* table : { "viagem", "movimentaportaria", "adiantamento" })
            QCOMPARE(test::countRows(db, table, 1), 0);
        // After the exception, the store must have ended its transaction, not left it open on the
        // connection.
        QVERIFY(!db.inTransaction());

        // An update failing at its fourth statement keeps the first three undone.
        trips::TripStore(db).insert(1, openTrip(), AdvanceAction::FullRow);
        auto changed = openTrip();
        changed.dataAcerto = QDate(2026, 4, 1);
        changed.rota = "OUTRA ROTA";
        changed.obsAdiantamento = QString(201, 'Y');
        QVERIFY_THROWS_EXCEPTION(DbError, trips::TripStore(db).update(1, changed));
        QVERIFY(value(db, "SELECT dataacerto FROM adiantamento WHERE idviagem = :id", 1).isNull());
        QCOMPARE(value(db, "SELECT rota FROM viagem WHERE idviagem = :id", 1).toString(), openTrip().rota);

        // A delete failing midway (a table missing stands for any failure) removes nothing.
        test::addFueling(db, 1, 1, 100, "N", 1);
        // Renaming the expense table makes remove fail when it reaches that table. The name is
        // restored before the counts so the database has its normal schema again.
        db.exec("ALTER TABLE despesa RENAME TO despesa_fora");
        QVERIFY_THROWS_EXCEPTION(DbError, trips::TripStore(db).remove(1));
        db.exec("ALTER TABLE despesa_fora RENAME TO despesa");
        // Every row of trip 1, including the fueling and its transaction added just before, must
        // still be there.
        for (const char* table : { "viagem", "movimentaportaria", "adiantamento", "abastecimento", "transacoes" })
            QCOMPARE(test::countRows(db, table, 1), 1);
    }

    void updateClosesReopensAndKeepsSettlementDate_data() { test::addEngineRows(); }
    // Follows one trip from open to closed and back to open, checking how update treats empty
    // amounts, empty dates and the spent part.
    void updateClosesReopensAndKeepsSettlementDate()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        test::seedTripRegistry(db);
        auto v = openTrip();
        v.dataAcerto = QDate(2026, 3, 10);
        trips::TripStore(db).insert(1, v, AdvanceAction::FullRow);

        // Closing with the advance amount emptied stores 0; an empty settlement
        // date keeps the stored one; the spent part is written.
        v.situacao = trips::situacaoFechado;
        v.valorAdiantamento.reset();
        v.dataAcerto = QDate();
        v.dataEntrada = QDate(2026, 3, 5);
        v.kmEntrada = 11200.25;
        v.portariaEntrada = R::portariaNorte;
        v.valorGasto = 80;
        trips::TripStore(db).update(1, v);
        QCOMPARE(value(db, "SELECT situacao FROM viagem WHERE idviagem = :id", 1).toString(), trips::situacaoFechado);
        QCOMPARE(data::toNumber(value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = :id", 1)), 0.0);
        QCOMPARE(
            data::toDate(value(db, "SELECT dataacerto FROM adiantamento WHERE idviagem = :id", 1)), QDate(2026, 3, 10));
        // The north gate name resolves to id 1 in the seeded registry.
        QCOMPARE(value(db, "SELECT idportariaentrada FROM movimentaportaria WHERE idviagem = :id", 1).toInt(), 1);
        QCOMPARE(
            data::toNumber(value(db, "SELECT kmentrada FROM movimentaportaria WHERE idviagem = :id", 1)), 11200.25);
        // Without amount the advance details stay as they were (valorgasto included).
        QVERIFY(value(db, "SELECT valorgasto FROM adiantamento WHERE idviagem = :id", 1).isNull());

        // Reopening rewrites the entry movement with what the screen shows, and a new
        // settlement date and the amount are written with the spent part.
        v.situacao = trips::situacaoAberto;
        // Clearing entry date, km and gate on reopening is written through, giving a null date and
        // gate 0. The spent part of 80 is still set from before and now goes in with the new
        // amount.
        v.dataEntrada = QDate();
        v.kmEntrada = 0;
        v.portariaEntrada.clear();
        v.valorAdiantamento = 650.4;
        v.dataAcerto = QDate(2026, 3, 20);
        trips::TripStore(db).update(1, v);
        QCOMPARE(value(db, "SELECT situacao FROM viagem WHERE idviagem = :id", 1).toString(), trips::situacaoAberto);
        QVERIFY(value(db, "SELECT dataentrada FROM movimentaportaria WHERE idviagem = :id", 1).isNull());
        QCOMPARE(value(db, "SELECT idportariaentrada FROM movimentaportaria WHERE idviagem = :id", 1).toInt(), 0);
        QCOMPARE(
            data::toNumber(value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = :id", 1)), 650.4);
        QCOMPARE(data::toNumber(value(db, "SELECT valorgasto FROM adiantamento WHERE idviagem = :id", 1)), 80.0);
        QCOMPARE(
            data::toDate(value(db, "SELECT dataacerto FROM adiantamento WHERE idviagem = :id", 1)), QDate(2026, 3, 20));
    }

    void deleteRemovesTheTripWithEverythingAttached_data() { test::addEngineRows(); }
    // Two identical trips, each with a fueling and an expense, show that remove touches only the
    // trip asked for.
    void deleteRemovesTheTripWithEverythingAttached()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        test::seedTripRegistry(db);
        trips::TripStore(db).insert(1, openTrip(), AdvanceAction::FullRow);
        trips::TripStore(db).insert(2, openTrip(), AdvanceAction::FullRow);
        for (qint64 trip : { 1, 2 }) {
            test::addFueling(db, trip, trip, 100, "N", trip);
            trips::TripStore(db).insertExpense(trip, { QDate(2026, 3, 2), R::pedagio, 1, 25, {}, false });
        }
        // A second fueling of trip 1 whose transaction has its trip reference cleared. Remove
        // still deletes that transaction, so transactions are also reached through their fueling
        // and not only through idviagem.
        test::addFueling(db, 7, 1, 55, "N", 9);
        db.exec("UPDATE transacoes SET idviagem = NULL WHERE idtransacoes = 9");
        trips::TripStore(db).remove(1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM transacoes WHERE idtransacoes = 9").toInt(), 0);
        // Every table loses its trip 1 rows and keeps the one row of trip 2.
        for (const char* table :
            { "viagem", "movimentaportaria", "adiantamento", "abastecimento", "despesa", "transacoes" }) {
            QCOMPARE(test::countRows(db, table, 1), 0);
            QCOMPARE(test::countRows(db, table, 2), 1);
        }
    }

    void expensesAreStoredListedAndRemoved_data() { test::addEngineRows(); }
    // On an empty expense table, insertExpense returns the new ids 1 and 2. An item and supplier
    // unknown to the registry are stored as code 0 instead of failing.
    void expensesAreStoredListedAndRemoved()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        test::seedTripRegistry(db);

        const qint64 a
            = trips::TripStore(db).insertExpense(3, { QDate(2026, 3, 2), R::refeicao, 2, 45.5, R::posto, true });
        const qint64 b = trips::TripStore(db).insertExpense(
            3, { QDate(2026, 3, 3), "ITEM DESCONHECIDO", 1, 10, "NINGUEM", false });
        trips::TripStore(db).insertExpense(4, { QDate(2026, 3, 3), R::pedagio, 1, 10, {}, false });
        QCOMPARE(a, 1);
        QCOMPARE(b, 2);
        QCOMPARE(value(db, "SELECT coditem FROM despesa WHERE iddespesa = :id", b).toInt(), 0);
        QCOMPARE(value(db, "SELECT codfornec FROM despesa WHERE iddespesa = :id", b).toInt(), 0);

        // The listing for trip 3 holds only its two expenses, with a first. Code-0 item and
        // supplier come back as empty names, and the paid-from-advance flag comes back as "S" or
        // "N".
        auto rows = trips::TripStore(db).expenses(3);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].iddespesa, a);
        QCOMPARE(rows[0].item, R::refeicao);
        QCOMPARE(rows[0].fantasia, R::posto);
        QCOMPARE(rows[0].qtde, 2.0);
        QCOMPARE(rows[0].valor, 45.5);
        QCOMPARE(rows[0].data, QDate(2026, 3, 2));
        QCOMPARE(rows[0].pagoadiantamento, QString("S"));
        QCOMPARE(rows[1].item, QString());
        QCOMPARE(rows[1].fantasia, QString());
        QCOMPARE(rows[1].pagoadiantamento, QString("N"));

        // updateExpense rewrites item, amount, supplier and date of b only; a keeps its 45.5.
        trips::TripStore(db).updateExpense(b, { QDate(2026, 3, 4), R::pedagio, 3, 12.3, R::posto, true });
        rows = trips::TripStore(db).expenses(3);
        QCOMPARE(rows[1].item, R::pedagio);
        QCOMPARE(rows[1].valor, 12.3);
        QCOMPARE(rows[1].fantasia, R::posto);
        QCOMPARE(rows[1].data, QDate(2026, 3, 4));
        QCOMPARE(rows[0].valor, 45.5);

        // removeExpense deletes by expense id, so trip 3 keeps b and trip 4 keeps its own expense.
        trips::TripStore(db).removeExpense(a);
        rows = trips::TripStore(db).expenses(3);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].iddespesa, b);
        QCOMPARE(trips::TripStore(db).expenses(4).size(), size_t(1));
    }

    void fuelingsAreListedAndRemovedWithTheirTransaction_data() { test::addEngineRows(); }
    // Fuelings 1 to 3 belong to trip 9 and 4 to trip 10. Fueling 3 has no transaction and gets
    // supplier, fuel and branch codes of 99, which the registry does not know.
    void fuelingsAreListedAndRemovedWithTheirTransaction()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        test::seedTripRegistry(db);
        test::addFueling(db, 2, 9, 300.5, "S", 1);
        test::addFueling(db, 1, 9, 120, "N", 2);
        test::addFueling(db, 3, 9, 50, "N");
        db.exec("UPDATE abastecimento SET codfornec = 99, combustivel = 99, codfilial = 99 WHERE idabs = 3");
        test::addFueling(db, 4, 10, 70, "N", 3);

        // The listing returns all three fuelings of trip 9, with id 1 ahead of id 2 although 2 was
        // added first. The supplier column is formatted as code, " - " and name, here code 3.
        // Fueling 3 appears despite lacking a transaction and known names, so missing lookups do
        // not drop a row.
        auto rows = trips::TripStore(db).fuelings(9);
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].idabs, 1);
        QCOMPARE(rows[1].idabs, 2);
        QCOMPARE(rows[1].valortotal, 300.5);
        QCOMPARE(rows[1].fornecedor, QString("3 - ") + R::posto);
        QCOMPARE(rows[1].fornecedor2, R::posto);
        QCOMPARE(rows[1].fantasia, R::filial1);
        QCOMPARE(rows[1].funcionario, R::motorista);
        QCOMPARE(rows[1].pagoadiantamento, QString("S"));
        QCOMPARE(rows[1].qtde, 40.0);
        QCOMPARE(rows[1].data, QDate(2026, 3, 2));
        QVERIFY(!rows[1].combustivel.isEmpty());
        // Unknown supplier, fuel and branch: listed all the same, with empty names.
        QCOMPARE(rows[2].fornecedor, QString());
        QCOMPARE(rows[2].fantasia, QString());
        QCOMPARE(rows[2].combustivel, QString());

        // Removing fueling 2 also deletes its transaction, leaving the transactions of fuelings 1
        // and 4.
        trips::TripStore(db).removeFueling(2);
        rows = trips::TripStore(db).fuelings(9);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].idabs, 1);
        QCOMPARE(rows[1].idabs, 3);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM transacoes WHERE idabs = 2").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM transacoes").toInt(), 2);
    }
};

// Runs the tests without a GUI application, as none of them opens a window.
QTEST_GUILESS_MAIN(TestTripStore)
#include "tst_tripstore.moc"
