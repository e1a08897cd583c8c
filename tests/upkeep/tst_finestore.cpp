/*
 * Tests the fine store against each database engine. It checks the lookup of a plate's trips on a
 * day, the point limits for suspending a driver, the points counted over twelve months, the bank
 * transaction saved with a paid fine and kept in step with it, the rollback when a save fails, and
 * the filters of the list query. seed builds two trucks, two drivers, a bank account, a debit
 * operation and four trips. paidFine builds a paid fine with an account and an operation, so
 * saving it writes a transaction. transactions renders the rows of transacoes as text for
 * comparison.
 */
#include "data/Rows.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "upkeep/FineStore.h"

#include <QTest>

using namespace tramonel;
using data::DbError;
using data::Engine;
using upkeep::DriverPoints;
using upkeep::Fine;
using upkeep::FineStore;

namespace {

// A fixed date keeps the open trip's end and the twelve-month window the same on every run.
const QDate today(2026, 3, 20);

int count(const data::Database& db, const QString& table)
{
    // The table name is joined into the SQL, so only literal names are passed.
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

// A truck with two drivers; its trips 10 (2–5 March, ANA), 11 (5–8 March, BRUNO) and 12
// (out on 12 March, not back, ANA); another truck's trip covering 10 March.
void seed(const data::Database& db)
{
    const test::Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.vehicle(1).plate("ABC1D23").branch(1);
    f.vehicle(2).plate("XYZ9K87").branch(1);
    f.employee(1).name("ANA");
    f.employee(2).name("BRUNO");
    f.bank(3).name("BANCO TRES");
    f.account(30).bank(3).name("0001 / 123-4");
    f.operation(50).name("PAGAMENTO MULTA").sign("-");
    // The trip row holds the plate and the driver, and the movement with key id*10 holds the dates
    // out and back. An invalid back date, as on trip 12, leaves the trip open.
    const auto trip = [&](qint64 id, const char* plate, qint64 driver, QDate out, QDate back) {
        f.trip(id).plate(plate).set("codfunc", driver);
        f.movement(id * 10).set("idviagem", id).set("datasaida", out).set("dataentrada", back);
    };
    trip(10, "ABC1D23", 1, QDate(2026, 3, 2), QDate(2026, 3, 5));
    trip(11, "ABC1D23", 2, QDate(2026, 3, 5), QDate(2026, 3, 8));
    trip(12, "ABC1D23", 1, QDate(2026, 3, 12), QDate());
    trip(13, "XYZ9K87", 2, QDate(2026, 3, 9), QDate(2026, 3, 11));
}

// Paid on 2 April, before the discount ends on 10 April, so the discounted 104.13 applies. The
// account and operation make the save write a transaction.
Fine paidFine()
{
    Fine f;
    f.codveiculo = 1;
    f.codfilial = 1;
    f.datainfracao = QDateTime(QDate(2026, 3, 3), QTime(14, 35));
    f.local = "BR-116 KM 230";
    f.cidade = "REGISTRO";
    f.uf = "SP";
    f.codigoinfracao = "74550";
    f.descricao = "EXCESSO DE VELOCIDADE ATÉ 20%";
    f.gravidade = "MÉDIA";
    f.valor = 130.16;
    f.datanotificacao = QDate(2026, 3, 15);
    f.datavencimento = QDate(2026, 4, 20);
    f.valordesconto = 104.13;
    f.datadesconto = QDate(2026, 4, 10);
    f.situacao = upkeep::finePaid;
    f.codfuncionario = 1;
    f.idviagem = 10;
    f.descontamotorista = true;
    f.datapagamento = QDate(2026, 4, 2);
    f.idconta = 30;
    f.idoperacao = 50;
    return f;
}

// The fines' bank transactions as text: number, branch, bank, account, amount, date,
// description, operation, trip, fine.
QStringList transactions(const data::Database& db)
{
    // Ordered by key so the rows compare in a fixed order; a null column prints as 0.
    const data::Rows r = data::Rows::fetch(db,
        "SELECT idtransacoes, filial, banco, conta, valor, data, descricao, tipooperacao, idviagem, idmulta"
        " FROM transacoes ORDER BY idtransacoes");
    QStringList rows;
    for (int i = 0; i < r.count(); ++i)
        rows << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                    .arg(r.id(i, 0).value_or(0))
                    .arg(r.id(i, 1).value_or(0))
                    .arg(r.id(i, 2).value_or(0))
                    .arg(r.id(i, 3).value_or(0))
                    .arg(r.number(i, 4).value_or(0))
                    .arg(r.date(i, 5).toString(Qt::ISODate), r.text(i, 6))
                    .arg(r.id(i, 7).value_or(0))
                    .arg(r.id(i, 8).value_or(0))
                    .arg(r.id(i, 9).value_or(0));
    return rows;
}

} // namespace

class TestFineStore : public QObject {
    Q_OBJECT
private slots:
    void driverLookup_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QList<qint64>>("trips");
        for (Engine e : test::engines()) {
            const auto row = [&](const char* name, const char* plate, QDate day, QList<qint64> trips) {
                QTest::newRow(qPrintable(test::engineName(e) + ' ' + name)) << int(e) << plate << day << trips;
            };
            row("inside a trip", "ABC1D23", QDate(2026, 3, 3), { 10 });
            // The departure day and the return day both count as part of the trip.
            row("departure day", "ABC1D23", QDate(2026, 3, 2), { 10 });
            row("return day", "ABC1D23", QDate(2026, 3, 8), { 11 });
            // Trip 10 returns and trip 11 leaves on 5 March, so both are found, in key order.
            row("day shared by two trips", "ABC1D23", QDate(2026, 3, 5), { 10, 11 });
            row("between two trips", "ABC1D23", QDate(2026, 3, 10), {});
            // Trip 12 has no return, so it covers every day from 12 March up to today, and none
            // after.
            row("open trip", "ABC1D23", QDate(2026, 3, 16), { 12 });
            row("open trip until today", "ABC1D23", today, { 12 });
            row("open trip not after today", "ABC1D23", today.addDays(1), {});
            row("before any trip", "ABC1D23", QDate(2026, 2, 1), {});
            row("another vehicle's trip", "XYZ9K87", QDate(2026, 3, 10), { 13 });
            row("unknown plate", "AAA0A00", QDate(2026, 3, 3), {});
        }
    }
    void driverLookup()
    {
        QFETCH(int, engine);
        QFETCH(QString, plate);
        QFETCH(QDate, day);
        QFETCH(QList<qint64>, trips);
        test::TestDatabase t { Engine(engine) };
        seed(t.db());
        QList<qint64> found;
        // Today is passed in to end any trip that has no return date.
        for (const upkeep::TripOnDay& trip : FineStore(t.db()).tripsOn(plate, day, today)) {
            found << trip.idviagem;
            // The driver is the trip's own.
            const qint64 driver
                = t.db()
                      .scalar("SELECT codfunc FROM viagem WHERE idviagem = :id", { { ":id", trip.idviagem } })
                      .toLongLong();
            QCOMPARE(trip.codfunc, std::optional<qint64>(driver));
            QCOMPARE(trip.motorista, driver == 1 ? QString("ANA") : QString("BRUNO"));
        }
        QCOMPARE(found, trips);
    }

