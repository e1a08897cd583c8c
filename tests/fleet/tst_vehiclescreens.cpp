/*
 * Drives the vehicle search and vehicle registration screens with simulated keys and mouse clicks
 * on a test database, for each database engine a data row names, and checks what the screens show,
 * which messages they raise and which rows they write. Harness builds the database, the
 * application's screens and the views of their named controls, and captures every message in a
 * recorder that can be handed the next answer. Each test opens the search first, then uses its
 * buttons: cxButton2 opens a new registration, a double click on a row opens a stored vehicle, and
 * cxButton3 deletes one. Button1 saves the registration. Modality is set to non-blocking before
 * any screen is shown.
 */
#include "VehicleFixture.h"
#include "app/Screens.h"
#include "data/QueryModel.h"
#include "fleet/ConsultaVeiculo.h"
#include "fleet/Modelo.h"
#include "fleet/Veiculo.h"
#include "support/Child.h"
#include "support/LookupQuestion.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tramonel;
using data::Engine;
using fleet::TF_ConsultaVeiculo;
using fleet::Tf_Veiculo;
using ui::Messages;
using N = test::VehicleNames;

namespace {

// These texts are compared word for word with what the registration raises after saving a new
// vehicle, after saving an edited one, and when it refuses a plate that is already stored.
const QString cadastrado = "Veiculo cadastrado com Sucesso !";
const QString alterado = "Veiculo Alterado com Sucesso !";
const QString placaRepetida = "A PLACA INFORMADO JA ESTA CADASTRADA !";

// The registration's controls, by object name.
struct VeiculoControls {
    // Points at the registration screen the named controls belong to; it starts null, and Harness
    // sets it once the screens exist.
    const QWidget* screen_ = nullptr;
    TEST_CONTROL(ui::UpperLineEdit, edtVeiculo)
    TEST_CONTROL(QLineEdit, edtModelo)
    TEST_CONTROL(QPushButton, cxButton2)
    TEST_CONTROL(ui::UpperComboBox, cbGrupoVeiculo)
    TEST_CONTROL(ui::UpperComboBox, cbEmpresa)
    TEST_CONTROL(ui::UpperComboBox, cbCentrodecusto)
    TEST_CONTROL(ui::UpperComboBox, cbSituacao)
    TEST_CONTROL(QCheckBox, ckMotorizado)
    TEST_CONTROL(ui::UpperComboBox, cbMedida)
    TEST_CONTROL(ui::UpperComboBox, cbCombustivel1)
    TEST_CONTROL(ui::NumberEdit, edtCapacidade1)
    TEST_CONTROL(ui::UpperComboBox, cbCombustivel2)
    TEST_CONTROL(ui::NumberEdit, edtCapacidade2)
    TEST_CONTROL(ui::UpperComboBox, cbTipoProprietario)
    TEST_CONTROL(ui::UpperLineEdit, edtProprietario)
    TEST_CONTROL(ui::UpperLineEdit, edtPlaca)
    TEST_CONTROL(ui::UpperLineEdit, edtCidade)
    TEST_CONTROL(ui::UpperLineEdit, edtUF)
    TEST_CONTROL(ui::UpperLineEdit, edtANTT)
    TEST_CONTROL(ui::DateEdit, dtFabricacao)
    TEST_CONTROL(ui::DateEdit, dtModelo)
    TEST_CONTROL(ui::UpperLineEdit, edtRenavam)
    TEST_CONTROL(ui::UpperLineEdit, edtChassi)
    TEST_CONTROL(ui::UpperComboBox, cbTipo)
    TEST_CONTROL(ui::UpperLineEdit, edtCor)
    TEST_CONTROL(QPushButton, Button1)
};

// The search's controls.
struct ConsultaControls {
    // Points at the search screen; Harness sets it in the same way.
    const QWidget* screen_ = nullptr;
    TEST_CONTROL(ui::UpperLineEdit, edtFilial)
    TEST_CONTROL(ui::UpperLineEdit, edtFantasia)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(QPushButton, cxButton2)
    TEST_CONTROL(QPushButton, cxButton3)
    TEST_CONTROL(QTableView, cxGrid1DBBandedTableView1)
};

// A database, the whole application on it, and the vehicle screens at hand.
struct Harness {
    // Members are initialised in declaration order, not in the order of this list: t first, then
    // messages, then screens built on t.db(), and finally consulta and veiculo taken from screens.
    // If screens were declared above t, it would be handed a database that does not exist yet.
    explicit Harness(Engine engine)
        : t(engine)
        , screens(t.db())
        , consulta(*screens.F_ConsultaVeiculo())
        , veiculo(*screens.f_Veiculo())
    {
        // Set before any test shows a screen, so every screen opened by openSearch or by a button
        // runs under non-blocking modality.
        ui::Modality::setNonBlocking(true);
        // Registry rows are seeded once the screens exist. Each test then adds its own vehicles,
        // trips or fuelings through storeVehicle or test::Fixture.
        test::seedVehicleRegistry(t.db());
        v.screen_ = &veiculo;
        c.screen_ = &consulta;
    }
    // Closes every window a test can open, so none of them outlives the database and the recorder
    // it was built on.
    ~Harness()
    {
        screens.f_Modelo()->close();
        veiculo.close();
        consulta.close();
    }

