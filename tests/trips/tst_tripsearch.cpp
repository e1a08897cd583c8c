/*
 * Tests the trip listing queries, the stored-trip, advance and statement loaders, and the paged
 * background listing, each run once per database engine. SearchFixture helpers seed registries and
 * trips with movements, advances, fuelings and expenses. Each test then calls listTrips, listTrip,
 * tripAdvance, TripStore::get or loadTripStatement and checks ids, order and totals. The paging
 * tests check that listTripPage pages join up into exactly the listTrips rows, and that
 * TripListJob feeds TripListModel one page at a time through its handlers while the footer totals
 * come from a separate sum. The last test checks that the listing's own database connection is
 * removed whether the listing fails or finishes.
 */
#include "SearchFixture.h"
#include "support/TestDatabase.h"
#include "trips/TripListJob.h"
#include "trips/TripListModel.h"
#include "trips/TripSearch.h"
#include "trips/TripStatement.h"
#include "trips/TripStore.h"

#include <QSqlDatabase>
#include <QTest>

using namespace tramonel;
using namespace tramonel::test::trips;
using data::Engine;
using tramonel::trips::TripListRow;

namespace {

QDateTime march(int day, int hour = 8)
{
    // Departures default to eight in the morning; trip 4 uses 18 to test a departure late on the
    // period's last day.
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
}

QList<qint64> ids(const std::vector<TripListRow>& rows)
{
    // Keeps the rows' order, so comparing with a list also checks the listing's sort.
    QList<qint64> list;
    for (const TripListRow& r : rows)
        list << r.idviagem;
    return list;
}

const TripListRow* find(const std::vector<TripListRow>& rows, qint64 id)
{
    // Returns a pointer into rows, valid only while that vector lives; nullptr when no row has the
    // id.
    for (const TripListRow& r : rows)
        if (r.idviagem == id)
            return &r;
    return nullptr;
}

// Trip 1: branch 1, two fuelings and three expenses, settled. Trip 2: branch 2, no
// children. Trip 3: left before the period. Trip 4: left on the period's last day in
// the evening. Trip 5: no gate movement.
void addListingTrips(const Database& db)
{
    addRegistries(db);
    addTrip(db, trip(1).freight(900.0));
    addMovement(db, 1, march(5), 1000, 1800);
    addAdvance(db, 1, 500, QDate(2026, 3, 9));
    // Fuelings 100.5 + 200.25 = 300.75 and expenses 10 + 20 + 30.5 = 60.5 make the 361.25 trip
    // total that listedOnceWithTotals expects from a single row despite five child rows.
    addFueling(db, 1, 100.5, true);
    addFueling(db, 1, 200.25, false);
    addExpense(db, 1, 10, true);
    addExpense(db, 1, 20, false);
    addExpense(db, 1, 30.5, false);

    addTrip(db, trip(2).branch(2));
    addMovement(db, 2, march(10), 5000);
    addTrip(db, trip(3));
    // Trip 3 leaves on 1 March: outside the 2–20 March period of periodListing but inside the
    // whole month used by listedOnceWithTotals.
    addMovement(db, 3, march(1), 100);
    addTrip(db, trip(4));
    // 18:00 on 20 March; periodListing still lists trip 4 for a period ending on the 20th, so the
    // last day counts in full.
    addMovement(db, 4, march(20, 18), 100);
    // With no movement, trip 5 has no departure date and appears in no period listing, although
    // listTrip still returns it.
    addTrip(db, trip(5));
}

// In list order: trip 2 (no advance), 4, 6 twice (two advances, none settled), then 3
// and 5 settled on the 10th, 1 on the 20th; trip 7 left in April. Pages of three split
// trip 6's two rows.
void addPagedTrips(const Database& db)
{
    addRegistries(db);
    const struct {
        qint64 id;
        double fuel; // 0: none
        double expense; // 0: none
        QDate settled;
    } trips[] = { { 1, 100, 10, QDate(2026, 3, 20) }, { 2, 200, 0, {} }, { 3, 300, 30, QDate(2026, 3, 10) },
        { 4, 0, 40, {} }, { 5, 500, 50, QDate(2026, 3, 10) }, { 6, 600, 60, {} }, { 7, 700, 70, {} } };
    for (const auto& t : trips) {
        addTrip(db, trip(t.id));
        // Each March trip leaves on day id + 1; trip 7 leaves on 2 April, so a March period lists
        // trips 1 to 6 only.
        addMovement(db, t.id, t.id == 7 ? QDateTime(QDate(2026, 4, 2), QTime(8, 0)) : march(int(t.id) + 1), 100);
        if (t.fuel > 0)
            addFueling(db, t.id, t.fuel, false);
        if (t.expense > 0)
            addExpense(db, t.id, t.expense, false);
        // Trip 2 gets no advance row, which is why it comes first in the list order.
        if (t.id != 2)
            addAdvance(db, t.id, 100, t.settled);
    }
    // A second advance for trip 6 (50 given, 7 spent) gives it two listing rows. That makes a
    // 3-row page boundary fall between them.
    db.exec("INSERT INTO adiantamento (idadiantamento, idviagem, valoradiantamento, valorgasto) VALUES (61, 6, 50, 7)");
    // Together with the 7 above, this makes the spent total of 12 that the footer must report.
    db.exec("UPDATE adiantamento SET valorgasto = 5 WHERE idadiantamento = 4");
}

// Trips 1..count in March, each with a fueling of its number and an expense of 1.
void addManyTrips(const Database& db, int count)
{
    // The whole batch goes in one transaction, which is committed at the end.
    data::Transaction tx(db);
    addRegistries(db);
    for (int id = 1; id <= count; ++id) {
        addTrip(db, trip(id));
        // 1 + id % 28 keeps every day within 1..28, so each trip falls in March whatever count is.
        addMovement(db, id, march(1 + id % 28), 100);
        // A fueling equal to the id and an expense of 1 give checkable sums: fuel =
        // count(count+1)/2, and the trip total adds count.
        addFueling(db, id, id, false);
        addExpense(db, id, 1, false);
    }
    tx.commit();
}

QStringList connectionsOfListings()
{
    // Only connection names carrying TripListJob's prefix are counted, so other connections the
    // test opens are ignored.
    return QSqlDatabase::connectionNames().filter(trips::TripListJob::connectionPrefix());
}

void addEngineCaseRows(const QStringList& cases)
{
    // Each row is named case/engine and carries the engine and the case's index into the slot's
    // own table.
    for (Engine e : test::engines())
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(qPrintable(cases[i] + "/" + test::engineName(e))) << int(e) << i;
}

} // namespace

