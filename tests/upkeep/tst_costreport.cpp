/*
 * Checks the per-vehicle cost-per-km report against a small fleet written into a test database,
 * using rows, totals, chart, CSV output and the screen. The fixture arrays are read twice:
 * writeFixture fills the tables from them, and expected() rebuilds each vehicle's readings and
 * costs by hand, so a change to the arrays moves both sides together. The engine-driven tests run
 * once per row from addEngineRows. Rows are compared as text lines of nine columns at four
 * decimals, so the numbers must agree to that precision.
 */
#include "app/Screens.h"
#include "report/Format.h"
#include "report/Layout.h"
#include "report/PreviewWindow.h"
#include "reports/CommandLine.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "upkeep/CostReport.h"
#include "upkeep/CostWindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <map>
#include <optional>

using namespace tramonel;
using data::Engine;

namespace {

// The period under test. Today falls after its end, so a trip still out on today ends after the
// period.
const reports::RevenuePeriod march { QDate(2026, 3, 1), QDate(2026, 3, 31) };
const QDate today(2026, 4, 10);

QDate day(int month, int d)
{
    return QDate(2026, month, d);
}

// The fixture as plain numbers: written to the database, and read again below to work
// out by hand what the report must say.
struct Vehicle {
    qint64 id;
    // Empty for a vehicle with no branch; such vehicles are keyed 99 below, so they sort after
    // every branch.
    std::optional<qint64> branch;
};
struct Fueling {
    qint64 vehicle;
    QDate when;
    // Odometer at the fueling; a value of 0 or less never counts as a reading.
    double km;
    double litres;
    double cost;
};
struct Order {
    qint64 vehicle;
    // Only a closed order whose closedOn falls in the period adds its lines and its odometer
    // reading.
    bool closed;
    QDate closedOn;
    double km;
    std::vector<std::pair<double, double>> lines; // quantity, unit price
};
struct Trip {
    qint64 vehicle;
    QDate out;
    QDate back; // invalid: still out
    // Odometer out and back; 0 means no reading, as read() skips it.
    double kmOut;
    double kmBack;
    // Each value becomes its own expense row with quantity 1.
    std::vector<double> expenses;
};

const std::vector<Vehicle> vehicles {
    { 1, 1 }, // every source of readings and costs
    { 2, 1 }, // fuelings, but a single reading: 0 km
    { 3, 2 }, // an order closed on the period's last day
    { 4, std::nullopt }, // no branch; trip expenses only, no reading
    { 5, 1 }, // an open order, an order closed after the period, fuelings around it: not listed
    { 6, 2 }, // the dearest per km
    { 10, 1 }, // sorts before 2 by its text
};
// Fuelings outside March 1–31, namely vehicle 1's of Feb 28 and both of vehicle 5's, add nothing.
const std::vector<Fueling> fuelings {
    { 1, day(3, 5), 10000, 100, 600 },
    { 1, day(3, 20), 12000, 150, 900.25 },
    { 1, day(2, 28), 9000, 90, 540 },
    { 2, day(3, 10), 50000, 80, 480.4 },
    { 3, day(3, 1), 68000, 50, 300 },
    { 5, day(2, 15), 3000, 40, 240 },
    { 5, day(4, 1), 3500, 40, 240 },
    { 6, day(3, 3), 1000, 10, 100 },
    { 6, day(3, 4), 1100, 10, 100.5 },
    { 10, day(3, 31), 7000, 20, 130 },
    { 10, day(3, 2), 6000, 30, 190 },
};
// Of vehicle 1's three orders only the first counts: 2 × 150.25 + 1 × 99.9 = 400.4 of upkeep, with
// a reading of 11000 km.
const std::vector<Order> orders {
    { 1, true, day(3, 15), 11000, { { 2, 150.25 }, { 1, 99.9 } } },
    { 1, true, day(4, 2), 13000, { { 1, 500 } } },
    { 1, false, {}, 0, { { 1, 300 } } },
    { 3, true, day(3, 31), 70000, { { 1, 1000 } } },
    { 5, false, {}, 0, { { 3, 10 } } },
    { 5, true, day(4, 1), 3600, { { 1, 77 } } },
};
// Vehicle 1's trip adds readings 9800 and 12500, which widen its span to 2700 km, plus 200 of
// expenses. Vehicle 4's trip has 0 km both ways, so only its 50 counts. Vehicle 2's trip left in
// February and adds nothing.
const std::vector<Trip> trips {
    { 1, day(3, 2), day(3, 25), 9800, 12500, { 120.5, 79.5 } }, { 4, day(3, 10), day(3, 12), 0, 0, { 50 } },
    { 2, day(2, 20), day(2, 25), 0, 0, { 999 } },
    { 10, day(3, 28), {}, 0, 0, { 10 } }, // still out after the period: its expenses do not count
};

// Zero-pads the id to four digits, so 10 gives AAA0010. Trip rows are given only this plate, not a
// vehicle id.
QString plate(qint64 vehicle)
{
    return QString("AAA%1").arg(vehicle, 4, 10, QChar('0'));
}

void writeFixture(const data::Database& db)
{
    const test::Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.branch(2).name("FILIAL SUL");
    for (const Vehicle& v : vehicles) {
        auto row = f.vehicle(v.id);
        row.name(QString("CAVALO %1").arg(v.id)).plate(plate(v.id)).set("cor", "BRANCO");
        if (v.branch)
            row.branch(*v.branch);
    }
    // Row ids restart at 1 for each table and count up in list order.
    qint64 n = 0;
    for (const Fueling& x : fuelings)
        f.fueling(++n)
            .set("codveiculo", x.vehicle)
            .set("data", x.when)
            .set("hodometro", x.km)
            .set("qtde", x.litres)
            .set("valortotal", x.cost);
    n = 0;
    qint64 line = 0;
    for (const Order& o : orders) {
        {
            // The order row lives in its own block, so the object ends before the item rows
            // pointing at it are made.
            test::FixtureRow order(db, "manutencao", "idmanutencao", ++n);
            order.set("codveiculo", o.vehicle)
                .set("tipo", "CORRETIVA")
                .set("situacao", QString(o.closed ? "FECHADA" : "ABERTA"))
                .set("dataentrada", day(3, 1));
            // Open orders leave datasaida and hodometro unset.
            if (o.closed)
                order.set("datasaida", o.closedOn).set("hodometro", o.km);
        }
        // Item ids run on across all orders, and each item points back to its order through n. For
        // example, the fourth order's single line is item 5.
        for (const auto& [qtde, price] : o.lines)
            test::FixtureRow(db, "manutencaoitem", "idmanutencaoitem", ++line)
                .set("idmanutencao", n)
                .set("servico", "SERVICO")
                .set("qtde", qtde)
                .set("valorunitario", price);
    }
    n = 0;
    qint64 expense = 0;
    for (const Trip& t : trips) {
        // Each trip gets one movement with the same id, holding its dates and odometer readings.
        f.trip(++n).plate(plate(t.vehicle)).set("situacao", "ABERTO");
        // A trip not yet back stores a null QVariant typed as QDate for its return date.
        f.movement(n)
            .set("idviagem", n)
            .set("datasaida", t.out)
            .set("kmsaida", t.kmOut)
            .set("dataentrada", t.back.isValid() ? QVariant(t.back) : QVariant(QMetaType(QMetaType::QDate)))
            .set("kmentrada", t.kmBack);
        // Each expense is dated on the trip's departure.
        for (const double value : t.expenses)
            f.expense(++expense).set("idviagem", n).set("data", t.out).set("qtde", 1).set("valor", value);
    }
}

// A date counts when it is valid, inside the period and not after today; the invalid return date
// of a trip still out never counts.
bool inMarch(const QDate& d)
{
    return d.isValid() && d >= march.de && d <= march.ate && d <= today;
}

// What each vehicle's row must say, worked out from the numbers above.
struct Expected {
    // Each field stays empty until something adds to it, so an empty value means no source at all,
    // not zero.
    std::optional<double> lowest, highest, litres, fuel, expenses, upkeep;
    // A vehicle is listed when it has any reading or any cost. Testing highest is enough for
    // readings, since read() sets lowest and highest together.
    bool listed() const { return highest || litres || fuel || expenses || upkeep; }
    // Distance is the span between the lowest and highest readings. Vehicle 2's single reading of
    // 50000 gives 0 km, not an empty km.
    std::optional<double> km() const { return highest ? std::optional(*highest - *lowest) : std::nullopt; }
    std::optional<double> total() const
    {
        // Litres are not a cost. The total is empty only when all three costs are; otherwise
        // missing ones count as 0. For vehicle 1 that is 1500.25 + 200 + 400.4 = 2100.65.
        if (!fuel && !expenses && !upkeep)
            return std::nullopt;
        return fuel.value_or(0) + expenses.value_or(0) + upkeep.value_or(0);
    }
};

void add(std::optional<double>& sum, double v)
{
    // Turns an empty sum into the first value added.
    sum = sum.value_or(0) + v;
}

void read(Expected& e, double km)
{
    // Zero or negative odometers are not readings, so vehicle 4's trip leaves its km empty.
    if (km <= 0)
        return;
    e.lowest = std::min(e.lowest.value_or(km), km);
    e.highest = std::max(e.highest.value_or(km), km);
}

// Rebuilds each row by hand. Map entries are touched only inside the in-period checks, so vehicle
// 5, with nothing in March, never gets one. Vehicle 1 ends with readings 9800..12500 (2700 km),
// 250 litres and 1500.25 of fuel.
std::map<qint64, Expected> expected()
{
    std::map<qint64, Expected> all;
    for (const Fueling& x : fuelings)
        if (inMarch(x.when)) {
            read(all[x.vehicle], x.km);
            add(all[x.vehicle].litres, x.litres);
            add(all[x.vehicle].fuel, x.cost);
        }
    for (const Order& o : orders)
        if (o.closed && inMarch(o.closedOn)) {
            read(all[o.vehicle], o.km);
            for (const auto& [qtde, price] : o.lines)
                add(all[o.vehicle].upkeep, qtde * price);
        }
    // Departure and return are read separately, and each odometer counts only if its own date is
    // in the period.
    for (const Trip& t : trips) {
        if (inMarch(t.out))
            read(all[t.vehicle], t.kmOut);
        if (inMarch(t.back))
            read(all[t.vehicle], t.kmBack);
        // A trip counts when it left in the period and was back (or, still out, "today" is) by its end.
        if (t.out >= march.de && (t.back.isValid() ? t.back : today) <= march.ate)
            for (const double v : t.expenses)
                add(all[t.vehicle].expenses, v);
    }
    return all;
}

// An id missing from vehicles gets no branch.
std::optional<qint64> branchOf(qint64 vehicle)
{
    for (const Vehicle& v : vehicles)
        if (v.id == vehicle)
            return v.branch;
    return std::nullopt;
}

// Both %1 take the id, so 10 gives "10 - CAVALO 10 / AAA0010 / BRANCO". Sorting on this text puts
// 10 before 2.
QString vehicleText(qint64 id)
{
    return QString("%1 - CAVALO %1 / %2 / BRANCO").arg(id).arg(plate(id));
}

// Four decimals; an empty value prints as nothing.
QString number(std::optional<double> v)
{
    return v ? QString::number(*v, 'f', 4) : QString();
}

// Nine columns in report order, joined with " | ". Both the expected and the actual rows are put
// into this shape.
QString line(const QString& veiculo, std::optional<double> km, std::optional<double> litres, std::optional<double> kml,
    std::optional<double> fuel, std::optional<double> expenses, std::optional<double> upkeep,
    std::optional<double> total, std::optional<double> perKm)
{
    return QStringList { veiculo, number(km), number(litres), number(kml), number(fuel), number(expenses),
        number(upkeep), number(total), number(perKm) }
        .join(" | ");
}

// The expected rows in report order: branch 1, branch 2, then without a branch; each
// branch's vehicles by their text.
QStringList expectedLines()
{
    // Each row is keyed by (branch, text), with 99 for no branch, so those rows come after
    // branches 1 and 2.
    std::vector<std::pair<std::pair<qint64, QString>, QString>> rows;
    for (const auto& [id, e] : expected()) {
        if (!e.listed())
            continue;
        const auto km = e.km();
        // Ratios need more than 0 km. Vehicle 2 has 0 km, so its km/l and cost per km stay empty
        // even though it has litres and a total.
        const bool ran = km && *km > 0;
        const auto total = e.total();
        // For vehicle 10: 1000 km / 50 litres = 20 km/l, and 320 / 1000 km = 0.32 per km.
        rows.push_back({ { branchOf(id).value_or(99), vehicleText(id) },
            line(vehicleText(id), km, e.litres, ran && e.litres ? std::optional(*km / *e.litres) : std::nullopt, e.fuel,
                e.expenses, e.upkeep, total, ran && total ? std::optional(*total / *km) : std::nullopt) });
    }
    // Pair order sorts by branch, then by text: 1, 10, 2 in branch 1, then 3, 6 in branch 2, then
    // 4.
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (const auto& r : rows)
        out << r.second;
    return out;
}

// Runs the store's rows through the same line(), so the comparison is whole-line text.
QStringList actualLines(const std::vector<upkeep::CostRow>& rows)
{
    QStringList out;
    for (const upkeep::CostRow& r : rows)
        out << line(
            r.veiculo, r.km, r.litros, r.kmPorLitro, r.combustivel, r.despesas, r.manutencao, r.total, r.custoKm);
    return out;
}

// Collects the texts of every laid-out item with that name, in the order named() returns them.
QStringList texts(const report::LaidOutReport& r, const QString& name)
{
    QStringList out;
    for (const auto& l : r.named(name))
        out << l.item.text;
    return out;
}

// Formats through report::displayNumber with this pattern; empty for no value.
QString money(std::optional<double> v)
{
    return v ? report::displayNumber(*v, "$#,0.00;-$#,0.00") : QString();
}

} // namespace

class TestCostReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set before any window is shown, so the showModal call in screenByKeys runs with
        // non-blocking modality.
        ui::Modality::setNonBlocking(true);
        ui::installButtonKeys();
    }

    void rows_data() { test::addEngineRows(); }
    void rows()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        writeFixture(t.db());
        // Today is passed along with the period; expected() uses the same date for trips still
        // out.
        const auto rows = upkeep::CostStore(t.db()).list(march, today);
        QCOMPARE(actualLines(rows), expectedLines());
        // The cases the fixture is built for, so a change to it cannot lose them: one
        // reading is 0 km with no R$/km, nothing but open or later orders is no row, and
        // the vehicle without a branch comes last.
        const auto one = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.codveiculo == 2; });
        // Vehicle 2 must show exactly 0 km with litres present, yet no cost per km and no km/l.
        QVERIFY(one != rows.end() && one->km == 0.0 && one->litros && !one->custoKm && !one->kmPorLitro);
        QVERIFY(std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.codveiculo == 5; }));
        // Vehicle 4, which has no branch, must be the last row and carry no branch id.
        QCOMPARE(rows.back().codveiculo, 4);
        QVERIFY(!rows.back().codfilial);
    }

    // Totals are of the sums: a branch's R$/km is its cost over its km, and the chart
    // takes the vehicles that ran, dearest first.
    void totalsAndChart_data() { test::addEngineRows(); }
    void totalsAndChart()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        writeFixture(t.db());
        const auto rows = upkeep::CostStore(t.db()).list(march, today);
        // The report is laid out from the same rows, and its totals and chart items are then found
        // by name.
        const report::LaidOutReport r = report::layOut(upkeep::costReport(rows, march), upkeep::costData(rows, march));

        // Sums per branch come first, then the division. Branch 1 is (2100.65 + 480.4 + 320) /
        // (2700 + 0 + 1000) = 2901.05 / 3700, not an average of its vehicles' ratios.
        std::map<qint64, std::pair<double, double>> branches; // cost, km
        double cost = 0, km = 0;
        std::vector<std::pair<double, QString>> ran;
        for (const auto& [id, e] : expected()) {
            if (!e.listed())
                continue;
            auto& b = branches[branchOf(id).value_or(99)];
            b.first += e.total().value_or(0);
            b.second += e.km().value_or(0);
            cost += e.total().value_or(0);
            km += e.km().value_or(0);
            // Only vehicles with more than 0 km go in the chart; here that is 6, 1, 3 and 10.
            if (e.km().value_or(0) > 0)
                ran.push_back({ e.total().value_or(0) / *e.km(), vehicleText(id) });
        }
        QStringList perBranch;
        for (const auto& [branch, b] : branches)
            perBranch << money(b.second > 0 ? std::optional(b.first / b.second) : std::nullopt);
        QCOMPARE(texts(r, "Totais.CUSTO_KM"), perBranch);
        // All listed vehicles together: 4451.55 over 5800 km.
        QCOMPARE(texts(r, "TotalGeral.CUSTO_KM"), QStringList { money(cost / km) });

        // Dearest first: 6 at 2.005, 1 at about 0.778, 3 at 0.65, then 10 at 0.32.
        std::sort(ran.begin(), ran.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList dearest;
        for (const auto& [perKm, label] : ran)
            dearest << label;
        QCOMPARE(texts(r, "veiculo/rotulo"), dearest);
        // The chart value's item name is built from the label, so the first bar is looked up by
        // vehicle 6's text.
        QCOMPARE(texts(r, "veiculo/valor/R$/Km/" + dearest.first()), QStringList { money(ran.front().first) });
    }

    void chartKeepsTheTwentyDearest()
    {
        std::vector<upkeep::CostRow> rows;
        // Thirty rows with cost per km of i mod 25, so V25 gets 0 and V26..V30 repeat 1..5.
        for (int i = 1; i <= 30; ++i) {
            upkeep::CostRow r;
            r.veiculo = QString("V%1").arg(i);
            r.custoKm = i == 7 ? std::nullopt : std::optional(double(i % 25)); // V7 did not run
            rows.push_back(r);
        }
        const auto c = upkeep::dearestChart(rows, march);
        // Twenty are kept: V24 down to V8 (17 rows), then V6, V5, and V30, which ties V5 at 5. Had
        // V7 counted at 7, it would have pushed V30 out.
        QCOMPARE(int(c.lines.size()), 20);
        QCOMPARE(c.lines.front().label, QString("V24"));
        QCOMPARE(c.lines.back().label, QString("V30")); // 30 % 25 = 5, after V5 by the order the rows came in
    }

    // The command writes the same rows, with its money in Brazilian form.
    void commandLine_data() { test::addEngineRows(); }
    void commandLine()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        writeFixture(t.db());
        // The CSV goes into a temporary directory that is removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath("custo.csv");
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        // Dates are given day/month/year on the command line, and today is passed as in the other
        // tests.
        const int code = reports::reportCommand(
            { "tramonel", "--relatorio", "custokm", "--de", "01/03/2026", "--ate", "31/03/2026", "--csv", path },
            t.settings(), out, err, today);
        // A nonzero exit code shows the error text as the failure message.
        QVERIFY2(code == 0, qPrintable(errText));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first three bytes are dropped before the header is compared; lines end in CR LF, and
        // empty ones are skipped.
        const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.first(),
            QString("PERIODO;FILIAL;VEICULO;KMRODADO;LITROS;KM_LITRO;COMBUSTIVEL;DESPESAS;MANUTENCAO;TOTAL;CUSTO_KM"));
        const QStringList want = expectedLines();
        // After the header there must be one data line per expected row, in the same order.
        QCOMPARE(lines.size() - 1, want.size());
        for (int i = 0; i < want.size(); ++i) {
            const QStringList fields = lines.at(i + 1).split(';');
            const QStringList parts = want.at(i).split(" | ");
            // Column 2 is the vehicle text and column 9 the total. For example, vehicle 1's
            // 2100.6500 must appear as 2100,65.
            QCOMPARE(fields.at(2), parts.at(0));
            // The total, in cents with a decimal comma.
            QCOMPARE(fields.at(9),
                parts.at(7).isEmpty() ? QString() : QString::number(parts.at(7).toDouble(), 'f', 2).replace('.', ','));
        }
    }

    // Typed period, Enter from field to field and on the button: the preview opens with
    // a line per vehicle, the window never waiting on the database.
    void screenByKeys()
    {
        // Runs on the default engine only, with no data rows.
        test::TestDatabase t;
        writeFixture(t.db());
        app::Screens screens(t.db());
        // Records any message the window raises; none may appear by the end.
        ui::Messages::Recorder messages;
        upkeep::CostWindow* s = screens.f_CustoKm();
        QCOMPARE(s->windowTitle(), QString("Custo por Km"));
        // The window is given the same today as the other tests.
        s->setToday(today);
        ui::Modality::showModal(s);
        QApplication::setActiveWindow(s);
        QVERIFY(QTest::qWaitForWindowActive(s));

        auto* de = s->findChild<ui::DateEdit*>("DateTimePicker1");
        auto* ate = s->findChild<ui::DateEdit*>("DateTimePicker2");
        // Focus starts in the first date field. Home and then the eight digits type the date from
        // the field's start, and Return moves focus on.
        QCOMPARE(QApplication::focusWidget(), de->lineEdit());
        QTest::keyClick(de->lineEdit(), Qt::Key_Home);
        QTest::keyClicks(de->lineEdit(), "01032026");
        QTest::keyClick(de->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ate->lineEdit());
        QTest::keyClick(ate->lineEdit(), Qt::Key_Home);
        QTest::keyClicks(ate->lineEdit(), "31032026");
        QTest::keyClick(ate->lineEdit(), Qt::Key_Return);
        auto* button = s->findChild<QPushButton*>("SpeedButton1");
        // After the second date, Return lands on the run button.
        QCOMPARE(QApplication::focusWidget(), button);

        QSignalSpy done(s, &upkeep::CostWindow::reportFinished);
        QTest::keyClick(button, Qt::Key_Return);
        // The report may run in the background or already be done. Either way, reportFinished must
        // fire once within 20 seconds.
        QVERIFY(s->isRunning() || done.count() == 1);
        QVERIFY(done.count() == 1 || done.wait(20000));
        QVERIFY(messages.records().isEmpty());
        report::PreviewWindow* p = s->preview();
        QVERIFY(p);
        // The preview must have one VEICULO item per expected row, six here.
        QCOMPARE(texts(p->report(), "VEICULO").size(), expectedLines().size());
        QVERIFY(p->findChild<QPushButton*>("btnExportar"));
        p->close();
    }
};

QTEST_MAIN(TestCostReport)
#include "tst_costreport.moc"