    const data::Database& db() { return t.db(); }
    // The table name is joined into the SQL text as it is, so only fixed names from the tests
    // belong here.
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    QTableView* grid() const { return c.cxGrid1DBBandedTableView1(); }
    // Null when the grid's model is not a data::QueryModel. branchFilter reads its sql() to see
    // whether a search was run again.
    const data::QueryModel* list() const { return qobject_cast<const data::QueryModel*>(grid()->model()); }
    // Returns the vehicle numbers in grid order, read from column 0 with Qt::EditRole. A grid with
    // rows for vehicles 1, 3 and 2 gives {1, 3, 2}, and an empty grid gives an empty list.
    QList<qint64> listed() const
    {
        QList<qint64> ids;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            ids << grid()->model()->index(r, 0).data(Qt::EditRole).toLongLong();
        return ids;
    }
    // Gives -1 when the vehicle is not in the grid, as QList::indexOf does.
    int rowOf(qint64 codveiculo) const { return int(listed().indexOf(codveiculo)); }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    TF_ConsultaVeiculo& consulta;
    Tf_Veiculo& veiculo;
    VeiculoControls v;
    ConsultaControls c;
};

// Clears the box through the keyboard (select all, then Delete) and types key by key, so the
// widget's own key handling sees every character as it would a person's; an empty text only clears
// the box.
void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The combo box has to be editable, because its line edit receives the keys.
void typeInto(QComboBox* box, const QString& text)
{
    type(box->lineEdit(), text);
}

// Picks an entry of the list, as with the mouse; an empty text empties the box.
void choose(QComboBox* box, const QString& text)
{
    // An empty text is typed into the box instead of setting index -1, so the screen sees the
    // emptied box as a person would leave it.
    if (text.isEmpty()) {
        typeInto(box, QString());
        return;
    }
    // QComboBox::findText matches the whole text, case included, by default, so text must be an
    // entry exactly as listed. A failed QVERIFY2 returns from this helper only; the calling test
    // goes on but is reported as failed.
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// Empties the box, puts the caret at its start and types only the digits. "01/01/2019" is keyed as
// 01012019, and the separators come from the box itself.
void typeDate(ui::DateEdit* box, const QString& text)
{
    box->setText(QString());
    box->lineEdit()->home(false);
    QTest::keyClicks(box->lineEdit(), QString(text).remove('/'));
}

// A real mouse click at the button's centre, so a disabled button ignores it just as it would
// ignore a person.
void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Opens the search as the menu does and lists every vehicle.
void openSearch(Harness& h)
{
    ui::Modality::showModeless(&h.consulta);
    // The search has to be the active window for QApplication::focusWidget(), which branchFilter
    // checks, to report the search's controls.
    QApplication::setActiveWindow(&h.consulta);
    click(h.c.cxButton1());
}

// Clicks column 1 of the row after scrolling it into view, so visualRect gives a point on the
// screen. A single click selects the vehicle, and that is what enables cxButton3 in deleteVehicle.
void clickRow(Harness& h, int row, bool twice = false)
{
    QTableView* g = h.grid();
    const QModelIndex index = g->model()->index(row, 1);
    g->scrollTo(index);
    const QPoint at = g->visualRect(index).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    // A person's double click: a click, then the second press.
    if (twice)
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

// The model button opens the model list; a double-click there announces the model.
void chooseModel(Harness& h, const QString& modelo)
{
    // modelChosen is emitted on the list's behalf once its window is seen to be open, so what is
    // tested is how the registration answers the signal. The list is then closed by hand. If the
    // QVERIFY fails, the helper returns before the signal is sent.
    click(h.v.cxButton2());
    QVERIFY(h.screens.f_Modelo()->isVisible());
    emit h.screens.f_Modelo()->modelChosen(modelo);
    h.screens.f_Modelo()->close();
}

// Types fullVehicle() into the open registration.
void typeFullVehicle(Harness& h)
{
    // Controls are filled in their order on the screen, each combo box by choosing a listed entry.
    // The texts come from test::fullVehicle(), except for the capacities, the owner's name and the
    // dates, which are typed in the form a person would use.
    const fleet::Vehicle in = test::fullVehicle();
    const VeiculoControls& s = h.v;
    type(s.edtVeiculo(), in.veiculo);
    chooseModel(h, in.modelo);
    choose(s.cbGrupoVeiculo(), in.grupo);
    choose(s.cbEmpresa(), in.filial);
    choose(s.cbCentrodecusto(), in.centrodecusto);
    // The situation is picked by its listed text "Ativo"; a new registration starts with it empty.
    choose(s.cbSituacao(), "Ativo");
    s.ckMotorizado()->setChecked(in.motorizado);
    choose(s.cbMedida(), in.medida);
    choose(s.cbCombustivel1(), in.combustivel1);
    // Capacities are typed with a dot for thousands and a comma for decimals. The same "1.234,56"
    // is expected back in the box after a refused save and when the stored vehicle is reopened.
    type(s.edtCapacidade1(), "1.234,56");
    choose(s.cbCombustivel2(), in.combustivel2);
    type(s.edtCapacidade2(), "80,5");
    choose(s.cbTipoProprietario(), in.tipoproprietario);
    // Typed in lower case with an apostrophe in it, so the save has to carry a quote inside the
    // text.
    type(s.edtProprietario(), "transportes sant'ana");
    type(s.edtPlaca(), in.placa);
    type(s.edtCidade(), in.cidade);
    type(s.edtUF(), in.uf);
    type(s.edtANTT(), in.rntrcantt);
    // Both years are typed as full dates. duplicatePlateKeepsTheScreenOpen later expects dtModelo
    // to still hold 1 January 2020.
    typeDate(s.dtFabricacao(), "01/01/2019");
    typeDate(s.dtModelo(), "01/01/2020");
    type(s.edtRenavam(), in.renavam);
    type(s.edtChassi(), in.chassi);
    choose(s.cbTipo(), in.tipo);
    type(s.edtCor(), in.cor);
}

// Writes straight through VehicleStore, past the screens. The grid shows such a vehicle only after
// a search is run, which openSearch does.
void storeVehicle(Harness& h, const fleet::Vehicle& v)
{
    fleet::VehicleStore(h.db()).insert(v);
}

} // namespace

// Each slot builds its own Harness with a fresh database, so nothing carries over from one data
// row to the next.
class TestVehicleScreens : public QObject {
    Q_OBJECT
private slots:
    // The engine travels as an int column and is cast back to Engine in the test. Each engine gets
    // three rows. Each row's expected map is test::fullVehicleRow() with withValues replacing the
    // columns that row changes, for example motorizado 0 for the not-motorised row.
    void newVehicleIsSavedAndListed_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("motorised");
        QTest::addColumn<bool>("secondFuel");
        QTest::addColumn<QVariantMap>("expected");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            const QVariantMap full = test::fullVehicleRow();
            QTest::newRow(qPrintable(en + "motorised")) << int(e) << true << true << full;
            QTest::newRow(qPrintable(en + "not motorised"))
                << int(e) << false << true << test::withValues(full, { { "motorizado", 0 } });
            QTest::newRow(qPrintable(en + "no secondary fuel")) << int(
                e) << true << false << test::withValues(full, { { "codcombustivel2", 0 }, { "capacidade2", 0 } });
        }
    }
    void newVehicleIsSavedAndListed()
    {
        QFETCH(int, engine);
        QFETCH(bool, motorised);
        QFETCH(bool, secondFuel);
        QFETCH(QVariantMap, expected);
        Harness h { Engine(engine) };
        openSearch(h);
        // cxButton2 on the search opens an empty registration. operacao() is 0 here and 1 once a
        // stored vehicle has been opened by double-click.
        click(h.c.cxButton2());
        QVERIFY(h.veiculo.isVisible());
        QCOMPARE(h.veiculo.operacao(), 0);
        // The defaults of a new vehicle: both dates set to today, no situation, motorised checked,
        // and the branch's list text at index 1 of its box.
        QCOMPARE(h.v.dtFabricacao()->date(), QDate::currentDate());
        QCOMPARE(h.v.dtModelo()->date(), QDate::currentDate());
        QCOMPARE(h.v.cbSituacao()->currentText(), QString());
        QVERIFY(h.v.ckMotorizado()->isChecked());
        QCOMPARE(h.v.cbEmpresa()->findText(N::filialText), 1);

        typeFullVehicle(h);
        // The row's choices are applied after typeFullVehicle, so they override what it typed.
        h.v.ckMotorizado()->setChecked(motorised);
        if (!secondFuel) {
            choose(h.v.cbCombustivel2(), QString());
            type(h.v.edtCapacidade2(), QString());
        }
        // Button1 saves.
        click(h.v.Button1());

        // Exactly one message is raised: the success text, under the caption "Confirmação".
        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        QCOMPARE(h.messages.records().first().caption, QString("Confirmação"));
        QVERIFY(!h.veiculo.isVisible());
        // A successful save closes the registration and writes the vehicle as number 1 into the
        // empty table. It also refreshes the search, which then lists that vehicle.
        COMPARE_ROW(test::vehicleRow(h.db(), 1), expected);
        QCOMPARE(h.listed(), QList<qint64> { 1 });
    }

