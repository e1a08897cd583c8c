/*
 * Drives the trip search window of a full app::Screens on a per-test database. It checks the
 * window's controls, the background period listing and its footer sums, the branch filter and the
 * refusal of bad filters. It also covers printing and handing trips to the trip screen. Fixtures
 * write fixed March 2026 trips, and the Screen helper owns the database, the screens and a message
 * recorder, typing and clicking as a user would. Most tests list first through consultar, which
 * waits for listingFinished, because the grid, the footers and currentTrip are filled only once
 * the listing reports. Engine-parameterized tests repeat each case for the rows that
 * test::addEngineRows adds.
 */
#include "SearchFixture.h"
#include "TripControls.h"
#include "app/Screens.h"
#include "report/PreviewWindow.h"
#include "support/TestDatabase.h"
#include "trips/CadastrodeViagem.h"
#include "trips/TripListJob.h"
#include "trips/ViagemPesquisa.h"
#include "ui/CellFormat.h"
#include "ui/DateEdit.h"
#include "ui/FooterGridView.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel;
using namespace tramonel::test::trips;
using data::Engine;
using M = trips::TripListModel;

namespace {

// March 2026: trip 10 (branch 1) leaves on the last day of the month with two fuelings
// and three expenses; trip 11 (branch 2) early in the month, without advance, fuelings
// or expenses; trip 12 in April and trip 13 without gate movement are never listed.
void addMonth(const Database& db)
{
    addRegistries(db);
    addTrip(db, trip(10).freight(900).commission(10));
    // Trip 10 leaves at 18:45 on 31 March and is still listed under 01/03–31/03, so the end date
    // covers its whole day, while trip 12 at 00:00 on 1 April stays out.
    addMovement(db, 10, QDateTime(QDate(2026, 3, 31), QTime(18, 45)), 1000, 1500);
    // The date given here comes back as trip 10's DATAACERTO (04/04/2026) in the grid and on the
    // trip screen, and it sorts trip 10 after trip 11, which has none.
    addAdvance(db, 10, 150, QDate(2026, 4, 4));
    // Fuelings 100 + 200 = 300 and expenses 20 + 10 + 20 = 50 are trip 10's totals; the true flags
    // mark the 100 and the 20, which give the 120 spent and 30 remaining of the 150 advance on the
    // trip screen.
    addFueling(db, 10, 100, true);
    addFueling(db, 10, 200, false);
    addExpense(db, 10, 20, true);
    addExpense(db, 10, 10, false);
    addExpense(db, 10, 20, false);
    addTrip(db, trip(11).branch(2));
    // Only one km value is given, so trip 11 has no entry km and its KMENTRADA cell is empty.
    addMovement(db, 11, QDateTime(QDate(2026, 3, 5), QTime(7, 0)), 300);
    addTrip(db, trip(12));
    addMovement(db, 12, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 100);
    // No movement for trip 13, so no period listing shows it; only consuotaPorcodviagem finds it.
    addTrip(db, trip(13));
}

// Trips 1..count leaving in March, trip n with one fueling of n and one expense of 1.
void addManyTrips(const Database& db, int count)
{
    // All inserts go into one transaction that is committed only after the loop has written every
    // trip.
    data::Transaction tx(db);
    addRegistries(db);
    for (int id = 1; id <= count; ++id) {
        addTrip(db, trip(id));
        // 1 + id % 28 keeps the day between 1 and 28, so every trip leaves in March whatever count
        // is; id 27 gives day 28, id 28 gives day 1.
        addMovement(db, id, QDateTime(QDate(2026, 3, 1 + id % 28), QTime(8, 0)), 100);
        // A fueling of id and an expense of 1 make the sums exact: for count trips, fuel totals
        // count × (count + 1) / 2 and expenses total count.
        addFueling(db, id, id, false);
        addExpense(db, id, 1, false);
    }
    tx.commit();
}

// The trip search of a whole application on its own database, driven as a person does.
struct Screen {
    // Members are built in declaration order (t, screens, s, c, cadastro, trip, messages) and each
    // uses the one before it, so the fields must keep that order.
    explicit Screen(Engine engine)
        : t(engine)
        , screens(t.db())
        , s(screens.f_ViagemPesquisa())
        , c { s }
        , cadastro(screens.f_CadastrodeViagem())
        , trip { cadastro }
    {
        // Switched on for the whole life of the Screen and off again in the destructor, so it does
        // not carry over into tests that build their own screens.
        ui::Modality::setNonBlocking(true);
        // The search window is created maximized (controlsAndColumns checks it); here it is shown
        // in the normal state and waited on until exposed.
        s->setWindowState(Qt::WindowNoState);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
    }
    ~Screen()
    {
        // Both windows are hidden so nothing from one test stays on screen for the next.
        cadastro->hide();
        s->hide();
        ui::Modality::setNonBlocking(false);
    }

