/*
 * Tests the odometer lookups against fuelings, gate exits and returns, and maintenance orders on
 * every engine. One test covers the latest reading and the km per day of a vehicle, checked both
 * alone and in the fleet-wide query. The other covers the lowest and highest reading of each
 * vehicle in a period. writeReadings turns a short text into rows for vehicle 1, dated relative to
 * a fixed day.
 */
#include "fleet/Odometer.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;

namespace {

// A fixed today keeps every day offset in the data rows independent of when the tests run.
const QDate today(2026, 6, 30);

// Readings of vehicle 1 as "source:km@days" (days from today, negative in the past):
// F fueling, S gate exit, E gate return, O closed order, A open order.
void writeReadings(const data::Database& db, const QString& readings)
{
    const test::Fixture f(db);
    // Gate movements reach the vehicle through trip 1, which carries its plate.
    f.trip(1).plate("ABC1D23");
    // A single counter numbers rows of every source, so each row gets its own id.
    int n = 0;
    for (const QString& reading : readings.split(' ', Qt::SkipEmptyParts)) {
        ++n;
        const QChar source = reading.at(0);
        // "S:1600@-5" gives source S, 1600 km and today minus 5 days.
        const double km = reading.section(':', 1).section('@', 0, 0).toDouble();
        const QDate when = today.addDays(reading.section('@', 1).toInt());
        if (source == 'F')
            f.fueling(n).set("codveiculo", 1).set("hodometro", km).set("data", when);
        else if (source == 'S')
            f.movement(n).set("idviagem", 1).set("kmsaida", km).set("datasaida", when);
        else if (source == 'E')
            f.movement(n).set("idviagem", 1).set("kmentrada", km).set("dataentrada", when);
        else
            test::FixtureRow(db, "manutencao", "idmanutencao", n)
                .set("codveiculo", 1)
                .set("situacao", QString(source == 'O' ? "FECHADA" : "ABERTA"))
                .set("datasaida", when)
                .set("hodometro", km);
    }
}

} // namespace