class TestTripSearch : public QObject {
    Q_OBJECT
private slots:
    void periodListing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("filter");
        addEngineCaseRows({ "all branches", "branch 1", "branch 2", "unknown branch", "one day" });
    }
    void periodListing()
    {
        QFETCH(int, engine);
        QFETCH(int, filter);
        test::TestDatabase t { Engine(engine) };
        addListingTrips(t.db());

        const struct {
            trips::TripPeriod period;
            QList<qint64> expected; // in list order: unsettled first
        } cases[] = {
            { { QDate(2026, 3, 2), QDate(2026, 3, 20), std::nullopt }, { 2, 4, 1 } },
            { { QDate(2026, 3, 2), QDate(2026, 3, 20), 1 }, { 4, 1 } },
            { { QDate(2026, 3, 2), QDate(2026, 3, 20), 2 }, { 2 } },
            { { QDate(2026, 3, 2), QDate(2026, 3, 20), 9 }, {} },
            { { QDate(2026, 3, 5), QDate(2026, 3, 5), std::nullopt }, { 1 } },
        };
        const auto rows = trips::listTrips(t.db(), cases[filter].period);
        QCOMPARE(ids(rows), cases[filter].expected);
    }

    // The trip with two fuelings and three expenses is listed once with its true totals,
    // in the period list and alone.
    void listedOnceWithTotals_data() { test::addEngineRows(); }
    void listedOnceWithTotals()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        addListingTrips(t.db());

        const auto period = trips::listTrips(t.db(), { QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt });
        // The whole month adds trip 3; the settled trip 1 is still last.
        QCOMPARE(ids(period), QList<qint64>({ 2, 3, 4, 1 }));
        const auto single = trips::listTrip(t.db(), 1);
        QCOMPARE(single.size(), std::size_t(1));

        // The same field checks run on the row from the period listing and the row from listing
        // trip 1 alone.
        for (const TripListRow* r : { find(period, 1), &single.front() }) {
            QVERIFY(r);
            QCOMPARE(r->totalabastecimento, std::optional<double>(300.75));
            QCOMPARE(r->totaldespesa, std::optional<double>(60.5));
            QCOMPARE(r->totalgastoviagem, std::optional<double>(361.25));
            QCOMPARE(r->codfilial, std::optional<qint64>(1));
            QCOMPARE(r->fantasia, QString("MATRIZ"));
            QCOMPARE(r->placa, QString("ABC1D23"));
            QCOMPARE(r->veiculo, QString("CAVALO 01"));
            QCOMPARE(r->codfunc, std::optional<qint64>(7));
            QCOMPARE(r->nome, QString("JOSE DA SILVA"));
            QCOMPARE(r->situacao, QString("ABERTO"));
            QCOMPARE(r->datasaida, QDate(2026, 3, 5));
            QCOMPARE(r->kmsaida, std::optional<double>(1000));
            QCOMPARE(r->dataentrada, QDate(2026, 3, 7));
            QCOMPARE(r->kmentrada, std::optional<double>(1800));
            QCOMPARE(r->dataadiantamento, QDate(2026, 3, 1));
            QCOMPARE(r->valoradiantamento, std::optional<double>(500));
            QCOMPARE(r->valorgasto, std::optional<double>(0));
            QCOMPARE(r->dataacerto, QDate(2026, 3, 9));
            QCOMPARE(r->dataacerto1, QDate(2026, 3, 9));
            QCOMPARE(r->rota, QString("SAO PAULO - CURITIBA"));
            QCOMPARE(r->obs, QString("CARGA SECA"));
            QCOMPARE(r->vlfrete, 900.0);
        }

        // No children: totals stay empty; no freight reads 0.
        const TripListRow* bare = find(period, 2);
        QVERIFY(bare);
        // No fuelings and no expenses give empty totals rather than 0. vlfrete is a plain double
        // and reads 0.0 when no freight is set.
        QVERIFY(!bare->totalabastecimento && !bare->totaldespesa && !bare->totalgastoviagem);
        QVERIFY(!bare->valoradiantamento);
        QCOMPARE(bare->vlfrete, 0.0);

        // Alone, a trip without movement is still shown; a deleted one gives nothing.
        const auto noMovement = trips::listTrip(t.db(), 5);
        QCOMPARE(noMovement.size(), std::size_t(1));
        QVERIFY(!noMovement.front().datasaida.isValid());
        // An id with no trip gives an empty vector, not an error.
        QVERIFY(trips::listTrip(t.db(), 99).empty());
    }

    // Advance 500, fuelings of 120 and expenses of 30 paid from it (others not): 150
    // spent, 350 left. A trip without advance row has none.
    void advance_data() { test::addEngineRows(); }
    void advance()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        addRegistries(t.db());
        addTrip(t.db(), trip(1));
        addAdvance(t.db(), 1, 500);
        addFueling(t.db(), 1, 70, true);
        addFueling(t.db(), 1, 50, true);
        // Not paid from the advance, so this 400 stays out of vlabastecimento. The same holds for
        // the 45 expense.
        addFueling(t.db(), 1, 400, false);
        addExpense(t.db(), 1, 30, true);
        addExpense(t.db(), 1, 45, false);
        addTrip(t.db(), trip(2));
        // Trip 2 has a fueling paid from an advance but no advance row, so tripAdvance returns
        // nothing for it.
        addFueling(t.db(), 2, 80, true);

        const auto a = trips::tripAdvance(t.db(), 1);
        QVERIFY(a);
        QCOMPARE(a->valoradiantamento, std::optional<double>(500));
        QCOMPARE(a->vlabastecimento, 120.0);
        QCOMPARE(a->vldespesa, 30.0);
        QCOMPARE(a->vltotalgasto, 150.0);
        // 500 − (70 + 50 + 30) = 350.
        QCOMPARE(a->vlrestante, std::optional<double>(350));
        QCOMPARE(a->obs, QString("PARA PEDAGIOS"));
        QVERIFY(!trips::tripAdvance(t.db(), 2));
    }

    // A stored trip as the trip screen opens it: its row with the names it refers to, its
    // advance and movement, and its fuelings and expenses.
    void storedTrip_data() { test::addEngineRows(); }
    void storedTrip()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        addRegistries(t.db());
        addTrip(t.db(), trip(1).freight(1234.5));
        addMovement(t.db(), 1, march(5), 1500.5, 0, 1, 0); // entry gatehouse unknown
        addAdvance(t.db(), 1, 500);
        addFueling(t.db(), 1, 120, true);
        addExpense(t.db(), 1, 30, false);
        addExpense(t.db(), 1, 20, true, 99, 99); // item and supplier unregistered
        addTrip(t.db(), trip(2)); // no freight, advance, movement or children
        const trips::TripStore store(t.db());

        const auto got = store.get(1);
        QVERIFY(got);
        const trips::TripHeader& h = got->header;
        QCOMPARE(QStringList({ QString::number(h.idviagem), QString::number(h.codfilial.value_or(-1)), h.fantasia,
                     h.placa, h.veiculo, h.situacao, h.nome, h.rota, h.obs, QString::number(h.vlfrete) }),
            QStringList({ "1", "1", "MATRIZ", "ABC1D23", "CAVALO 01", "ABERTO", "JOSE DA SILVA", "SAO PAULO - CURITIBA",
                "CARGA SECA", "1234.5" }));
        QVERIFY(got->advance);
        QCOMPARE(got->advance->dataadiantamento, QDate(2026, 3, 1));
        QCOMPARE(got->advance->valoradiantamento, std::optional<double>(500));
        QCOMPARE(got->advance->vltotalgasto, 140.0); // the fueling and the expense paid from it
        // 500 − 140 = 360. dataacerto is an invalid QDate while the advance is unsettled.
        QCOMPARE(got->advance->vlrestante, std::optional<double>(360));
        QCOMPARE(got->advance->dataacerto, QDate());
        QVERIFY(got->movement);
        QCOMPARE(got->movement->datasaida, QDate(2026, 3, 5));
        QCOMPARE(got->movement->kmsaida, std::optional<double>(1500.5));
        // A stored entry km of 0 comes back as 0, not as an empty optional.
        QCOMPARE(got->movement->kmentrada, std::optional<double>(0));
        QCOMPARE(got->movement->dataentrada, QDate(2026, 3, 7));
        QCOMPARE(got->movement->portariasaida, QString("PORTARIA NORTE"));
        QCOMPARE(got->movement->portariaentrada, QString());
        QCOMPARE(got->fuelings.size(), std::size_t(1));
        const trips::FuelingRow& f = got->fuelings[0];
        QCOMPARE(f.valortotal, std::optional<double>(120));
        QCOMPARE(f.pagoadiantamento, QString("S"));
        // The supplier is shown as its code and name joined by " - ".
        QCOMPARE(f.fornecedor, QString("1 - POSTO BOA VIAGEM"));
        QCOMPARE(f.funcionario, QString("JOSE DA SILVA"));
        QCOMPARE(got->expenses.size(), std::size_t(2));
        QCOMPARE(got->expenses[0].item, QString("PEDAGIO"));
        QCOMPARE(got->expenses[0].valor, std::optional<double>(30));
        // The unregistered item and supplier read as empty strings, but the expense and its value
        // are still listed.
        QCOMPARE(got->expenses[1].item, QString());
        QCOMPARE(got->expenses[1].fantasia, QString());
        QCOMPARE(got->expenses[1].valor, std::optional<double>(20));

        const auto bare = store.get(2);
        QVERIFY(bare);
        QCOMPARE(bare->header.vlfrete, 0.0);
        QVERIFY(!bare->advance);
        QVERIFY(!bare->movement);
        QVERIFY(bare->fuelings.empty());
        QVERIFY(bare->expenses.empty());

        // An id with no trip gives an empty result.
        QVERIFY(!store.get(3));
    }

    // Freight 900 at 10 %, fuel 300 (100 "S"), expenses 50 (20 "S"), advance 150.
    void statementTotals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("variant");
        addEngineCaseRows({ "example", "no commission", "no advance row" });
    }
    void statementTotals()
    {
        QFETCH(int, engine);
        QFETCH(int, variant);
        test::TestDatabase t { Engine(engine) };
        addRegistries(t.db());

        const struct {
            std::optional<double> comissao;
            bool withAdvance;
            std::optional<double> vlcomissao;
            double resto;
            double saldo;
        } cases[] = {
            { 10.0, true, 90.0, 30, 490 },
            // Without a percentage the commission stays empty but the balance is kept.
            { std::nullopt, true, std::nullopt, 30, 580 },
            { 10.0, false, 90.0, -120, 340 },
        };
        const auto& c = cases[variant];
        addStatementTrip(t.db(), 42, c.comissao, c.withAdvance);

        const auto s = trips::loadTripStatement(t.db(), 42);
        QCOMPARE(s.totals.vlfrete, 900.0);
        QCOMPARE(s.totals.vlcomissao.has_value(), c.vlcomissao.has_value());
        if (c.vlcomissao)
            QCOMPARE(*s.totals.vlcomissao, *c.vlcomissao);
        QCOMPARE(s.totals.vlabastecimento, 300.0);
        QCOMPARE(s.totals.vldespesa, 50.0);
        QCOMPARE(s.totals.restoadiantamento, c.resto);
        QCOMPARE(s.totals.saldo, c.saldo);

        QVERIFY(s.header);
        // Trip numbers are zero-padded to eight digits.
        QCOMPARE(s.header->idviagemformatado, QString("00000042"));
        QCOMPARE(trips::statementTitle(s.header->idviagemformatado), QString("Viagem - 00000042"));
        QCOMPARE(s.header->vlfrete, 900.0);
        QCOMPARE(s.header->percomisao, c.comissao);
        QCOMPARE(s.header->vlcomisao, c.vlcomissao);
        QCOMPARE(s.header->veiculo, QString("CAVALO 01"));
        QCOMPARE(s.header->nome, QString("JOSE DA SILVA"));
        QCOMPARE(s.header->datasaida, QDate(2026, 3, 5));

        QCOMPARE(s.advance.has_value(), c.withAdvance);
        if (c.withAdvance) {
            QCOMPARE(s.advance->vltotalgasto, 120.0);
            QCOMPARE(s.advance->vlrestante, std::optional<double>(30));
        }
        QVERIFY(s.movement);
        QCOMPARE(s.movement->distancia, std::optional<double>(1000));
        QCOMPARE(s.movement->portariasaida, QString("PORTARIA NORTE"));

        QCOMPARE(s.fuelings.size(), std::size_t(2));
        QCOMPARE(s.fuelings[0].combustivel, QString("DIESEL S10"));
        QCOMPARE(s.fuelings[0].fornecedor2, QString("POSTO BOA VIAGEM"));
        QCOMPARE(s.fuelings[0].pagoadiantamento, QString("N"));
        QCOMPARE(s.fuelings[1].pagoadiantamento, QString("S"));
        // 250.5 of fuel over a 1000 km distance gives 1000 / 250.5 ≈ 3.992, written with a decimal
        // comma and two decimals.
        QCOMPARE(s.consumo, QString("Quantidade combusítvel: 250,5 Consumo: 3,99km/l"));
        QCOMPARE(s.expenses.size(), std::size_t(2));
        QCOMPARE(s.expenses[0].item, QString("PEDAGIO"));
        QCOMPARE(s.expenses[1].pagoadiantamento, QString("S"));
    }

    // Unregistered fuel, supplier, item, vehicle, driver and branch, and no movement:
    // every fueling and expense is still listed (the lists add up to the totals), and
    // the heading keeps the trip's own figures.
    void unknownReferencesStillListed_data() { test::addEngineRows(); }
    void unknownReferencesStillListed()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        addRegistries(t.db());
        addTrip(t.db(), trip(8).branch(9).plate("ZZZ9Z99").driver(99).freight(500.0).commission(12.5));
        addFueling(t.db(), 8, 100, false, 50, 99, 1);
        addFueling(t.db(), 8, 60, true, 30, 1, 99);
        addFueling(t.db(), 8, 40, false, 20, 1, 1);
        addExpense(t.db(), 8, 15, false, 99, 1);
        addExpense(t.db(), 8, 25, true, 1, 99);

        const auto s = trips::loadTripStatement(t.db(), 8);
        QVERIFY(s.header);
        QCOMPARE(s.header->idviagemformatado, QString("00000008"));
        QCOMPARE(s.header->rota, QString("SAO PAULO - CURITIBA"));
        QCOMPARE(s.header->vlfrete, 500.0);
        // 500 × 12.5 % = 62.5, taken from the trip's own freight and percentage even though its
        // vehicle, driver and branch are unregistered.
        QCOMPARE(s.header->vlcomisao, std::optional<double>(62.5));
        QVERIFY(s.header->veiculo.isEmpty() && s.header->nome.isEmpty() && s.header->fantasia.isEmpty());
        QVERIFY(!s.header->datasaida.isValid());

        // Summing the listed values and comparing them with the totals shows that no fueling or
        // expense was dropped by a missing reference.
        double fuel = 0;
        for (const auto& f : s.fuelings)
            fuel += *f.valortotal;
        double expenses = 0;
        for (const auto& e : s.expenses)
            expenses += *e.valor;
        QCOMPARE(s.fuelings.size(), std::size_t(3));
        QCOMPARE(fuel, s.totals.vlabastecimento);
        QCOMPARE(s.expenses.size(), std::size_t(2));
        QCOMPARE(expenses, s.totals.vldespesa);
        QCOMPARE(s.fuelings[0].combustivel, QString());
        QCOMPARE(s.fuelings[1].fornecedor2, QString());
        QCOMPARE(s.expenses[0].item, QString());
        QCOMPARE(s.expenses[1].fantasia, QString());
        // No movement: no distance, so only the quantity.
        QCOMPARE(s.consumo, QString("Quantidade combusítvel: 100"));

        // An unknown trip gives a statement without a header.
        QVERIFY(!trips::loadTripStatement(t.db(), 77).header);
    }

    void zeroQuantityConsumption_data() { test::addEngineRows(); }
    void zeroQuantityConsumption()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        addRegistries(t.db());
        addTrip(t.db(), trip(3));
        addMovement(t.db(), 3, march(5), 1000, 1400);
        // A fueling with quantity 0: the 400 km distance is known, but no km/l figure is written.
        addFueling(t.db(), 3, 50, false, 0);
        const auto s = trips::loadTripStatement(t.db(), 3);
        QCOMPARE(s.consumo, QString("Quantidade combusítvel: 0"));
    }

    void consumptionLine_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("distance"); // negative: none recorded
        QTest::addColumn<QString>("expected");
        // 400 / 100 = 4, written without decimals.
        QTest::newRow("whole") << 100.0 << 400.0 << "Quantidade combusítvel: 100 Consumo: 4km/l";
        // 1000 / 300 = 3.333…, rounded to two decimals with a comma.
        QTest::newRow("rounded") << 300.0 << 1000.0 << "Quantidade combusítvel: 300 Consumo: 3,33km/l";
        QTest::newRow("nothing fueled") << 0.0 << 400.0 << "Quantidade combusítvel: 0";
        // A distance of −1 is passed as an empty optional, so only the quantity is written, as
        // 12,25.
        QTest::newRow("no distance") << 12.25 << -1.0 << "Quantidade combusítvel: 12,25";
    }
    void consumptionLine()
    {
        QFETCH(double, quantity);
        QFETCH(double, distance);
        QFETCH(QString, expected);
        QCOMPARE(trips::consumptionLine(quantity, distance < 0 ? std::nullopt : std::optional(distance)), expected);
    }

    void tripNumber()
    {
        QCOMPARE(trips::tripNumberText(42), QString("00000042"));
        // A number wider than eight digits is written in full, without being cut.
        QCOMPARE(trips::tripNumberText(123456789), QString("123456789"));
    }

    // Pages put together are the whole listing, row for row, also where one trip's two
    // rows fall on both sides of a page boundary; the footer is summed by the database.
    void pagesMakeTheWholeListing_data() { test::addEngineRows(); }
    void pagesMakeTheWholeListing()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        addPagedTrips(t.db());
        const trips::TripPeriod march { QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt };

        const auto whole = trips::listTrips(t.db(), march);
        QCOMPARE(ids(whole), QList<qint64>({ 2, 4, 6, 6, 3, 5, 1 }));
        std::vector<TripListRow> paged;
        const QList<QList<qint64>> expectedPages { { 2, 4, 6 }, { 6, 3, 5 }, { 1 }, {} };
        for (int page = 0; page < expectedPages.size(); ++page) {
            // Page n asks for offset n × 3 and limit 3. The fourth page starts past the seven rows
            // and must come back empty.
            const auto rows = trips::listTripPage(t.db(), march, page * 3, 3);
            QCOMPARE(ids(rows), expectedPages[page]);
            paged.insert(paged.end(), rows.begin(), rows.end());
        }
        QCOMPARE(paged.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            QCOMPARE(paged[i].valoradiantamento, whole[i].valoradiantamento);
            QCOMPARE(paged[i].valorgasto, whole[i].valorgasto);
            QCOMPARE(paged[i].dataacerto, whole[i].dataacerto);
            QCOMPARE(paged[i].totalabastecimento, whole[i].totalabastecimento);
            QCOMPARE(paged[i].totaldespesa, whole[i].totaldespesa);
            QCOMPARE(paged[i].totalgastoviagem, whole[i].totalgastoviagem);
        }
        // Trip 6's two advances, one on each page.
        QCOMPARE(paged[2].valoradiantamento, std::optional<double>(100));
        QCOMPARE(paged[3].valoradiantamento, std::optional<double>(50));
        // Each of trip 6's rows carries the trip's full fuel and expense, 600 + 60 = 660.
        QCOMPARE(paged[3].totalgastoviagem, std::optional<double>(660));
        // The trip total is empty when the expense total is empty, even though trip 2 has a 200
        // fueling.
        QCOMPARE(paged[0].totalgastoviagem, std::nullopt); // trip 2 has no expense

        const trips::TripListTotals totals = trips::tripListTotals(t.db(), march);
        QCOMPARE(totals.rows, qint64(7));
        // Trip 7 is out of the period. Trips 1–6 fuel 1700, and trip 6's 600 is counted once for
        // each of its two rows: 2300.
        QCOMPARE(totals.totalabastecimento, 2300.0);
        // 10 + 30 + 40 + 50 + 60 = 190, plus trip 6's second row of 60, makes 250.
        QCOMPARE(totals.totaldespesa, 250.0);
        // Trips 2 and 4 lack a fueling or an expense and add nothing. 110 + 330 + 550 + 660 + 660
        // = 2310.
        QCOMPARE(totals.totalgastoviagem, 2310.0);
        QCOMPARE(totals.valorgasto, 12.0);
        const trips::TripListTotals none
            = trips::tripListTotals(t.db(), { QDate(2025, 1, 1), QDate(2025, 1, 31), std::nullopt });
        QCOMPARE(none.rows, qint64(0));
        // An empty period still gives a row count of 0 and fuel totals of 0.0.
        QCOMPARE(none.totalabastecimento, 0.0);
    }

    // The grid's model holds only the pages asked for; the footer covers every row.
    void modelFetchesPagesFromTheWorker_data() { test::addEngineRows(); }
    void modelFetchesPagesFromTheWorker()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        // Fifty rows past two full pages, so the listing takes three pages, the last one partial.
        const int count = 2 * trips::TripListJob::pageSize + 50;
        addManyTrips(t.db(), count);
        const trips::TripPeriod march { QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt };
        const auto whole = trips::listTrips(t.db(), march);

        trips::TripListModel model;
        trips::TripListJob job;
        bool ready = false;
        QString failure;
        // The model is given a callback that asks the job for the next page whenever the model
        // wants more rows.
        model.startPaged([&] { return job.fetchMore(); });
        trips::TripListJob::Handlers h;
        h.page = [&](std::vector<TripListRow> rows, bool more) { model.appendRows(std::move(rows), more); };
        h.totals = [&](const trips::TripListTotals& totals) { model.setTotals(totals); };
        h.failed = [&](const QString& text) { failure = text; };
        h.ready = [&] { ready = true; };
        // The job gets connection settings, not the test's database handle, and reports back
        // through the handlers until ready or failed.
        job.start(t.settings(), march, h);
        QTRY_VERIFY_WITH_TIMEOUT(ready || !failure.isEmpty(), 20000);
        QCOMPARE(failure, QString());

        // After start, the model holds only the first page, while the totals already cover every
        // row.
        QCOMPARE(model.rowCount(), trips::TripListJob::pageSize);
        QVERIFY(model.totals());
        QCOMPARE(model.totals()->rows, qint64(count));
        QCOMPARE(model.totals()->totalabastecimento, count * (count + 1) / 2.0);
        QCOMPARE(model.totals()->totalgastoviagem, count * (count + 1) / 2.0 + count);
        for (const int expected : { 2 * trips::TripListJob::pageSize, count }) {
            QVERIFY(model.canFetchMore({}));
            model.fetchMore({});
            // Once a page has been requested, canFetchMore stays false until that page arrives, so
            // two pages are never requested at once.
            QVERIFY(!model.canFetchMore({})); // one page at a time
            QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), expected, 20000);
        }
        QVERIFY(!model.canFetchMore({}));
        // The pages joined in the model match the single-query listing row for row.
        QCOMPARE(ids(model.rows()), ids(whole));
        QCOMPARE(model.rows().back().totalgastoviagem, whole.back().totalgastoviagem);
    }

    // A listing opens a connection of its own; whatever becomes of the listing, the
    // connection does not outlive it.
    void listingLeavesNoConnection_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("how");
        for (Engine e : test::engines())
            for (const char* how : { "failing statement", "database that cannot be opened", "finished" })
                QTest::newRow(qPrintable(QString("%1/%2").arg(how, test::engineName(e)))) << int(e) << QString(how);
    }
    void listingLeavesNoConnection()
    {
        QFETCH(int, engine);
        QFETCH(QString, how);
        // Both the failing statement and the unopenable database must end in the failed handler.
        const bool fails = how != "finished";
        // The database is built with the second argument false in both failing cases, which is all
        // that sets "failing statement" apart from "finished".
        test::TestDatabase t { Engine(engine), !fails };
        data::ConnectionSettings settings = t.settings();
        if (how == "database that cannot be opened") {
            if (settings.engine == Engine::Sqlite)
                settings.sqlitePath = "/dev/null/tramonel.db";
            else
                settings.database += "_que_nao_existe";
        }
        // No listing connection may be left over before the job starts, or the later checks would
        // mean nothing.
        QVERIFY(connectionsOfListings().isEmpty());
        {
            trips::TripListJob job;
            bool ready = false;
            QString failure;
            trips::TripListJob::Handlers h;
            h.page = [](std::vector<TripListRow>, bool) {};
            h.totals = [](const trips::TripListTotals&) {};
            h.failed = [&](const QString& text) { failure = text; };
            h.ready = [&] { ready = true; };
            job.start(settings, { QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt }, h);
            QTRY_VERIFY_WITH_TIMEOUT(ready || !failure.isEmpty(), 20000);
            QCOMPARE(!failure.isEmpty(), fails);
            QCOMPARE(job.isRunning(), false);
            // After a failure the connection must be gone while the job object still exists. After
            // a finish it is checked only once the job is destroyed at the end of the block.
            if (fails)
                QCOMPARE(connectionsOfListings(), QStringList());
        }
        QCOMPARE(connectionsOfListings(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTripSearch)
#include "tst_tripsearch.moc"