    const Database& db() { return t.db(); }
    QTableView* grid() const { return c.cxGrid1DBTableView1(); }
    int rows() const { return grid()->model()->rowCount(); }

    static void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    static void type(ui::DateEdit* box, const QString& text)
    {
        box->clear();
        // Home puts the cursor at the start of the date's line edit before the keys go in, so the
        // typed digits fill it from its first position.
        QTest::keyClick(box->lineEdit(), Qt::Key_Home);
        QTest::keyClicks(box->lineEdit(), text);
    }
    static void leave(QWidget* box)
    {
        // A FocusOut sent straight to the box runs its leave handling (for edtFilial, filling
        // edtFantasia) without moving real focus to another widget.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    void period(const QString& from, const QString& to)
    {
        type(c.Data1(), from);
        type(c.data2(), to);
    }

    // Clicks "Consultar" and waits for the list.
    void consultar()
    {
        QSignalSpy done(s, &trips::Tf_ViagemPesquisa::listingFinished);
        QTest::mouseClick(c.cxButton1(), Qt::LeftButton);
        // The signal may already have fired during the click, which count() then shows; otherwise
        // wait up to 20 s for it.
        QVERIFY(done.count() == 1 || done.wait(20000));
    }

    QString cell(int row, int column) const
    {
        const QModelIndex i = grid()->model()->index(row, column);
        // Read through the grid's delegate so the text is what the cell shows, such as R$ 900,00
        // or an empty cell, not the raw model value; this relies on the delegate being a
        // ui::FormatDelegate.
        return static_cast<ui::FormatDelegate*>(grid()->itemDelegate())->cellText(i);
    }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cell(r, col);
        return out;
    }

    void doubleClickRow(int row)
    {
        // Aims at the centre of the row's PLACA cell, a shown column.
        const QRect r = grid()->visualRect(grid()->model()->index(row, M::PLACA));
        // A person's double click: a click, then the second press.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The test database for the chosen engine; its db() serves both the fixtures and screens.
    test::TestDatabase t;
    app::Screens screens;
    trips::Tf_ViagemPesquisa* s;
    test::SearchControls c;
    trips::Tf_CadastrodeViagem* cadastro;
    test::TripControls trip;
    // Collects the messages the screen shows, read back through texts() and records() and emptied
    // with clear().
    ui::Messages::Recorder messages;
};

} // namespace

class TestTripSearchScreen : public QObject {
    Q_OBJECT
private slots:
    // Built without Screen, so the window is checked as created: maximized, not yet shown and
    // never listed.
    void controlsAndColumns()
    {
        test::TestDatabase t;
        app::Screens screens(t.db());
        trips::Tf_ViagemPesquisa* s = screens.f_ViagemPesquisa();
        const test::SearchControls c { s };
        QCOMPARE(s->objectName(), QString("f_ViagemPesquisa"));
        QCOMPARE(s->windowTitle(), QString("Viagem"));
        QVERIFY(s->windowState() & Qt::WindowMaximized);
        QVERIFY(!c.edtFantasia()->isEnabled());
        QCOMPARE(c.cxButton1()->text(), QString("Consultar"));
        QCOMPARE(c.cxButton2()->text(), QString("Imprimir"));
        QCOMPARE(c.cxButton3()->text(), QString("Nova Viagem"));
        // Each name is looked up with findChild, and QVERIFY2 reports the one that is missing.
        for (const char* name : { "edtFilial", "edtFantasia", "Data1", "data2", "cxButton1", "cxButton2", "cxButton3",
                 "cxGrid1", "cxGrid1DBTableView1" })
            QVERIFY2(s->findChild<QWidget*>(name), name);

        QTableView* g = c.cxGrid1DBTableView1();
        QStringList shown;
        for (int col = 0; col < g->model()->columnCount(); ++col)
            if (!g->isColumnHidden(col))
                shown << g->model()->headerData(col, Qt::Horizontal).toString();
        // Titles of the visible columns in model order, compared exactly as the screen spells
        // them.
        QCOMPARE(shown,
            QStringList({ "Id. Viagem", "Codigo", "Filial", "Placa", "Motorista", "Valor Frete", "Situação",
                "Data Saida", "Km Saida", "Data Entrada", "Km Entrada", "Data Adiantamento", "Valor Adiantamteno",
                "Valor Gasto", "Data Acerto", "Total Em Abastecimento", "Total Em Despesa", "OBS" }));
        // These columns stay in the model but hidden; TOTALGASTOVIAGEM still gets a footer sum, as
        // listsPeriod checks.
        for (int hidden : { int(M::CODFUNC), int(M::DATAACERTO_1), int(M::TOTALGASTOVIAGEM) })
            QVERIFY(g->isColumnHidden(hidden));
        // Every shown title whole, with room for the sort arrow.
        for (int col = 0; col < g->model()->columnCount(); ++col)
            QVERIFY2(g->isColumnHidden(col) || g->columnWidth(col) >= g->horizontalHeader()->sectionSizeHint(col),
                qPrintable(g->model()->headerData(col, Qt::Horizontal).toString()));
        // Ascending on DATAACERTO puts rows without a settlement date first, which is why trip 11
        // leads the listings below.
        QCOMPARE(g->horizontalHeader()->sortIndicatorSection(), int(M::DATAACERTO));
        QCOMPARE(g->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // Nothing is read at creation.
        QCOMPARE(g->model()->rowCount(), 0);
    }

    void datesShowTodayAtEachActivation()
    {
        test::TestDatabase t;
        app::Screens screens(t.db());
        trips::Tf_ViagemPesquisa* s = screens.f_ViagemPesquisa();
        const test::SearchControls c { s };
        // A second window to take activation away, so each pass activates the search window anew.
        QWidget other;
        other.show();
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        s->setWindowState(Qt::WindowNoState);
        s->show();
        // Two passes: the dates are reset to today on every activation, not only the first.
        for (int activation = 0; activation < 2; ++activation) {
            // Other dates and a branch are set directly before each activation, so the checks show
            // which fields activation rewrites.
            c.Data1()->setText("01/01/2020");
            c.data2()->setText("02/01/2020");
            c.edtFilial()->setText("2");
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            s->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(s));
            QCOMPARE(c.Data1()->text(), today);
            QCOMPARE(c.data2()->text(), today);
            QCOMPARE(c.edtFilial()->text(), QString("2")); // the branch filter stays
        }
        s->hide();
    }