class TestOdometer : public QObject {
    Q_OBJECT
private slots:
    void readsTheLatestTrustworthyReading_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("readings");
        QTest::addColumn<double>("km"); // 0: no reading
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<double>("kmPerDay"); // -1: none
        // Every case runs once per engine, with the engine's name prefixed to the row name.
        for (Engine e : test::engines()) {
            const auto row
                = [&](const char* name) { return &QTest::newRow(qPrintable(test::engineName(e) + ' ' + name)); };
            *row("no reading") << int(e) << "" << 0.0 << 0 << -1.0;
            *row("fueling latest") << int(e) << "F:1000@-20 F:1500@-10" << 1500.0 << -10 << 50.0;
            *row("gate exit latest") << int(e) << "F:1000@-20 S:1600@-5" << 1600.0 << -5 << 40.0;
            *row("gate return latest") << int(e) << "F:1000@-20 S:1600@-5 E:1900@-2" << 1900.0 << -2 << 50.0;
            *row("closed order latest") << int(e) << "F:1000@-20 O:1950@-1" << 1950.0 << -1 << 50.0;
            *row("open order ignored") << int(e) << "F:1000@-20 A:5000@-1" << 1000.0 << -20 << -1.0;
            *row("zero ignored") << int(e) << "F:1000@-20 F:0@-1 S:0@-1" << 1000.0 << -20 << -1.0;
            *row("future ignored") << int(e) << "F:1000@-20 F:9000@3 O:9500@1" << 1000.0 << -20 << -1.0;
            *row("reading today counts") << int(e) << "F:1000@-10 S:1100@0" << 1100.0 << 0 << 10.0;
            *row("lower later reading not trusted") << int(e) << "F:5000@-20 F:500@-10" << 5000.0 << -20 << -1.0;
            *row("same reading, last day seen") << int(e) << "F:1000@-10 S:1000@-3" << 1000.0 << -3 << 0.0;
            *row("km per day over 90 days") << int(e) << "F:1000@-200 F:3000@-80 F:4800@-20" << 4800.0 << -20 << 30.0;
            *row("nothing in 90 days") << int(e) << "F:1000@-200 F:3000@-100" << 3000.0 << -100 << -1.0;
            *row("gate reading before the 90 days not read")
                << int(e) << "F:1000@-200 S:3000@-100" << 1000.0 << -200 << -1.0;
            *row("order reading of any age") << int(e) << "F:1000@-200 O:3000@-100" << 3000.0 << -100 << -1.0;
        }
    }
    void readsTheLatestTrustworthyReading()
    {
        QFETCH(int, engine);
        QFETCH(QString, readings);
        QFETCH(double, km);
        QFETCH(int, daysAgo);
        QFETCH(double, kmPerDay);
        test::TestDatabase t { Engine(engine) };
        const test::Fixture f(t.db());
        f.vehicle(1).plate("ABC1D23");
        f.vehicle(2).plate("OTH0001");
        // Another vehicle's readings, higher and later, never count.
        f.fueling(900).set("codveiculo", 2).set("hodometro", 99000).set("data", today);
        f.trip(900).plate("OTH0001");
        f.movement(900).set("idviagem", 900).set("kmsaida", 98000).set("datasaida", today);
        writeReadings(t.db(), readings);

        // The single-vehicle query and the fleet query below are compared field by field.
        const fleet::VehicleOdometer o = fleet::Odometer(t.db()).of(1, today);
        // The fleet's list reads every vehicle at once and must agree.
        const QHash<qint64, fleet::VehicleOdometer> all = fleet::Odometer(t.db()).ofAll(today);
        QCOMPARE(all.contains(1), o.current.has_value());
        QCOMPARE(all.value(1).current.has_value() ? all.value(1).current->km : 0.0, o.current ? o.current->km : 0.0);
        QCOMPARE(all.value(1).kmPerDay, o.kmPerDay);
        // The fleet query is expected to also return vehicle 2 with its fueling reading.
        QCOMPARE(all.value(2).current ? all.value(2).current->km : 0.0, 99000.0);
        // A km of 0 in the data rows stands for no reading at all.
        QCOMPARE(o.current.has_value(), km > 0);
        if (o.current) {
            QCOMPARE(o.current->km, km);
            QCOMPARE(o.current->date, today.addDays(daysAgo));
        }
        QCOMPARE(o.kmPerDay.has_value(), kmPerDay >= 0);
        if (o.kmPerDay)
            QCOMPARE(*o.kmPerDay, kmPerDay);
    }

    // Period from 200 days ago to 10 days ahead: readings after today are not trusted.
    void spansThePeriodsReadings_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("readings");
        QTest::addColumn<double>("lowest"); // 0: no reading in the period
        QTest::addColumn<double>("highest");
        for (Engine e : test::engines()) {
            const auto row
                = [&](const char* name) { return &QTest::newRow(qPrintable(test::engineName(e) + ' ' + name)); };
            *row("no reading") << int(e) << "F:1000@-300" << 0.0 << 0.0;
            *row("one reading") << int(e) << "F:1000@-300 F:2000@-20" << 2000.0 << 2000.0;
            *row("every source") << int(e) << "S:1200@-150 F:1500@-100 O:1900@-50 E:2500@-10" << 1200.0 << 2500.0;
            *row("lowest from a return, highest from an order")
                << int(e) << "E:900@-199 F:1500@-100 O:3000@-1" << 900.0 << 3000.0;
            *row("open order ignored") << int(e) << "F:1000@-20 A:5000@-1 A:10@-2" << 1000.0 << 1000.0;
            *row("zero ignored") << int(e) << "F:1000@-20 F:0@-1 S:0@-1 O:0@-3" << 1000.0 << 1000.0;
            *row("outside the period ignored") << int(e) << "F:100@-201 F:1000@-20 S:50@-250" << 1000.0 << 1000.0;
            *row("after today ignored") << int(e) << "F:1000@-20 F:9000@3 O:9500@1 S:9900@2" << 1000.0 << 1000.0;
            *row("first and last day count") << int(e) << "F:1000@-200 S:1700@0" << 1000.0 << 1700.0;
        }
    }
    void spansThePeriodsReadings()
    {
        QFETCH(int, engine);
        QFETCH(QString, readings);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        test::TestDatabase t { Engine(engine) };
        const test::Fixture f(t.db());
        f.vehicle(1).plate("ABC1D23");
        f.vehicle(2).plate("OTH0001");
        // Vehicle 2 has one reading in the period, so its lowest and highest are equal and km() is
        // expected to be 0.
        f.fueling(900).set("codveiculo", 2).set("hodometro", 99000).set("data", today.addDays(-5));
        writeReadings(t.db(), readings);

        const QHash<qint64, fleet::OdometerSpan> spans
            = fleet::Odometer(t.db()).spanOfAll(today.addDays(-200), today.addDays(10), today);
        QCOMPARE(spans.contains(1), lowest > 0);
        QCOMPARE(spans.value(1).lowest, lowest);
        QCOMPARE(spans.value(1).highest, highest);
        QCOMPARE(spans.value(2).km(), 0.0);
        QCOMPARE(spans.value(2).highest, 99000.0);
    }
};

QTEST_GUILESS_MAIN(TestOdometer)
#include "tst_odometer.moc"
