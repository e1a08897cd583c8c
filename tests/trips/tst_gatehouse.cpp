/*
 * Tests how a vehicle's return is recorded at the gatehouse, first through GateStore directly and
 * then through the gatehouse and trip screens driven by keys and clicks. Each test builds a
 * TripScreenDriver, seeds open trips with tripOut and then either calls GateStore::registerReturn
 * or types into a screen. It then checks the refusal or the message shown, the list of vehicles
 * still out and the movement stored for the trip. The return rules run once per database engine,
 * and the button keys are installed once before any slot.
 */
#include "TripScreenDriver.h"
#include "support/Child.h"
#include "trips/GateStore.h"
#include "trips/MovimentoPortaria.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/ButtonKeys.h"
#include "ui/NumberEdit.h"

#include <QSignalSpy>
#include <QTabWidget>

using namespace tramonel;
using data::Engine;
using test::TripRegistry;
using test::TripScreenDriver;
using trips::GateStore;
using trips::ReturnRefusal;

namespace {

// A trip of the registry's vehicle that left on 01/03/2026 at 10.500 km by the southern
// branch's gatehouse, and has not come back.
qint64 tripOut(TripScreenDriver& d, qint64 id, qint64 codfilial = 1, const QDate& left = QDate(2026, 3, 1))
{
    trips::TripValues v;
    v.codfilial = codfilial;
    v.placa = TripRegistry::placa;
    v.motorista = TripRegistry::motorista;
    v.situacao = trips::situacaoAberto;
    v.dataSaida = left;
    v.kmSaida = 10500;
    v.portariaSaida = TripRegistry::portariaAreia;
    // The trip goes in with the EmptyRow advance action, and the id the store reports is returned.
    // returnRules later queries movimentaportaria by 40 directly, so it relies on that id being
    // the one passed in.
    return d.store().insert(id, v, trips::AdvanceAction::EmptyRow).idviagem;
}

// Reads the display text of column c for each row, in row order, so comparing the result with a
// list checks both which trips are shown and their order.
QStringList column(const QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace

class TestGatehouse : public QObject {
    Q_OBJECT
private slots:
    // Run once by QTest before the first slot, so every slot, including the Ctrl+S saves in
    // gatehouseScreenByKeys, runs with the same key setup.
    void initTestCase() { ui::installButtonKeys(); }

    // A return at the gate is stored on the trip's movement, where the trip screen reads
    // it; one that cannot be the trip's is refused, naming why, and nothing is written.
    void returnRules_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("km");
        QTest::addColumn<QString>("gatehouse");
        QTest::addColumn<int>("field"); // -1: stored
        QTest::addColumn<QString>("message");
        using F = ReturnRefusal::Field;
        // Every case is repeated for each engine, and the engine name prefixes the row name so
        // QTest row names stay unique.
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            QTest::newRow(qPrintable(n + "stored"))
                << int(e) << QDate(2026, 3, 4) << 11250.0 << TripRegistry::portariaNorte << -1 << "";
            // A return on the departure day at exactly the departure km is stored: a km equal to
            // 10.500 is not below it, and 01/03/2026 is not before 01/03/2026.
            QTest::newRow(qPrintable(n + "same day, same km"))
                << int(e) << QDate(2026, 3, 1) << 10500.0 << TripRegistry::portariaNorte << -1 << "";
            // One km under tripOut's 10.500. The message writes both km values with a dot as the
            // thousands separator.
            QTest::newRow(qPrintable(n + "km below the departure"))
                << int(e) << QDate(2026, 3, 4) << 10499.0 << TripRegistry::portariaNorte << int(F::Km)
                << "O Km de entrada (10.499) é menor que o Km de saída (10.500) !";
            QTest::newRow(qPrintable(n + "before the departure"))
                << int(e) << QDate(2026, 2, 28) << 11250.0 << TripRegistry::portariaNorte << int(F::Date)
                << "A data de entrada (28/02/2026) é anterior à data de saída (01/03/2026) !";
            // A gatehouse name that TripRegistry does not register is refused on the Gatehouse
            // field, with the name quoted in the message.
            QTest::newRow(qPrintable(n + "unknown gatehouse"))
                << int(e) << QDate(2026, 3, 4) << 11250.0 << "PORTARIA SUL" << int(F::Gatehouse)
                << "Portaria não cadastrada: PORTARIA SUL !";
        }
    }
    void returnRules()
    {
        QFETCH(int, engine);
        QFETCH(QDate, date);
        QFETCH(double, km);
        QFETCH(QString, gatehouse);
        QFETCH(int, field);
        QFETCH(QString, message);
        TripScreenDriver d { Engine(engine) };
        const qint64 id = tripOut(d, 40);
        const auto refused = GateStore(d.db()).registerReturn(id, { date, km, gatehouse });
        // registerReturn returns an optional refusal; it holds a value exactly when the row names
        // a refused field (field >= 0).
        QCOMPARE(refused.has_value(), field >= 0);
        if (refused) {
            QCOMPARE(int(refused->field), field);
            QCOMPARE(refused->text, message);
            // A refused return must leave the movement's dataentrada null, showing that nothing
            // was written before the check failed.
            QVERIFY(d.db().scalar("SELECT dataentrada FROM movimentaportaria WHERE idviagem = 40").isNull());
            return;
        }
        // A second return of the same trip is refused: it came back once.
        const auto again = GateStore(d.db()).registerReturn(id, { date.addDays(1), km + 1, gatehouse });
        QVERIFY(again);
        QCOMPARE(
            again->text, QString("A viagem 40 já tem a entrada registrada em %1 !").arg(date.toString("dd/MM/yyyy")));

        // Opening the trip screen shows that the return GateStore stored is what the screen reads,
        // in its entry date, km and gatehouse fields.
        d.abreViagem(id);
        QCOMPARE(d.dataEntrada()->date(), date);
        QCOMPARE(d.edtKmEntrada()->value(), std::optional<double>(km));
        QCOMPARE(d.cbPortariaEntrada()->currentText(), gatehouse);
        QCOMPARE(d.dataSaida()->date(), QDate(2026, 3, 1)); // the departure is untouched
        QCOMPARE(d.edtKmSaida()->value(), std::optional<double>(10500));
    }