    void suspensionLimit_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("gravissimas");
        QTest::addColumn<bool>("suspended");
        // Each pair of rows sits at a limit: 20 points with two or more gravíssimas, 30 with one,
        // and 40 with none.
        QTest::newRow("two gravissimas, 19") << 19 << 2 << false;
        QTest::newRow("two gravissimas, 20") << 20 << 2 << true;
        QTest::newRow("three gravissimas, 21") << 21 << 3 << true;
        QTest::newRow("one gravissima, 29") << 29 << 1 << false;
        QTest::newRow("one gravissima, 30") << 30 << 1 << true;
        QTest::newRow("none, 39") << 39 << 0 << false;
        QTest::newRow("none, 40") << 40 << 0 << true;
    }
    void suspensionLimit()
    {
        QFETCH(int, points);
        QFETCH(int, gravissimas);
        QFETCH(bool, suspended);
        QCOMPARE((DriverPoints { points, gravissimas }.suspended()), suspended);
    }

    // Points of the twelve months up to today by gravity; a cancelled fine, an older one
    // and another driver's count for nothing.
    void pointsOverTwelveMonths_data() { test::addEngineRows(); }
    void pointsOverTwelveMonths()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const data::Database& db = t.db();
        seed(db);
        const FineStore store(db);
        const auto add = [&](const QString& gravidade, QDateTime when, qint64 driver, const char* status) {
            Fine f = paidFine();
            // Without an account, these saves write no transaction.
            f.idconta.reset();
            f.gravidade = gravidade;
            f.datainfracao = when;
            f.codfuncionario = driver;
            f.situacao = status;
            store.save(std::nullopt, f);
        };
        const QDateTime start = today.addMonths(-12).startOfDay();
        // A fine exactly twelve months back, at the start of the day, still counts.
        add("GRAVÍSSIMA", start, 1, upkeep::fineNamed);
        add("GRAVÍSSIMA", QDateTime(today, QTime(23, 59)), 1, upkeep::finePaid);
        // An appealed fine still counts.
        add("LEVE", QDateTime(today.addDays(-10), QTime(8, 0)), 1, upkeep::fineAppealed);
        // One minute before the window opens, so it does not count; neither does the cancelled
        // fine below.
        add("GRAVE", start.addSecs(-60), 1, upkeep::fineNamed);
        add("GRAVE", QDateTime(today.addDays(-3), QTime(9, 0)), 1, upkeep::fineCancelled);
        add("MÉDIA", QDateTime(today.addDays(-3), QTime(9, 0)), 2, upkeep::fineNamed);

        // Two gravíssimas at 7 points each and the leve at 3 give 17 points, with 2 gravíssimas.
        QCOMPARE(store.points(1, today), (DriverPoints { 7 + 7 + 3, 2 }));
        // Driver 2's one fine is a média, at 4 points.
        QCOMPARE(store.points(2, today), (DriverPoints { 4, 0 }));
        QCOMPARE(store.points(99, today), DriverPoints {});
        const QHash<qint64, DriverPoints> all = store.pointsByDriver(today);
        // Only drivers with counted fines appear, so the map has two entries.
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.value(1), store.points(1, today));
        QCOMPARE(all.value(2), store.points(2, today));
    }

    // The fine's transaction follows it: the discounted amount when paid by its deadline,
    // the full one after, dated on the payment; removed with the account and with the fine.
    void fineKeepsItsTransactionInStep_data() { test::addEngineRows(); }
    void fineKeepsItsTransactionInStep()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const data::Database& db = t.db();
        seed(db);
        const FineStore store(db);

        Fine f = paidFine();
        // The first fine and its transaction both take key 1.
        const upkeep::SavedFine saved = store.save(std::nullopt, f);
        QCOMPARE(saved.idmulta, 1);
        QCOMPARE(saved.idtransacoes, std::optional<qint64>(1));
        QCOMPARE(store.get(1), f);
        // The notification on 15 March gives a deadline of 14 April for naming the driver.
        QCOMPARE(store.get(1)->prazoIndicacao(), QDate(2026, 4, 14));
        // Fields in order: transaction, branch, bank, account, a negative amount from the
        // operation's "-" sign, payment date, description, operation, trip and fine.
        QCOMPARE(transactions(db), QStringList { "1 1 3 30 -104.13 2026-04-02 MULTA 1 ABC1D23 50 10 1" });

        f.datapagamento = QDate(2026, 4, 11);
        // Paid on 11 April, after the discount date, so the transaction is updated to the full
        // 130.16. It is an edit of the existing row, so no new transaction key is returned.
        QCOMPARE(store.save(1, f).idtransacoes, std::nullopt);
        QCOMPARE(transactions(db), QStringList { "1 1 3 30 -130.16 2026-04-11 MULTA 1 ABC1D23 50 10 1" });

        f.idconta.reset();
        // Without an account the transaction is deleted, while the fine itself is kept unchanged.
        store.save(1, f);
        QCOMPARE(count(db, "transacoes"), 0);
        QCOMPARE(store.get(1), f);

        f.idconta = 30;
        store.save(1, f);
        QCOMPARE(count(db, "transacoes"), 1);
        // Removing the fine removes its transaction too.
        store.remove(1);
        QCOMPARE(count(db, "transacoes"), 0);
        QCOMPARE(count(db, "multa"), 0);
    }

    // The transaction's number stays taken by another workstation: the new fine is not
    // kept either, and a failed edit keeps the stored fine.
    void saveThatFailsLeavesNothingHalfWritten_data() { test::addEngineRows(); }
    void saveThatFailsLeavesNothingHalfWritten()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const data::Database& db = t.db();
        seed(db);
        // Key 1 in transacoes is already taken, and the stuck key source always hands out 1 for
        // that table, so the insert of the transaction fails.
        db.exec("INSERT INTO transacoes (idtransacoes, valor) VALUES (1, 5)");
        const FineStore stuck(db, [](const data::Database& d, const QString& table, const QString& column) {
            return table == "transacoes" ? qint64(1) : data::nextId(d, table, column);
        });
        QVERIFY_THROWS_EXCEPTION(DbError, stuck.save(std::nullopt, paidFine()));
        // The fine written before the failure is rolled back too, and no database transaction is
        // left open.
        QCOMPARE(count(db, "multa"), 0);
        QVERIFY(!db.inTransaction());

        Fine unpaid = paidFine();
        unpaid.datapagamento = QDate();
        // Unpaid, so it saves with no transaction, through a store with the normal key source.
        const qint64 id = FineStore(db).save(std::nullopt, unpaid).idmulta;
        // Making it paid needs a transaction key, which collides again; the stored fine stays
        // unpaid and only the pre-existing transaction remains.
        QVERIFY_THROWS_EXCEPTION(DbError, stuck.save(id, paidFine()));
        QCOMPARE(FineStore(db).get(id), unpaid);
        QCOMPARE(count(db, "transacoes"), 1);
    }

    // The list by plate, driver and status, newest first, with the amount paid.
    void listFilters_data() { test::addEngineRows(); }
    void listFilters()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const data::Database& db = t.db();
        seed(db);
        const FineStore store(db);
        Fine a = paidFine();
        store.save(std::nullopt, a);
        Fine b = paidFine();
        b.codveiculo = 2;
        b.codfuncionario = 2;
        b.idconta.reset();
        b.situacao = upkeep::fineNamed;
        b.datainfracao = b.datainfracao.addDays(1);
        store.save(std::nullopt, b);

        // Runs the list query built for the filter and collects the fine keys in the order
        // returned.
        const auto ids = [&](const upkeep::FineFilter& f) {
            const data::ListStatement s = FineStore::listStatement(f);
            const data::Rows r = data::Rows::fetch(db, s.sql, s.params);
            QList<qint64> found;
            for (int i = 0; i < r.count(); ++i)
                found << r.id(i, "idmulta").value_or(0);
            return found;
        };
        // Fine 2 was committed a day later, so it comes first.
        QCOMPARE(ids({}), (QList<qint64> { 2, 1 }));
        QCOMPARE(ids({ .placa = "ABC1D23" }), QList<qint64> { 1 });
        QCOMPARE(ids({ .codfuncionario = 2 }), QList<qint64> { 2 });
        QCOMPARE(ids({ .situacao = upkeep::finePaid }), QList<qint64> { 1 });
        // The date bounds are on the day of the infraction: fine 1 falls on 3 March and fine 2 on
        // 4 March.
        QCOMPARE(ids({ .from = QDate(2026, 3, 4) }), QList<qint64> { 2 });
        QCOMPARE(ids({ .until = QDate(2026, 3, 3) }), QList<qint64> { 1 });
        const data::ListStatement s = FineStore::listStatement({ .placa = "ABC1D23" });
        const data::Rows r = data::Rows::fetch(db, s.sql, s.params);
        // The amount paid is the discounted one, and a média fine is worth 4 points.
        QCOMPARE(r.number(0, "valorpago"), std::optional<double>(104.13));
        QCOMPARE(r.number(0, "pontos"), std::optional<double>(4));
    }
};

QTEST_GUILESS_MAIN(TestFineStore)
#include "tst_finestore.moc"