    void listsPeriod_data() { test::addEngineRows(); }
    void listsPeriod()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        addMonth(d.db());
        d.period("01/03/2026", "31/03/2026");

        QSignalSpy done(d.s, &trips::Tf_ViagemPesquisa::listingFinished);
        QTest::mouseClick(d.c.cxButton1(), Qt::LeftButton);
        // The list is read off the window's thread: the click returns at once.
        QCOMPARE(d.messages.texts().join("|"), QString());
        QVERIFY(d.s->isListing());
        QVERIFY(!d.c.cxButton1()->isEnabled());
        QVERIFY(done.wait(20000));
        QVERIFY(!d.s->isListing());
        // Consultar is enabled again only once the listing has finished.
        QVERIFY(d.c.cxButton1()->isEnabled());

        // Each trip once; the one not yet settled first.
        QCOMPARE(d.column(M::IDVIAGEM), QStringList({ "11", "10" }));
        QCOMPARE(d.column(M::FANTASIA), QStringList({ "FILIAL SUL", "MATRIZ" }));
        QCOMPARE(d.column(M::NOME), QStringList({ "JOSE DA SILVA", "JOSE DA SILVA" }));
        QCOMPARE(d.column(M::DATASAIDA), QStringList({ "05/03/2026", "31/03/2026" }));
        QCOMPARE(d.column(M::DATAACERTO), QStringList({ "", "04/04/2026" }));
        // A zero freight shows as R$ 0,00, while trip 11's missing advance and totals show as
        // empty cells.
        QCOMPARE(d.column(M::VLFRETE), QStringList({ "R$ 0,00", "R$ 900,00" }));
        QCOMPARE(d.column(M::VALORADIANTAMENTO), QStringList({ "", "R$ 150,00" }));
        QCOMPARE(d.column(M::TOTALABASTECIMENTO), QStringList({ "", "R$ 300,00" }));
        QCOMPARE(d.column(M::TOTALDESPESA), QStringList({ "", "R$ 50,00" }));
        // Km in the grid carry two decimals (1.500,00), unlike the trip screen's 1.500.
        QCOMPARE(d.column(M::KMENTRADA), QStringList({ "", "1.500,00" }));

