#include "RevenueFixture.h"
#include "reports/RevenueStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using namespace tramonel::test::reports;
using reports::RevenueRow;
using reports::RevenueStore;

namespace {

using Opt = std::optional<double>;
constexpr std::nullopt_t none = std::nullopt;

RevenueRow expected(qint64 cod, std::optional<qint64> branch, const QString& filial, qint64 qt, Opt qtde, Opt abs,
    Opt despesa, Opt km, Opt media, Opt comissao, Opt frete, Opt gastos, Opt liq)
{
    RevenueRow r;
    r.codveiculo = cod;
    r.codfilial = branch;
    r.periodo = "Periodo de: 01/03/2026 ate 31/03/2026";
    r.filial = filial;
    r.veiculo = QString("%1 - CAVALO %1 / AAA%2 / BRANCO").arg(cod).arg(cod, 4, 10, QChar('0'));
    r.qtviagem = qt;
    r.qtdeabs = qtde;
    r.totalabs = abs;
    r.totaldespesa = despesa;
    r.kmrodado = km;
    r.mediaKm = media;
    r.comissao = comissao;
    r.totalfrete = frete;
    r.totalgastos = gastos;
    r.faturamentoliq = liq;
    return r;
}

QString text(const Opt& v)
{
    return v ? QString::number(*v, 'f', 4) : QString("-");
}

QString describe(const RevenueRow& r)
{
    return QString("%1 [%2] qt=%3 qtde=%4 abs=%5 desp=%6 km=%7 media=%8 com=%9 frete=%10 gastos=%11 liq=%12")
        .arg(r.veiculo, r.filial)
        .arg(r.qtviagem)
        .arg(text(r.qtdeabs), text(r.totalabs), text(r.totaldespesa), text(r.kmrodado), text(r.mediaKm),
            text(r.comissao), text(r.totalfrete), text(r.totalgastos), text(r.faturamentoliq));
}

void compareRows(const std::vector<RevenueRow>& actual, const std::vector<RevenueRow>& wanted)
{
    QStringList a, w;
    for (const RevenueRow& r : actual)
        a << describe(r);
    for (const RevenueRow& r : wanted)
        w << describe(r);
    QCOMPARE(a, w);
}

const RevenueRow* find(const std::vector<RevenueRow>& rows, qint64 cod)
{
    for (const RevenueRow& r : rows)
        if (r.codveiculo == cod)
            return &r;
    return nullptr;
}

} // namespace

class TestRevenueStore : public QObject {
    Q_OBJECT
private slots:
    // Every vehicle, in branch order and by the VEICULO text inside a branch (10 before 2),
    // with the empty figures, the mended totals, odometer 0 and zero litres.
    void wholeReport_data() { test::addEngineRows(); }
    void wholeReport()
    {
        QFETCH(int, engine);
        test::TestDatabase t { data::Engine(engine) };
        addMarch(t.db());
        const QString matriz = "1 - MATRIZ", sul = "2 - FILIAL SUL";
        compareRows(RevenueStore(t.db()).list(march, lateMarch),
            {
                // Nothing in the period: no trips, every other figure empty.
                expected(1, 1, matriz, 0, none, none, none, none, none, none, none, none, none),
                // Two movements count twice; each expense once; no commission, no fuel.
                expected(10, 1, matriz, 2, none, none, 150, none, none, none, 4000, 150, 3850),
                // No expense: costs and net revenue still there; odometer 0 adds litres, not distance.
                expected(2, 1, matriz, 1, 250, 1250, none, 600, 2.4, 100, 1000, 1350, -350),
                // Trip still out counts; the one that left in February and its expense do not.
                expected(3, 2, sul, 1, none, none, none, none, none, 25, 500, 25, 475),
                // Zero litres: no average, no error.
                expected(4, 2, sul, 0, 0, 0, none, 200, none, none, none, 0, 0),
            });
    }