    // The refused save keeps everything typed; fixing the plate then saves.
    void duplicatePlateKeepsTheScreenOpen_data() { test::addEngineRows(); }
    void duplicatePlateKeepsTheScreenOpen()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        // other shares only its plate with test::fullVehicle(); its chassis and renavam differ, so
        // the plate alone causes the refusal.
        fleet::Vehicle other = test::fullVehicle();
        other.chassi = "OUTRO";
        other.renavam = "OUTRO";
        storeVehicle(h, other);
        openSearch(h);
        // Stored behind the search's back: only a refreshed search shows it.
        test::Fixture(h.db()).vehicle(5).plate("P5");
        // cxButton2 is clicked without searching again, so the grid still holds vehicle 1 only.
        click(h.c.cxButton2());
        typeFullVehicle(h);
        click(h.v.Button1());

        QCOMPARE(h.messages.texts(), QStringList { placaRepetida });
        QVERIFY(h.veiculo.isVisible());
        // Two rows: the stored vehicle 1 and vehicle 5 from the fixture. The refused save wrote
        // nothing.
        QCOMPARE(h.count("veiculo"), 2);
        // Every typed value, including the chosen model and the branch, stays in its box after the
        // refusal.
        QCOMPARE(h.v.edtVeiculo()->text(), test::fullVehicle().veiculo);
        QCOMPARE(h.v.edtModelo()->text(), N::modelo);
        QCOMPARE(h.v.edtCapacidade1()->text(), QString("1.234,56"));
        QCOMPARE(h.v.edtPlaca()->text(), test::fullVehicle().placa);
        QCOMPARE(h.v.cbEmpresa()->currentText(), N::filialText);
        QCOMPARE(h.v.dtModelo()->date(), QDate(2020, 1, 1));
        // A refused save leaves the search's listing as it was.
        QCOMPARE(h.listed(), QList<qint64> { 1 });

