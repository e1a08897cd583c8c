#include "fleet/Odometer.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;

namespace {

const QDate today(2026, 6, 30);

// Readings of vehicle 1 as "source:km@days" (days from today, negative in the past):
// F fueling, S gate exit, E gate return, O closed order, A open order.
void writeReadings(const data::Database& db, const QString& readings)
{
    const test::Fixture f(db);
    f.trip(1).plate("ABC1D23");
    int n = 0;
    for (const QString& reading : readings.split(' ', Qt::SkipEmptyParts)) {
        ++n;
        const QChar source = reading.at(0);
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

        const fleet::VehicleOdometer o = fleet::Odometer(t.db()).of(1, today);
        // The fleet's list reads every vehicle at once and must agree.
        const QHash<qint64, fleet::VehicleOdometer> all = fleet::Odometer(t.db()).ofAll(today);
        QCOMPARE(all.contains(1), o.current.has_value());
        QCOMPARE(all.value(1).current.has_value() ? all.value(1).current->km : 0.0, o.current ? o.current->km : 0.0);
        QCOMPARE(all.value(1).kmPerDay, o.kmPerDay);
        QCOMPARE(all.value(2).current ? all.value(2).current->km : 0.0, 99000.0);
        QCOMPARE(o.current.has_value(), km > 0);
        if (o.current) {
            QCOMPARE(o.current->km, km);
            QCOMPARE(o.current->date, today.addDays(daysAgo));
        }
        QCOMPARE(o.kmPerDay.has_value(), kmPerDay >= 0);
        if (o.kmPerDay)
            QCOMPARE(*o.kmPerDay, kmPerDay);
    }
};

QTEST_GUILESS_MAIN(TestOdometer)
#include "tst_odometer.moc"