    // The gatehouse by keys: the vehicles out, by branch; a return typed on one takes it
    // off the list; the movements of a period by gatehouse show it.
    void gatehouseScreenByKeys()
    {
        TripScreenDriver d;
        tripOut(d, 40, 1, QDate(2026, 3, 1));
        tripOut(d, 41, 2, QDate(2026, 3, 2));
        // Trip 42 leaves on 20/02 and returns on 25/02, so of the three trips only 40 (branch 1)
        // and 41 (branch 2) are out.
        const qint64 back = tripOut(d, 42, 1, QDate(2026, 2, 20));
        QVERIFY(!GateStore(d.db()).registerReturn(back, { QDate(2026, 2, 25), 10900, TripRegistry::portariaAreia }));

        auto* gate = d.screens.f_MovimentoPortaria();
        ui::Modality::showModeless(gate);
        QVERIFY(QTest::qWaitForWindowActive(gate));
        auto* fora = test::child<QTableView>(gate, "grdFora");
        QCOMPARE(column(fora, 0), (QStringList { "40", "41" }));
        auto* filial = test::child<QWidget>(test::child<QWidget>(gate, "tsFora"), "edtFilial");
        // The branch filter on the "out" tab has focus when the window opens, so the keys typed
        // next go into it.
        QVERIFY(filial->hasFocus());

        // Typing branch 2 and refreshing narrows the list to trip 41.
        QTest::keyClicks(filial, "2");
        QTest::mouseClick(test::child<QPushButton>(gate, "btnAtualizar"), Qt::LeftButton);
        QCOMPARE(column(fora, 0), QStringList { "41" });

        fora->setFocus();
        // Return on the grid takes the selected trip into the return form; focus lands in the date
        // editor or one of its children.
        QTest::keyClick(fora, Qt::Key_Return);
        auto* data = test::child<ui::DateEdit>(gate, "dtEntrada");
        QVERIFY(data->isAncestorOf(QApplication::focusWidget()) || data == QApplication::focusWidget());
        TripScreenDriver::type(data, "05032026");
        // 9000 is below trip 41's departure km of 10.500, so the Ctrl+S that follows is refused
        // and trip 41 stays on the list.
        TripScreenDriver::type(test::child<ui::NumberEdit>(gate, "edtKmEntrada"), "9000");
        TripScreenDriver::type(test::child<ui::UpperComboBox>(gate, "cbPortaria"), "portaria norte");
        QTest::keyClick(gate, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(d.messages.texts(), QStringList { "O Km de entrada (9.000) é menor que o Km de saída (10.500) !" });
        QCOMPARE(column(fora, 0), QStringList { "41" });

        // The spy is created after the refused save, so it counts only the save that succeeds.
        QSignalSpy registered(gate, &trips::Tf_MovimentoPortaria::returnRegistered);
        TripScreenDriver::type(test::child<ui::NumberEdit>(gate, "edtKmEntrada"), "11000");
        QTest::keyClick(gate, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(d.messages.texts().last(), QString("Entrada da viagem 41 registrada !"));
        QCOMPARE(registered.size(), 1);
        // Once its return is registered, trip 41, the only row, leaves the list of vehicles out.
        QCOMPARE(fora->model()->rowCount(), 0);
        QCOMPARE(trips::TripStore(d.db()).get(41)->movement->kmentrada, 11000.0);

        // The movements of the period at the northern gatehouse: the return just typed.
        test::child<QTabWidget>(gate, "pcPortaria")->setCurrentIndex(1);
        // The last BranchPeriodFilter found in the window is taken as the one on the period tab.
        auto* filtro = gate->findChildren<ui::BranchPeriodFilter*>().last();
        filtro->fromEdit()->setDate(QDate(2026, 2, 1));
        filtro->toEdit()->setDate(QDate(2026, 3, 31));
        TripScreenDriver::type(test::child<ui::UpperComboBox>(gate, "cbFiltroPortaria"), TripRegistry::portariaNorte);
        QTest::mouseClick(test::child<QPushButton>(gate, "btnPesquisar"), Qt::LeftButton);
        auto* movimentos = test::child<QTableView>(gate, "cxGrid1");
        QCOMPARE(column(movimentos, 0), QStringList { "41" });
        TripScreenDriver::type(test::child<ui::UpperComboBox>(gate, "cbFiltroPortaria"), "Todas");
        QTest::mouseClick(test::child<QPushButton>(gate, "btnPesquisar"), Qt::LeftButton);
        // With "Todas", every movement of the period is listed: 41, returned at the northern
        // gatehouse, and 40 and 42, which left by the southern one.
        QCOMPARE(column(movimentos, 0), (QStringList { "41", "40", "42" }));
        gate->close();
    }

    // The trip screen refuses a return below its departure the same way.
    void tripScreenRefusesAReturnBelowTheDeparture()
    {
        TripScreenDriver d;
        const qint64 id = tripOut(d, 40);
        d.abreViagem(id);
        TripScreenDriver::type(d.dataEntrada(), "04032026");
        TripScreenDriver::type(d.edtKmEntrada(), "10400");
        TripScreenDriver::pick(d.cbPortariaEntrada(), TripRegistry::portariaNorte);
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList { "O Km de entrada (10.400) é menor que o Km de saída (10.500) !" });
        // After the refusal, focus goes back to the km field so the user can correct it.
        QCOMPARE(d.focused(), QString("edtKmEntrada"));
        QVERIFY(d.db().scalar("SELECT dataentrada FROM movimentaportaria WHERE idviagem = 40").isNull());
    }
};

QTEST_MAIN(TestGatehouse)
#include "tst_gatehouse.moc"