        ui::FooterGridView* g = d.c.cxGrid1();
        // Footer sums over both rows: 300 + 0 for fuel, 50 + 0 for expenses, and VALORGASTO sums
        // to zero.
        QCOMPARE(g->footerText(M::TOTALABASTECIMENTO), QString("R$ 300,00"));
        QCOMPARE(g->footerText(M::TOTALDESPESA), QString("R$ 50,00"));
        QCOMPARE(g->footerText(M::VALORGASTO), QString("R$ 0,00"));
        // Summed also while its column is hidden, but not shown.
        QCOMPARE(g->footerSum(M::TOTALGASTOVIAGEM), 350.0);
        QVERIFY(g->footerCellRect(M::TOTALGASTOVIAGEM).isEmpty());
        // The first row is the current trip.
        QCOMPARE(d.s->currentTrip()->idviagem, 11);

        // A period without trips: an empty grid and no message.
        d.period("01/01/2025", "31/01/2025");
        d.consultar();
        QCOMPARE(d.rows(), 0);
        // After an empty listing the footers fall back to R$ 0,00 and there is no current trip.
        QCOMPARE(g->footerText(M::TOTALABASTECIMENTO), QString("R$ 0,00"));
        QVERIFY(d.messages.records().isEmpty());
        QVERIFY(!d.s->currentTrip());
    }

    // A long list is read a page at a time: its sums come from the database, stand under
    // their columns as sums, and never make the grid read the pages not yet shown.
    void sumsComeFromTheDatabase_data() { test::addEngineRows(); }
    void sumsComeFromTheDatabase()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        // pageSize + 50 trips leave 50 unfetched after the first page; 31.375,00 = 1 + 2 + … + 250
        // and 250,00 = 250 × 1 hold only when every trip is summed, not just the shown page.
        const int count = trips::TripListJob::pageSize + 50;
        addManyTrips(d.db(), count);
        d.period("01/03/2026", "31/03/2026");
        d.consultar();
        QCOMPARE(d.rows(), trips::TripListJob::pageSize);

