#include "FuelingListFixture.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "fueling/FuelingStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;
using fueling::FuelingPeriod;
using fueling::FuelingStore;
using test::listed;
using test::march;

namespace {

// One listed row as "column=value" texts of the columns named, for whole-row comparison.
QString rowText(const data::Rows& r, int row, const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns) {
        const QVariant v = r.value(row, c);
        QString text;
        if (v.isNull())
            text = "-";
        else if (c == "data")
            text = data::toDate(v).toString("dd/MM");
        else if (c == "kml")
            text = QString::number(data::toNumber(v), 'f', 2);
        else
            text = data::displayText(v);
        parts << c + "=" + text;
    }
    return parts.join(" ");
}

QStringList column(const data::Rows& r, const QString& name)
{
    QStringList out;
    for (int i = 0; i < r.count(); ++i)
        out << (r.value(i, name).isNull() ? QString("-") : data::displayText(r.value(i, name)));
    return out;
}

FuelingPeriod period(QDate from, QDate to, std::optional<qint64> branch = std::nullopt)
{
    return { from, to, branch };
}

} // namespace

class TestFuelingList : public QObject {
    Q_OBJECT
private slots:
    // Which fuelings a period lists: trips' and not, both days whole, by date.
    void listsThePeriod_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("branch"); // 0: every branch
        QTest::addColumn<QStringList>("ids");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            const auto row = [&](const char* name) { return &(QTest::newRow(qPrintable(en + name)) << int(e)); };
            *row("whole month") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 0
                                << QStringList { "4", "1", "2", "6", "3" };
            *row("last day late at night") << QDate(2026, 3, 20) << QDate(2026, 3, 31) << 0 << QStringList { "6", "3" };
            *row("one day") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << 0 << QStringList { "1", "2" };
            *row("one branch") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 2 << QStringList { "2", "6" };
            *row("branch without fuelings") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 9 << QStringList {};
            *row("start after end") << QDate(2026, 3, 31) << QDate(2026, 3, 1) << 0 << QStringList {};
            *row("no end date") << QDate(2026, 3, 1) << QDate() << 0 << QStringList {};
            *row("no start date") << QDate() << QDate(2026, 3, 31) << 0 << QStringList {};
        }
    }
    void listsThePeriod()
    {
        QFETCH(int, engine);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, branch);
        QFETCH(QStringList, ids);
        test::TestDatabase t { Engine(engine) };
        test::addListRegistry(t.db());
        // 1 and 2 on the 5th (2 of a trip, branch 2), 3 on the 31st just before midnight,
        // 4 on the 1st at midnight, 5 on the 1st of April at midnight, 6 a trip's on the
        // last day at noon (branch 2), 7 the day before the month.
        test::addFueling(t.db(), listed(2).trip(40).branch(2).at(march(5, 9)));
        test::addFueling(t.db(), listed(1).at(march(5, 7)));
        test::addFueling(t.db(), listed(3).at(march(31, 23, 59)));
        test::addFueling(t.db(), listed(4).at(march(1, 0)));
        test::addFueling(t.db(), listed(5).at(QDateTime(QDate(2026, 4, 1), QTime(0, 0))));
        test::addFueling(t.db(), listed(6).trip(41).branch(2).at(march(31, 12)));
        test::addFueling(t.db(), listed(7).at(QDateTime(QDate(2026, 2, 28), QTime(23, 59))));

        const data::Rows r
            = FuelingStore(t.db()).list(period(from, to, branch ? std::optional<qint64>(branch) : std::nullopt));
        QCOMPARE(column(r, "idabs"), ids);
    }

    // A fueling whose vehicle, fuel or supplier is gone is still listed, those columns empty.
    void missingRegistryRowsLeaveColumnsEmpty_data() { test::addEngineRows(); }
    void missingRegistryRowsLeaveColumnsEmpty()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::addListRegistry(t.db());
        test::addFueling(t.db(), listed(1).trip(40).at(march(2)));
        test::addFueling(t.db(), listed(2).vehicle(99).at(march(3)));
        test::addFueling(t.db(), listed(3).fuel(99).at(march(4)));
        test::addFueling(t.db(), listed(4).supplier(99).at(march(5)));
        test::addFueling(t.db(), listed(5).vehicle(0).fuel(0).supplier(0).at(march(6)));

        const data::Rows r = FuelingStore(t.db()).list(period(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        const QStringList columns { "idabs", "idviagem", "veiculo", "placa", "combustival", "idfornec", "fantasia" };
        QStringList got;
        for (int i = 0; i < r.count(); ++i)
            got << rowText(r, i, columns);
        const QString full = "veiculo=CAVALO D'ELBA 440 placa=ABC1D23";
        const QString fuel = "combustival=DIESEL S10 TESTE";
        const QString supplier = "idfornec=5 fantasia=AUTO POSTO D'ÁGUA";
        QCOMPARE(got,
            QStringList({ "idabs=1 idviagem=40 " + full + " " + fuel + " " + supplier,
                "idabs=2 idviagem=- veiculo=- placa=- " + fuel + " " + supplier,
                "idabs=3 idviagem=- " + full + " combustival=- " + supplier,
                "idabs=4 idviagem=- " + full + " " + fuel + " idfornec=- fantasia=-",
                "idabs=5 idviagem=- veiculo=- placa=- combustival=- idfornec=- fantasia=-" }));
    }

    // Km/l: distance since the same vehicle's previous fueling that has a reading,
    // over this fueling's quantity; empty when either is missing.
    void kilometresPerLitre_data() { test::addEngineRows(); }
    void kilometresPerLitre()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::addListRegistry(t.db());
        const auto add = [&](test::ListedFueling f) { test::addFueling(t.db(), f); };
        // Vehicle 7: a reading in February (before the period), then March.
        add(listed(1).at(QDateTime(QDate(2026, 2, 20), QTime(8, 0))).km(1000).qty(100));
        add(listed(2).at(march(2)).km(1505).qty(50)); // 505 km / 50 = 10.10
        add(listed(3).at(march(3)).km(0).qty(40)); // no reading: empty
        add(listed(4).at(march(4)).km(1905).qty(0)); // no quantity: empty
        add(listed(5).at(march(5)).km(2205).qty(30)); // since 4 (1905): 300 / 30 = 10.00
        // Vehicle 8 in between does not count for vehicle 7; its first reading has none before it.
        add(listed(6).vehicle(8).at(march(3)).km(500).qty(20));
        add(listed(7).vehicle(8).at(march(6)).km(800).qty(40)); // 300 / 40 = 7.50
        // Two at one moment: the lower number is the earlier.
        add(listed(9).at(march(7)).km(2505).qty(30)); // since 8: 105 / 30 = 3.50
        add(listed(8).at(march(7)).km(2400).qty(13)); // since 5 (2205): 195 / 13 = 15.00
        // A vehicle no longer known keeps no chain of readings.
        add(listed(10).vehicle(0).at(march(8)).km(3000).qty(10));

        const data::Rows r = FuelingStore(t.db()).list(period(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        QStringList got;
        for (int i = 0; i < r.count(); ++i)
            got << rowText(r, i, { "idabs", "kml" });
        QCOMPARE(got,
            QStringList({ "idabs=2 kml=10.10", "idabs=3 kml=-", "idabs=6 kml=-", "idabs=4 kml=-", "idabs=5 kml=10.00",
                "idabs=7 kml=7.50", "idabs=8 kml=15.00", "idabs=9 kml=3.50", "idabs=10 kml=-" }));
    }

    // The columns the grid names, in its order.
    void columnsInGridOrder()
    {
        test::TestDatabase t;
        const data::Rows r = FuelingStore(t.db()).list(period(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        const QStringList expected { "idabs", "idviagem", "codfilial", "data", "veiculo", "placa", "hodometro", "qtde",
            "numdoc", "pagoadiantamento", "valortotal", "combustival", "idfornec", "fantasia", "kml", "codveiculo",
            "codcombustivel", "codfornec", "codfunc" };
        QCOMPARE(r.columnCount(), int(fueling::FuelingListColumns));
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(r.fields().fieldName(i).toLower(), expected.at(i));
    }
};

QTEST_GUILESS_MAIN(TestFuelingList)
#include "tst_fuelinglist.moc"