        // Cleared so that the next comparison sees only the second save's messages.
        h.messages.clear();
        type(h.v.edtPlaca(), "NEW1A23");
        click(h.v.Button1());
        // The new vehicle takes number 6, one past the largest stored number, 5. The refreshed
        // search now also shows vehicle 5.
        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        QVERIFY(!h.veiculo.isVisible());
        QCOMPARE(test::vehicleRow(h.db(), 6).value("placa").toString(), QString("NEW1A23"));
        QCOMPARE(h.listed(), (QList<qint64> { 1, 5, 6 }));
    }

    // The first empty required box stops the save with its message.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("message");
        const QList<std::pair<const char*, const char*>> rows { { "edtVeiculo", "Campo Veiculo Obrigatorio !" },
            { "edtModelo", "Campo Modelo Obrigatorio !" }, { "cbEmpresa", "Campo Empresa Obrigatorio !" },
            { "cbGrupoVeiculo", "Campo Grupo de Veiculo Obrigatorio !" },
            { "cbCentrodecusto", "Campo Centro de Custo Obrigatorio !" },
            { "cbMedida", "Campo Unidade de Medida Obrigatorio !" },
            { "cbCombustivel1", "Campo Combustivel1 Obrigatorio !" },
            { "edtCapacidade1", "Campo Capacidade do tanque 1 Obrigatorio !" },
            { "edtPlaca", "Campo Placa Obrigatorio !" }, { "dtFabricacao", "Campo Ano Fabricado Obrigatorio !" },
            { "dtModelo", "Campo Ano Modelo Obrigatorio !" } };
        for (const auto& [control, message] : rows)
            QTest::newRow(control) << control << message;
    }
    void requiredFields()
    {
        QFETCH(QString, control);
        QFETCH(QString, message);
        // One engine is enough here, since the data rows vary only the emptied control.
        Harness h { Engine::Sqlite };
        openSearch(h);
        click(h.c.cxButton2());
        typeFullVehicle(h);
        // The control is found by the object name given in the data row.
        QWidget* w = h.veiculo.findChild<QWidget*>(control);
        QVERIFY(w);
        // Combo boxes are emptied through their line edit and date edits through clear(). Every
        // other control is a line edit (NumberEdit is also passed to type()) and is emptied with
        // QLineEdit::clear(). clear() works even on edtModelo, which is disabled and takes no
        // keys.
        if (auto* box = qobject_cast<QComboBox*>(w))
            choose(box, QString());
        else if (auto* date = qobject_cast<ui::DateEdit*>(w))
            date->clear();
        else
            qobject_cast<QLineEdit*>(w)->clear();
        click(h.v.Button1());

        // Exactly one record, so no second warning follows the first.
        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        QCOMPARE(h.messages.records().first().text, message);
        QVERIFY(h.veiculo.isVisible());
        // Nothing is written, and the screen stays open so the box can be filled.
        QCOMPARE(h.count("veiculo"), 0);
    }

    // A capacity or year that cannot be read is named; nothing is written.
    void unreadableValuesAreNamed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field"); // the warning
        // "12,3,4" has two commas and "cem" is a word, so neither reads as a number. "31/02/2019"
        // names a day that February lacks, and "12/03/20" has a two-digit year.
        QTest::newRow("capacity 1") << "edtCapacidade1"
                                    << "12,3,4"
                                    << "O campo Capacidade do tanque 1 não contém um número válido !";
        QTest::newRow("capacity 2") << "edtCapacidade2"
                                    << "cem"
                                    << "O campo Capacidade do tanque 2 não contém um número válido !";
        QTest::newRow("year of manufacture") << "dtFabricacao"
                                             << "31/02/2019"
                                             << "O campo Ano Fabricado não contém uma data válida.";
        QTest::newRow("model year") << "dtModelo"
                                    << "12/03/20"
                                    << "O campo Ano Modelo não contém uma data válida.";
    }
    void unreadableValuesAreNamed()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        Harness h { Engine::Sqlite };
        openSearch(h);
        click(h.c.cxButton2());
        typeFullVehicle(h);
        QWidget* w = h.veiculo.findChild<QWidget*>(control);
        // Dates go through typeDate, so "31/02/2019" is keyed as the digits 31022019.
        if (auto* date = qobject_cast<ui::DateEdit*>(w))
            typeDate(date, typed);
        else
            type(qobject_cast<QLineEdit*>(w), typed);
        click(h.v.Button1());

        QCOMPARE(h.messages.texts(), QStringList { field });
        // The caret waits in the box to mend.
        const QWidget* caret = h.veiculo.focusWidget();
        // Focus may sit on a child of the control, such as the line edit inside a DateEdit, so the
        // check accepts the control or anything inside it.
        QVERIFY(caret == w || w->isAncestorOf(caret));
        QVERIFY(h.veiculo.isVisible());
        QCOMPARE(h.count("veiculo"), 0);
    }

    // Text naming no registry row is saved as code 0 only when the user says so; Não
    // writes nothing and leaves the caret in the box to mend.
    void unlistedLookupIsAskedAbout_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // "MATRIZ" alone matches no entry of the branch box, whose entries carry more than the
            // name, as the text "1 - matriz" in emptyOrOtherCaseLookupAsksNothing_data shows.
            QTest::newRow(qPrintable(en + "branch")) << int(e) << "cbEmpresa"
                                                     << "MATRIZ"
                                                     << "Empresa"
                                                     << "codfilial";
            QTest::newRow(qPrintable(en + "cost centre")) << int(e) << "cbCentrodecusto"
                                                          << "OPERA"
                                                          << "Centro de Custo"
                                                          << "codcentrodecusto";
            QTest::newRow(qPrintable(en + "group")) << int(e) << "cbGrupoVeiculo"
                                                    << "CAVALOS"
                                                    << "Grupo de veiculo"
                                                    << "codgrupo";
        }
    }
    void unlistedLookupIsAskedAbout()
    {
        QFETCH(int, engine);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, column);
        Harness h { Engine(engine) };
        openSearch(h);
        click(h.c.cxButton2());
        typeFullVehicle(h);
        // Typing into the box replaces the listed choice that typeFullVehicle made.
        auto* box = h.veiculo.findChild<QComboBox*>(control);
        typeInto(box, typed);
        // The expected question is built by test::lookupQuestion from the typed text and the
        // field's label.
        const QString question = test::lookupQuestion(typed, field);

        // The recorder answers No to the next question, which must offer Yes and No with No as the
        // default.
        h.messages.answerNext(ui::Answer::No);
        click(h.v.Button1());
        QCOMPARE(h.messages.texts(), QStringList { question });
        QCOMPARE(h.messages.records().first().buttons, ui::Buttons::YesNoDefaultNo);
        QCOMPARE(h.count("veiculo"), 0);
        QVERIFY(h.veiculo.isVisible());
        const QWidget* caret = h.veiculo.focusWidget();
        QVERIFY(caret == box || box->isAncestorOf(caret));

        h.messages.clear();
        h.messages.answerNext(ui::Answer::Yes);
        click(h.v.Button1());
        // The question is asked again on the second save. Answered Yes, it lets the vehicle be
        // stored with 0 in that row's code column and every other column as typed.
        QCOMPARE(h.messages.texts(), (QStringList { question, cadastrado }));
        COMPARE_ROW(test::vehicleRow(h.db(), 1), test::withValues(test::fullVehicleRow(), { { column, 0 } }));
    }

    // An empty box is code 0 and a name in another case is its row: nothing is asked.
    void emptyOrOtherCaseLookupAsksNothing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("code");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // An empty type box gives codtipo 0, "truck" finds the listed type with code 3, and "1
            // - matriz" finds test::idMatriz, so differing case asks nothing.
            QTest::newRow(qPrintable(en + "empty type")) << int(e) << "cbTipo"
                                                         << ""
                                                         << "codtipo" << 0;
            QTest::newRow(qPrintable(en + "type in lower case")) << int(e) << "cbTipo"
                                                                 << "truck"
                                                                 << "codtipo" << 3;
            QTest::newRow(qPrintable(en + "branch in lower case")) << int(e) << "cbEmpresa"
                                                                   << "1 - matriz"
                                                                   << "codfilial" << int(test::idMatriz);
        }
    }
    void emptyOrOtherCaseLookupAsksNothing()
    {
        QFETCH(int, engine);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(int, code);
        Harness h { Engine(engine) };
        openSearch(h);
        click(h.c.cxButton2());
        typeFullVehicle(h);
        typeInto(h.veiculo.findChild<QComboBox*>(control), typed);
        click(h.v.Button1());

        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        COMPARE_ROW(test::vehicleRow(h.db(), 1), test::withValues(test::fullVehicleRow(), { { column, code } }));
    }

    // A double-click opens the stored vehicle; saved with a new plate it keeps its number.
    void editKeepsTheNumber_data() { test::addEngineRows(); }
    void editKeepsTheNumber()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        // first is stored as number 1 with its own plate, chassis and renavam and with capacidade2
        // 0; test::fullVehicle() becomes number 2.
        fleet::Vehicle first = test::fullVehicle();
        first.placa = "FIRST01";
        first.chassi = "C1";
        first.renavam = "R1";
        first.capacidade2 = 0;
        storeVehicle(h, first);
        storeVehicle(h, test::fullVehicle());
        openSearch(h);
        // The row is found with rowOf rather than by position, and the double click opens vehicle
        // 2 for editing.
        clickRow(h, h.rowOf(2), true);

        QVERIFY(h.veiculo.isVisible());
        QCOMPARE(h.veiculo.operacao(), 1);
        QCOMPARE(h.veiculo.codveiculo(), 2);
        // The screen shows the stored texts back, the capacity in the typed "1.234,56" form, and
        // the year of manufacture as a date.
        QCOMPARE(h.v.edtPlaca()->text(), QString("ABC1D23"));
        QCOMPARE(h.v.edtModelo()->text(), N::modelo);
        QCOMPARE(h.v.cbEmpresa()->currentText(), N::filialText);
        QCOMPARE(h.v.cbCombustivel2()->currentText(), QString("GASOLINA"));
        QCOMPARE(h.v.edtCapacidade1()->text(), QString("1.234,56"));
        QCOMPARE(h.v.dtFabricacao()->date(), QDate(2019, 1, 1));
        QCOMPARE(h.v.cbTipo()->currentText(), QString("TRUCK"));

        type(h.v.edtPlaca(), "XYZ9Z99");
        // Typed in lower case; the stored row is expected to hold "AZUL".
        type(h.v.edtCor(), "azul");
        click(h.v.Button1());

        QCOMPARE(h.messages.texts(), QStringList { alterado });
        QVERIFY(!h.veiculo.isVisible());
        // Still two rows: the edit replaced vehicle 2's row in place and left vehicle 1 untouched.
        QCOMPARE(h.count("veiculo"), 2);
        COMPARE_ROW(test::vehicleRow(h.db(), 2),
            test::withValues(test::fullVehicleRow(), { { "placa", "XYZ9Z99" }, { "cor", "AZUL" } }));
        QCOMPARE(test::vehicleRow(h.db(), 1).value("placa").toString(), QString("FIRST01"));

        // A stored capacity of 0 shows as an empty box.
        clickRow(h, h.rowOf(1), true);
        QCOMPARE(h.veiculo.codveiculo(), 1);
        QCOMPARE(h.v.edtCapacidade2()->text(), QString());
    }

    // "Motorizado" shows what is stored, and what is shown is stored back.
    void motorisedBothWays_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // Three stored values per engine. The value 2 lies outside 0 and 1 and still shows as
            // motorised.
            QTest::newRow(qPrintable(en + "0")) << int(e) << QVariant(0) << false;
            QTest::newRow(qPrintable(en + "1")) << int(e) << QVariant(1) << true;
            QTest::newRow(qPrintable(en + "2")) << int(e) << QVariant(2) << true;
        }
    }
    void motorisedBothWays()
    {
        QFETCH(int, engine);
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        Harness h { Engine(engine) };
        storeVehicle(h, test::fullVehicle());
        // Writes the row's raw value into every vehicle, and there is only one.
        h.db().exec("UPDATE veiculo SET motorizado = :m", { { ":m", stored } });
        openSearch(h);
        // Row 0 is the only vehicle.
        clickRow(h, 0, true);
        QCOMPARE(h.v.ckMotorizado()->isChecked(), shown);

        // Saved unchanged first: the column is rewritten as 1 or 0 from the check box alone, so a
        // stored 2 comes back as 1.
        click(h.v.Button1());
        QCOMPARE(test::vehicleRow(h.db(), 1).value("motorizado").toInt(), shown ? 1 : 0);
        // Reopened and flipped, so the opposite value is stored.
        clickRow(h, 0, true);
        h.v.ckMotorizado()->setChecked(!shown);
        click(h.v.Button1());
        QCOMPARE(test::vehicleRow(h.db(), 1).value("motorizado").toInt(), shown ? 0 : 1);
    }

    // A vehicle written elsewhere with no codes opens with those boxes empty, no error.
    void emptyStoredCodesOpenEmpty_data() { test::addEngineRows(); }
    void emptyStoredCodesOpenEmpty()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        // Vehicle 3 is given only a plate and a name.
        test::Fixture(h.db()).vehicle(3).plate("SEM0001").name("SEM CODIGOS");
        openSearch(h);
        clickRow(h, 0, true);

        // Opening it raises no message at all.
        QVERIFY(h.messages.records().isEmpty());
        QVERIFY(h.veiculo.isVisible());
        QCOMPARE(h.v.edtVeiculo()->text(), QString("SEM CODIGOS"));
        const QStringList boxes { h.v.cbEmpresa()->currentText(), h.v.cbCentrodecusto()->currentText(),
            h.v.cbCombustivel1()->currentText(), h.v.cbCombustivel2()->currentText(), h.v.cbTipo()->currentText(),
            h.v.edtModelo()->text(), h.v.edtCapacidade1()->text(), h.v.dtFabricacao()->text() };
        // Eight empty texts: the five lookup boxes, the model, the first capacity and the year of
        // manufacture.
        QCOMPARE(boxes, QStringList(8, QString()));
    }

    // The model box is filled only by a model chosen in the list.
    void modelListFillsTheModelBox()
    {
        Harness h { Engine::Sqlite };
        openSearch(h);
        click(h.c.cxButton2());
        // The model box is disabled on a new vehicle, so no keys reach it.
        QVERIFY(!h.v.edtModelo()->isEnabled());
        chooseModel(h, N::outroModelo);
        QCOMPARE(h.v.edtModelo()->text(), N::outroModelo);

        // Closed without a choice: the box keeps its model.
        click(h.v.cxButton2());
        QVERIFY(h.screens.f_Modelo()->isVisible());
        h.screens.f_Modelo()->close();
        QCOMPARE(h.v.edtModelo()->text(), N::outroModelo);
        QVERIFY(h.veiculo.isVisible());
    }

    // Empty: every vehicle; a code: its vehicles; anything else is named and not searched.
    void branchFilter_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("listed");
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList warned { "O campo Filial não contém um número válido !" };
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // Vehicles 1, 2 and 3 sit in branches 1, 2 and 2. An empty text lists all three, "2"
            // lists 2 and 3 and fills the name box with N::filial, and "7" lists nothing without
            // any warning.
            QTest::newRow(qPrintable(en + "empty")) << int(e) << "" << QList<qint64> { 1, 2, 3 } << "" << none;
            QTest::newRow(qPrintable(en + "branch 2")) << int(e) << "2" << QList<qint64> { 2, 3 } << N::filial << none;
            QTest::newRow(qPrintable(en + "unknown branch")) << int(e) << "7" << QList<qint64> {} << "" << none;
            // The earlier listing stays.
            QTest::newRow(qPrintable(en + "letters")) << int(e) << "2A" << QList<qint64> { 1, 2, 3 } << "" << warned;
            // A quote gets the same warning as letters.
            QTest::newRow(qPrintable(en + "quote")) << int(e) << "1'" << QList<qint64> { 1, 2, 3 } << "" << warned;
        }
    }
    void branchFilter()
    {
        QFETCH(int, engine);
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, listed);
        QFETCH(QString, fantasia);
        QFETCH(QStringList, messages);
        Harness h { Engine(engine) };
        const test::Fixture f(h.db());
        // The vehicles are written out of number order, 3 before 1 and 2, and the search still
        // lists them by number.
        f.vehicle(3).plate("P3").branch(2);
        f.vehicle(1).plate("P1").branch(1);
        f.vehicle(2).plate("P2").branch(2);
        openSearch(h);
        QCOMPARE(h.listed(), (QList<qint64> { 1, 2, 3 }));
        // The listing's SQL is kept so that the warned rows can show no new search was run.
        const QString before = h.list()->sql();

        // Return in the branch box moves focus to the search button and fills the name box; the
        // click that follows runs the search.
        h.c.edtFilial()->setFocus();
        QTest::keyClicks(h.c.edtFilial(), typed);
        QTest::keyClick(h.c.edtFilial(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), h.c.cxButton1());
        QCOMPARE(h.c.edtFantasia()->text(), fantasia);
        click(h.c.cxButton1());

        // The two rows with non-numeric text are the ones that get a warning.
        QCOMPARE(h.messages.texts(), messages);
        QCOMPARE(h.listed(), listed);
        if (!messages.isEmpty())
            QCOMPARE(h.list()->sql(), before);
    }

    // Excluir: refused for a vehicle in use (nothing asked), asked otherwise; the grid
    // drops the deleted vehicle at once, and the button waits for the next click.
    void deleteVehicle_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<qint64>>("left");
        // Vehicle P1 has two trips and one fueling. The refusal counts each kind and uses the
        // singular or plural to match, as the row for P3 shows.
        const QString refused = "O veículo P1 não pode ser excluído: ainda há 2 viagens registradas e 1 "
                                "abastecimento registrado para ele.";
        const QString question = "Deseja realmente excluir o veiculo ?";
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // Ok is queued for the in-use rows too, but no question is asked, so the answer goes
            // unused.
            QTest::newRow(qPrintable(en + "in use"))
                << int(e) << qint64(1) << int(ui::Answer::Ok) << QStringList { refused } << QList<qint64> { 1, 2, 3 };
            QTest::newRow(qPrintable(en + "in use, one trip"))
                << int(e) << qint64(3) << int(ui::Answer::Ok)
                << QStringList { "O veículo P3 não pode ser excluído: ainda há 1 viagem registrada e 2 abastecimentos "
                                 "registrados para ele." }
                << QList<qint64> { 1, 2, 3 };
            QTest::newRow(qPrintable(en + "OK"))
                << int(e) << qint64(2) << int(ui::Answer::Ok)
                << QStringList { question, "Veiculo Excluido Com Sucesso !" } << QList<qint64> { 1, 3 };
            QTest::newRow(qPrintable(en + "Cancel")) << int(e) << qint64(2) << int(ui::Answer::Cancel)
                                                     << QStringList { question } << QList<qint64> { 1, 2, 3 };
        }
    }
    void deleteVehicle()
    {
        QFETCH(int, engine);
        QFETCH(qint64, target);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QList<qint64>, left);
        Harness h { Engine(engine) };
        const test::Fixture f(h.db());
        // Vehicles 1 to 3 get the plates P1 to P3. Trips refer to a vehicle by plate and fuelings
        // by number: P1 has trips 1 and 2 and fueling 1, P3 has trip 3 and fuelings 2 and 3, and
        // vehicle 2 has none.
        for (qint64 id : { 1, 2, 3 })
            f.vehicle(id).plate(QString("P%1").arg(id));
        f.trip(1).plate("P1");
        f.trip(2).plate("P1");
        f.fueling(1).set("codveiculo", 1);
        f.trip(3).plate("P3");
        f.fueling(2).set("codveiculo", 3);
        f.fueling(3).set("codveiculo", 3);
        openSearch(h);
        // cxButton3 starts disabled and is enabled by a single click on a row.
        QVERIFY(!h.c.cxButton3()->isEnabled());
        clickRow(h, h.rowOf(target));
        QVERIFY(h.c.cxButton3()->isEnabled());

        h.messages.answerNext(ui::Answer(answer));
        click(h.c.cxButton3());

        QCOMPARE(h.messages.texts(), messages);
        // Only the accepted deletion raises two messages: first the question, under "Atenção !"
        // with Ok and Cancel, then the success text.
        if (messages.size() == 2) {
            QCOMPARE(h.messages.records().at(0).caption, QString("Atenção !"));
            QCOMPARE(int(h.messages.records().at(0).buttons), int(ui::Buttons::OkCancel));
            QCOMPARE(h.messages.records().at(1).caption, QString("Confirmação !"));
        }
        // The grid and the database are compared with the same list, so a deleted vehicle has left
        // both and a kept one is still in both.
        QCOMPARE(h.listed(), left);
        QList<qint64> stored;
        for (qint64 id : { 1, 2, 3 })
            if (!test::vehicleRow(h.db(), id).isEmpty())
                stored << id;
        QCOMPARE(stored, left);
        // After each of these outcomes the button is disabled again until the next click on a row.
        QVERIFY(!h.c.cxButton3()->isEnabled());
    }

    // "Novo" leaves "Excluir" waiting for a click in the grid again.
    void newDisablesDelete()
    {
        Harness h { Engine::Sqlite };
        test::Fixture(h.db()).vehicle(1).plate("P1");
        openSearch(h);
        clickRow(h, 0);
        QVERIFY(h.c.cxButton3()->isEnabled());
        // Opening a new registration disables the delete button the row click had enabled.
        click(h.c.cxButton2());
        QVERIFY(!h.c.cxButton3()->isEnabled());
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need; the moc include supplies the Q_OBJECT
// code of the test class.
QTEST_MAIN(TestVehicleScreens)
#include "tst_vehiclescreens.moc"