        ui::FooterGridView* g = d.c.cxGrid1();
        QCOMPARE(g->footerText(M::TOTALABASTECIMENTO), QString("R$ 31.375,00"));
        QCOMPARE(g->footerText(M::TOTALDESPESA), QString("R$ 250,00"));
        QCOMPARE(g->footerText(M::VALORGASTO), QString("R$ 0,00"));
        // 31.625 = 31.375 fuel + 250 expenses, summed for the hidden column too.
        QCOMPARE(g->footerSum(M::TOTALGASTOVIAGEM), 31625.0);
        // Each visible summed column gets a right-aligned footer cell of non-zero size.
        for (int summed : { int(M::VALORGASTO), int(M::TOTALABASTECIMENTO), int(M::TOTALDESPESA) }) {
            QCOMPARE(g->footerAlignment(summed), Qt::AlignRight);
            QVERIFY(!g->footerCellRect(summed).isEmpty());
        }
        // The row count is unchanged after the footer reads, so computing the sums fetched no
        // further page.
        QCOMPARE(d.rows(), trips::TripListJob::pageSize);
        QVERIFY(d.grid()->model()->canFetchMore({})); // no further page was asked for
    }

    // The grid's keyboard: Enter on a row opens its trip as a double click does; Ctrl+E
    // exports; the columns still sort.
    void enterOnARowOpensTheTrip()
    {
        Screen d { Engine::Sqlite };
        addMonth(d.db());
        d.period("01/03/2026", "31/03/2026");
        d.consultar();
        QSignalSpy requested(d.s, &trips::Tf_ViagemPesquisa::tripRequested);
        d.grid()->setFocus();
        // Row 1 is trip 10, since trip 11 sorts first.
        d.grid()->setCurrentIndex(d.grid()->model()->index(1, M::PLACA));
        QTest::keyClick(d.grid(), Qt::Key_Return);
        QCOMPARE(requested.size(), 1);
        // The signal carries the trip id, and the trip screen opens on that trip.
        QCOMPARE(requested.first().first().toLongLong(), 10);
        QCOMPARE(d.cadastro->codviagem(), QString("10"));

        const auto* exportAction = d.grid()->findChild<QAction*>("exportAction");
        QVERIFY(exportAction);
        QCOMPARE(exportAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(d.grid()->isSortingEnabled());
        // Sorting by IDVIAGEM both ways reorders the two rows, so the grid still sorts after a
        // listing.
        d.grid()->sortByColumn(M::IDVIAGEM, Qt::DescendingOrder);
        QCOMPARE(d.column(M::IDVIAGEM), QStringList({ "11", "10" }));
        d.grid()->sortByColumn(M::IDVIAGEM, Qt::AscendingOrder);
        QCOMPARE(d.column(M::IDVIAGEM), QStringList({ "10", "11" }));
    }

    void branchFilter_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<QStringList>("listed");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            // Per engine: no branch lists both trips with an empty name, 1 and 2 list their own
            // trip and show the branch's name, and an unknown 9 lists nothing and empties the
            // name.
            QTest::newRow(qPrintable(n + "all")) << int(e) << ""
                                                 << "" << QStringList({ "11", "10" });
            QTest::newRow(qPrintable(n + "matriz")) << int(e) << "1"
                                                    << "MATRIZ" << QStringList({ "10" });
            QTest::newRow(qPrintable(n + "sul")) << int(e) << "2"
                                                 << "FILIAL SUL" << QStringList({ "11" });
            QTest::newRow(qPrintable(n + "unknown")) << int(e) << "9"
                                                     << "" << QStringList();
        }
    }
    void branchFilter()
    {
        QFETCH(int, engine);
        QFETCH(QString, filial);
        QFETCH(QString, fantasia);
        QFETCH(QStringList, listed);
        Screen d { Engine(engine) };
        addMonth(d.db());
        // A stale name put in first, so leaving edtFilial must overwrite it, even with an empty
        // text.
        d.c.edtFantasia()->setText("ANTERIOR");
        Screen::type(d.c.edtFilial(), filial);
        Screen::leave(d.c.edtFilial());
        QCOMPARE(d.c.edtFantasia()->text(), fantasia);
        d.period("01/03/2026", "31/03/2026");
        d.consultar();
        QCOMPARE(d.column(M::IDVIAGEM), listed);
        // An unknown branch gives an empty list but no message.
        QVERIFY(d.messages.records().isEmpty());
    }

    void badFilterIsNamedAndNothingRuns_data()
    {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("message");
        // 1A is not a whole number, 31/02/2026 is a date that does not exist, and an empty start
        // date is refused too.
        QTest::newRow("branch") << "1A"
                                << "01/03/2026"
                                << "O campo Filial não contém um número válido !";
        QTest::newRow("date") << ""
                              << "31/02/2026"
                              << "O campo Data Inicial não contém uma data válida !";
        QTest::newRow("no date") << ""
                                 << ""
                                 << "O campo Data Inicial não contém uma data válida !";
    }
    void badFilterIsNamedAndNothingRuns()
    {
        QFETCH(QString, filial);
        QFETCH(QString, inicial);
        QFETCH(QString, message);
        Screen d { Engine::Sqlite };
        addMonth(d.db());
        d.period("01/03/2026", "31/03/2026");
        // A first, valid listing whose two rows must survive the refused one.
        d.consultar();
        QCOMPARE(d.rows(), 2);
        Screen::type(d.c.edtFilial(), filial);
        Screen::leave(d.c.edtFilial());
        Screen::type(d.c.Data1(), inicial);
        QTest::mouseClick(d.c.cxButton1(), Qt::LeftButton);
        // The filters are checked on the click itself, before any listing starts, so nothing is
        // running right after it.
        QVERIFY(!d.s->isListing());
        QCOMPARE(d.messages.texts(), QStringList({ message }));
        QCOMPARE(d.messages.records().first().caption, QString("Atenção !"));
        QCOMPARE(d.rows(), 2); // what was listed stays
        // The refused branch text also leaves edtFantasia empty; in the date rows the empty filial
        // already does.
        QVERIFY(d.c.edtFantasia()->text().isEmpty());
    }

    void listingErrorIsShown_data() { test::addEngineRows(); }
    void listingErrorIsShown()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        addMonth(d.db());
        // With the viagem table renamed, the listing's query fails; the failure is reported once
        // with a Critical icon and the grid stays empty.
        d.db().exec("ALTER TABLE viagem RENAME TO viagem_antiga");
        d.period("01/03/2026", "31/03/2026");
        d.consultar();
        QCOMPARE(d.rows(), 0);
        QCOMPARE(d.messages.records().size(), 1);
        QCOMPARE(d.messages.records().first().icon, ui::Icon::Critical);
    }

    void singleTripAfterSave_data() { test::addEngineRows(); }
    void singleTripAfterSave()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        addMonth(d.db());
        d.period("01/03/2026", "31/03/2026");
        d.consultar();
        QCOMPARE(d.rows(), 2);

        // The trip screen reports the trip it saved: the list shows just that one.
        d.doubleClickRow(1);
        // Row 1 is trip 10; saving it unchanged ends in the success message and hides the trip
        // screen.
        QVERIFY(d.cadastro->isVisible());
        QCOMPARE(d.cadastro->codviagem(), QString("10"));
        QTest::mouseClick(d.trip.btnSalvar(), Qt::LeftButton);
        QCOMPARE(d.messages.texts(), QStringList({ "Viagem Alterada com Sucesso !" }));
        QVERIFY(!d.cadastro->isVisible());
        // After the save the list holds only the saved trip, with its own totals and footer.
        QCOMPARE(d.column(M::IDVIAGEM), QStringList({ "10" }));
        QCOMPARE(d.column(M::TOTALABASTECIMENTO), QStringList({ "R$ 300,00" }));
        QCOMPARE(d.column(M::TOTALDESPESA), QStringList({ "R$ 50,00" }));
        QCOMPARE(d.c.cxGrid1()->footerText(M::TOTALDESPESA), QString("R$ 50,00"));
        QCOMPARE(d.s->currentTrip()->idviagem, 10);

        // A trip without gate movement is still found by its number; a deleted one is not.
        d.s->consuotaPorcodviagem("13");
        // consuotaPorcodviagem lists by number regardless of the period or of gate movement: trip
        // 13 has none yet is found, and 99 matches no trip and empties the grid.
        QCOMPARE(d.column(M::IDVIAGEM), QStringList({ "13" }));
        d.s->consuotaPorcodviagem("99");
        QCOMPARE(d.rows(), 0);
    }

    void singleTripOvertakesRunningListing()
    {
        Screen d { Engine::Sqlite };
        addMonth(d.db());
        d.period("01/03/2026", "31/03/2026");
        // The click starts the listing in the background, so isListing is still true right after
        // it.
        QTest::mouseClick(d.c.cxButton1(), Qt::LeftButton);
        QVERIFY(d.s->isListing());
        // Asking for one trip by number while the period listing runs ends the listing state at
        // once and re-enables Consultar.
        d.s->consuotaPorcodviagem("11");
        QVERIFY(!d.s->isListing());
        QVERIFY(d.c.cxButton1()->isEnabled());
        // Give the overtaken listing every chance to report: it must not replace the list.
        QTest::qWait(300);
        QCoreApplication::processEvents();
        // Only trip 11 remains: the period listing, which would have listed 11 and 10, did not
        // overwrite it.
        QCOMPARE(d.column(M::IDVIAGEM), QStringList({ "11" }));
    }

    void imprimirWithoutTrip_data() { test::addEngineRows(); }
    void imprimirWithoutTrip()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        addMonth(d.db());
        // Never listed, then an empty list: both give the message and no preview.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // cxButton2 is Imprimir; with no rows it shows a warning and opens no preview.
            QTest::mouseClick(d.c.cxButton2(), Qt::LeftButton);
            QCOMPARE(d.messages.records().size(), 1);
            const ui::MessageRecord m = d.messages.records().first();
            QCOMPARE(m.caption, QString("Atenção !"));
            QCOMPARE(m.text, QString("Não foi encontrado registro !"));
            QCOMPARE(m.icon, ui::Icon::Warning);
            QCOMPARE(m.buttons, ui::Buttons::Ok);
            QVERIFY(!d.s->preview());
            // Cleared so the next pass counts only its own message, then an empty listing sets up
            // the second pass.
            d.messages.clear();
            d.period("01/01/2025", "31/01/2025");
            d.consultar();
        }
    }

    void imprimirShowsTheStatement_data() { test::addEngineRows(); }
    void imprimirShowsTheStatement()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        addRegistries(d.db());
        // Commission 10% of 900 = 90; fuel 100 + 40 × 5 = 300; expenses 20 + 10 + 20 = 50; spent
        // from the advance 100 + 20 = 120 (the true items); remainder 150 − 120 = 30; balance (900
        // − 90) − 300 − 50 + 30 = 490.
        addTrip(d.db(), trip(42).freight(900).commission(10));
        addMovement(d.db(), 42, QDateTime(QDate(2026, 3, 10), QTime(8, 0)), 1000, 1600);
        addAdvance(d.db(), 42, 150);
        // Liters 60 + 40 × 3 = 180 over the 600 km from 1000 to 1600 give 600 / 180 = 3,33 km/l.
        addFueling(d.db(), 42, 100, true, 60);
        // 41 fuelings with 3 expenses push the statement past one page.
        for (int i = 0; i < 40; ++i)
            addFueling(d.db(), 42, 5, false, 3);
        addExpense(d.db(), 42, 20, true);
        addExpense(d.db(), 42, 10, false);
        addExpense(d.db(), 42, 20, false);
        // A one-day period still lists trip 42, which leaves at 08:00 that day.
        d.period("10/03/2026", "10/03/2026");
        d.consultar();
        QCOMPARE(d.rows(), 1);

        QTest::mouseClick(d.c.cxButton2(), Qt::LeftButton);
        QVERIFY(d.messages.records().isEmpty());
        report::PreviewWindow* p = d.s->preview();
        QVERIFY(p);
        QVERIFY(p->isVisible());
        const report::LaidOutReport& r = p->report();
        QVERIFY(r.pageCount() >= 2);
        QCOMPARE(r.setup.paper, report::Paper::Letter);
        // The title heads every page.
        QCOMPARE(r.withText("Viagem - 00000042").size(), r.pageCount());
        QCOMPARE(r.named("Variable1").size(), r.pageCount());
        // Heading: commission, spent from the advance and its remainder.
        QCOMPARE(r.named("_Viagem.VLCOMISAO").first().item.text, QString("R$ 90,00"));
        QCOMPARE(r.named("_adiantamento.VLTOTALGASTO").first().item.text, QString("R$ 120,00"));
        QCOMPARE(r.named("_adiantamento.VLRESTANTE").first().item.text, QString("R$ 30,00"));
        QVERIFY(r.texts(0).contains("Pagina: 1 de " + QString::number(r.pageCount())));
        // Totals at the foot of every page, with the balance and the driver's line.
        const QList<report::Located> saldo = r.named("_Totais.SALDO");
        QCOMPARE(saldo.size(), r.pageCount());
        QCOMPARE(saldo.first().item.text, QString("R$ 490,00"));
        QCOMPARE(r.named("_Totais.VLCOMISSAO").first().item.text, QString("R$ 90,00"));
        QCOMPARE(r.named("_Totais.VLABASTECIMENTO").first().item.text, QString("R$ 300,00"));
        QCOMPARE(r.named("_Totais.VLDESPESA").first().item.text, QString("R$ 50,00"));
        QCOMPARE(r.named("_Totais.RESTOADIANTAMENTO").first().item.text, QString("R$ 30,00"));
        QCOMPARE(r.named("assinatura").first().item.text, QString("JOSE DA SILVA"));
        // Paid-with-the-advance boxes: ticked only for the items marked "S".
        const auto ticks = [&r](const QString& name) {
            QList<bool> out;
            for (const report::Located& l : r.named(name))
                out << l.item.checked;
            return out;
        };
        // One box per fueling, 41 in all, ticked only for the first (true) fueling.
        QList<bool> fuelTicks(41, false);
        fuelTicks[0] = true;
        QCOMPARE(ticks("CheckBox1"), fuelTicks);
        QCOMPARE(ticks("CheckBox2"), QList<bool>({ true, false, false }));
        QCOMPARE(r.named("_Abastecimento.CONSUMO").first().item.text,
            QString("Quantidade combusítvel: 180 Consumo: 3,33km/l"));

        // Saved as PDF from the preview.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("viagem.pdf");
        // The preview writes its laid-out report to a file; only the %PDF- header is checked.
        QVERIFY(p->savePdf(pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        p->close();
    }

    void novaViagemPreparesTheTripScreen_data() { test::addEngineRows(); }
    void novaViagemPreparesTheTripScreen()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        addMonth(d.db());
        d.period("01/03/2026", "31/03/2026");
        d.consultar();
        // What an opened trip left in the trip screen is cleared.
        d.doubleClickRow(1);
        // Trip 10's plate shows the trip screen was filled before Nova Viagem is clicked.
        QCOMPARE(d.trip.edtPlaca()->text(), QString("ABC1D23"));
        d.cadastro->hide();
        // Disabled by hand so the test can see Nova Viagem enable it again.
        d.trip.cbSituacao()->setEnabled(false);

        QTest::mouseClick(d.c.cxButton3(), Qt::LeftButton);
        trips::Tf_CadastrodeViagem* c = d.cadastro;
        QVERIFY(c->isVisible());
        // The next number after the highest trip, 13; operacao is 0 here, against 1 for an opened
        // trip.
        QCOMPARE(c->codviagem(), QString("14"));
        QCOMPARE(c->operacao(), 0);
        QVERIFY(d.trip.cbSituacao()->isEnabled());
        QCOMPARE(d.trip.cbSituacao()->currentText(), QString("ABERTO"));
        for (QLineEdit* e : { static_cast<QLineEdit*>(d.trip.edtFilial()), static_cast<QLineEdit*>(d.trip.edtPlaca()),
                 static_cast<QLineEdit*>(d.trip.edtValorFrete()),
                 static_cast<QLineEdit*>(d.trip.edtValorAdiantamento()), static_cast<QLineEdit*>(d.trip.edtKmSaida()) })
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(d.trip.dataSaida()->text().isEmpty());
        QCOMPARE(d.trip.DBGrid1()->model()->rowCount(), 0);
        QCOMPARE(d.trip.DBGrid2()->model()->rowCount(), 0);
        // The choice lists stay loaded, so a new trip can pick a driver and a gate at once.
        QVERIFY(d.trip.cbMotorista()->findText("JOSE DA SILVA") >= 0);
        QVERIFY(d.trip.cbPortariaSaida()->findText("PORTARIA NORTE") >= 0);
    }

    void aListedTripFillsTheTripScreen_data() { test::addEngineRows(); }
    void aListedTripFillsTheTripScreen()
    {
        QFETCH(int, engine);
        Screen d { Engine(engine) };
        addMonth(d.db());
        d.period("01/03/2026", "31/03/2026");
        d.consultar();
        // Row 1 is trip 10.
        QCOMPARE(d.cell(1, M::IDVIAGEM), QString("10"));

        d.doubleClickRow(1);
        trips::Tf_CadastrodeViagem* c = d.cadastro;
        QVERIFY(c->isVisible());
        QCOMPARE(c->codviagem(), QString("10"));
        QCOMPARE(c->operacao(), 1);
        // Pairs of shown text and expected text; the loop below names a mismatch by its step
        // number.
        const QList<std::pair<QString, QString>> expected = {
            { d.trip.edtFilial()->text(), "1" },
            { d.trip.edtFantasia()->text(), "MATRIZ" },
            { d.trip.edtPlaca()->text(), "ABC1D23" },
            { d.trip.edtVeiculo()->text(), "CAVALO 01" },
            { d.trip.cbSituacao()->currentText(), "ABERTO" },
            { d.trip.cbMotorista()->currentText(), "JOSE DA SILVA" },
            { d.trip.edtRota()->text(), "SAO PAULO - CURITIBA" },
            { d.trip.edtObserveViagem()->text(), "CARGA SECA" },
            { d.trip.edtValorFrete()->text(), "900,00" },
            { d.trip.dtAdiantamento()->text(), "01/03/2026" },
            { d.trip.edtValorAdiantamento()->text(), "150,00" },
            { d.trip.edtValorGasto()->text(), "120,00" },
            { d.trip.edtValorRestante()->text(), "30,00" },
            { d.trip.edtObservacaoAdiantamento()->text(), "PARA PEDAGIOS" },
            { d.trip.edtDataAcerto()->text(), "04/04/2026" },
            { d.trip.dataSaida()->text(), "31/03/2026" },
            { d.trip.cbPortariaSaida()->currentText(), "PORTARIA NORTE" },
            { d.trip.cbPortariaEntrada()->currentText(), "PORTARIA SUL" },
            { d.trip.edtKmSaida()->text(), "1.000" },
            { d.trip.edtKmEntrada()->text(), "1.500" },
            { d.trip.dataEntrada()->text(), "02/04/2026" },
        };
        // i + 1 is the position in the list above, counted from 1.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(expected[i].first == expected[i].second,
                qPrintable(
                    QString("step %1: '%2' instead of '%3'").arg(i + 1).arg(expected[i].first, expected[i].second)));
        // DBGrid1 holds trip 10's two fuelings and DBGrid2 its three expenses.
        QCOMPARE(d.trip.DBGrid1()->model()->rowCount(), 2);
        QCOMPARE(d.trip.DBGrid2()->model()->rowCount(), 3);
        c->hide();

        // Trip 11 has no advance and no fuelings: what trip 10 left is emptied.
        d.doubleClickRow(0);
        // Opening trip 11 after 10 must clear every field 10 filled, since 11 has no advance,
        // fuelings, expenses or entry km.
        QCOMPARE(c->codviagem(), QString("11"));
        QCOMPARE(d.trip.edtFantasia()->text(), QString("FILIAL SUL"));
        QCOMPARE(d.trip.edtValorFrete()->text(), QString()); // a zero freight gives an empty box
        for (QLineEdit* e : { static_cast<QLineEdit*>(d.trip.edtValorAdiantamento()),
                 static_cast<QLineEdit*>(d.trip.edtValorGasto()), static_cast<QLineEdit*>(d.trip.edtValorRestante()),
                 static_cast<QLineEdit*>(d.trip.edtObservacaoAdiantamento()),
                 static_cast<QLineEdit*>(d.trip.edtKmEntrada()) })
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(d.trip.dtAdiantamento()->text().isEmpty());
        QVERIFY(d.trip.dataEntrada()->text().isEmpty());
        QCOMPARE(d.trip.DBGrid1()->model()->rowCount(), 0);
        QCOMPARE(d.trip.DBGrid2()->model()->rowCount(), 0);
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test, each
// _data slot feeding its test row by row.
QTEST_MAIN(TestTripSearchScreen)
#include "tst_tripsearchui.moc"