    // A trip that has left and not returned counts while today is on or before the end date.
    void openTrip_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("trips");
        QTest::addColumn<Opt>("freight");
        for (const data::Engine e : test::engines()) {
            const QString n = test::engineName(e);
            QTest::newRow(qPrintable(n + " before the end")) << int(e) << QDate(2026, 3, 28) << 1 << Opt(500);
            QTest::newRow(qPrintable(n + " on the end")) << int(e) << QDate(2026, 3, 31) << 1 << Opt(500);
            QTest::newRow(qPrintable(n + " after the end")) << int(e) << QDate(2026, 4, 1) << 0 << Opt();
        }
    }
    void openTrip()
    {
        QFETCH(int, engine);
        QFETCH(QDate, today);
        QFETCH(int, trips);
        QFETCH(Opt, freight);
        test::TestDatabase t { data::Engine(engine) };
        addMarch(t.db());
        const auto rows = RevenueStore(t.db()).list(march, today);
        const RevenueRow* r = find(rows, 3);
        QVERIFY(r);
        QCOMPARE(r->qtviagem, qint64(trips));
        QCOMPARE(r->totalfrete, freight);
        // Closed trips do not depend on the day the report runs.
        QCOMPARE(find(rows, 2)->qtviagem, qint64(1));
    }

    // The period's edges: first and last day whole, a day outside left out.
    void periodEdges_data() { test::addEngineRows(); }
    void periodEdges()
    {
        QFETCH(int, engine);
        test::TestDatabase t { data::Engine(engine) };
        addMarch(t.db());
        const auto oneDay = RevenueStore(t.db()).list({ QDate(2026, 3, 31), QDate(2026, 3, 31) }, lateMarch);
        QCOMPARE(find(oneDay, 2)->qtdeabs, Opt(100));
        QCOMPARE(find(oneDay, 2)->qtviagem, qint64(0));
        const auto april = RevenueStore(t.db()).list({ QDate(2026, 4, 1), QDate(2026, 4, 30) }, lateMarch);
        QCOMPARE(find(april, 2)->qtdeabs, Opt(10));
        QCOMPARE(find(april, 2)->totalabs, Opt(60));
        QCOMPARE(find(april, 2)->kmrodado, Opt(0));
    }

    // The sums with a missing part, as a table of parts.
    void totals_data()
    {
        QTest::addColumn<Opt>("abs");
        QTest::addColumn<Opt>("despesa");
        QTest::addColumn<Opt>("comissao");
        QTest::addColumn<Opt>("frete");
        QTest::addColumn<Opt>("gastos");
        QTest::addColumn<Opt>("liquido");
        QTest::newRow("all parts") << Opt(10) << Opt(20) << Opt(5) << Opt(100) << Opt(35) << Opt(65);
        QTest::newRow("no expense") << Opt(10) << Opt() << Opt(5) << Opt(100) << Opt(15) << Opt(85);
        QTest::newRow("only fuel") << Opt(10) << Opt() << Opt() << Opt() << Opt(10) << Opt(-10);
        QTest::newRow("only freight") << Opt() << Opt() << Opt() << Opt(100) << Opt() << Opt(100);
        QTest::newRow("nothing") << Opt() << Opt() << Opt() << Opt() << Opt() << Opt();
        QTest::newRow("cents") << Opt(0.1) << Opt(0.2) << Opt() << Opt(0.3) << Opt(0.3) << Opt(0);
    }
    void totals()
    {
        QFETCH(Opt, abs);
        QFETCH(Opt, despesa);
        QFETCH(Opt, comissao);
        QFETCH(Opt, frete);
        RevenueRow r;
        r.totalabs = abs;
        r.totaldespesa = despesa;
        r.comissao = comissao;
        r.totalfrete = frete;
        reports::completeTotals(r);
        QTEST(r.totalgastos, "gastos");
        QTEST(r.faturamentoliq, "liquido");
    }
};

QTEST_GUILESS_MAIN(TestRevenueStore)
#include "tst_revenuestore.moc"
