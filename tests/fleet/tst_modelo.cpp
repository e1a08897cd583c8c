/*
 * Drives the model list and the model registration screens through a whole application on a test
 * database, using mouse and keyboard events as a user would send them. Harness seeds three models,
 * copies one shipped picture into the user's picture folder, opens the list without blocking and
 * looks up each screen's controls by object name. The tests cover the listed rows and titles, what
 * a click or double click shows or hands back, the filter box, deleting, saving a new model with
 * known or unknown names and layouts, input checks, Enter moving between fields, and the layout
 * picture. Message boxes go to a recorder, which counts them and answers their questions.
 */
#include "ModelFixture.h"
#include "app/Screens.h"
#include "data/Rows.h"
#include "fleet/LayoutPicture.h"
#include "fleet/Modelo.h"
#include "fleet/TipoDeTransporte.h"
#include "support/Child.h"
#include "support/GridClicks.h"
#include "support/LookupQuestion.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tramonel;
using data::Engine;
using fleet::Tf_Modelo;
using fleet::Tf_TipoDeTransporte;
using ui::Messages;

namespace {

// The model list's and the registration's controls, by object name.
struct ListControls {
    // Set by Harness to the screen these controls belong to.
    const QWidget* screen_ = nullptr;
    TEST_CONTROL(QLabel, Label1)
    TEST_CONTROL(QLabel, Label2)
    TEST_CONTROL(QTableView, DBGrid1)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(QPushButton, cxButton2)
    TEST_CONTROL(fleet::LayoutPicture, Image1)
};
// Same lookup for the registration screen, where cxButton1 saves the model.
struct RegistrationControls {
    const QWidget* screen_ = nullptr;
    TEST_CONTROL(ui::UpperLineEdit, edtModelo)
    TEST_CONTROL(ui::NumberEdit, edtQuantidadeEstepe)
    TEST_CONTROL(ui::UpperComboBox, edtTipoModelo)
    TEST_CONTROL(ui::UpperComboBox, edtMarca)
    TEST_CONTROL(QComboBox, edtLayout)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(fleet::LayoutPicture, Image1)
};

// The user's picture folder holds the shipped picture of 4X2 only.
struct UserPictures {
    UserPictures()
    {
        // Test mode is turned on in initTestCase, before any Harness exists, so this is the test's
        // own data folder and not a real user's.
        QDir().mkpath(folder);
        // Only 4X2 gets a picture, so every other layout the tests show has none in the user's
        // folder.
        QFile::copy(QStringLiteral(SHIPPED_AXLE_PICTURES) + "/4X2.png", folder + "/4X2.png");
    }
    // Removed after each test, so the next Harness starts again with only this copy.
    ~UserPictures() { QDir(folder).removeRecursively(); }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/eixos";
};

// A whole application on its own database with models 1 to 3 (see addModels), the model
// list open as the vehicle screen opens it.
struct Harness {
    explicit Harness(Engine engine)
        : t(engine)
        , screens((test::addModels(t.db()), t.db()))
        , list(*screens.f_Modelo())
        , registration(*screens.f_TipoDeTransporte())
    {
        l.screen_ = &list;
        r.screen_ = &registration;
        // Non-blocking modality lets showModal return, so the test can go on sending events to the
        // open list.
        ui::Modality::setNonBlocking(true);
        ui::Modality::showModal(&list);
    }
    ~Harness()
    {
        // Hiding both screens and restoring blocking modality keeps one test's windows and mode
        // from carrying over into the next.
        registration.hide();
        list.hide();
        ui::Modality::setNonBlocking(false);
    }

    QStringList rows() const
    {
        QStringList out;
        // Each row is read as its first three columns joined by |, for example "1|CAVALO D'ELBA
        // 440|4X2".
        const QAbstractItemModel* m = l.DBGrid1()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << QString("%1|%2|%3")
                       .arg(m->index(i, 0).data().toString(), m->index(i, 1).data().toString(),
                           m->index(i, 2).data().toString());
        return out;
    }
    // The centre of the row's column-1 cell, which holds the model name, in viewport coordinates.
    QPoint cell(int row) const { return l.DBGrid1()->visualRect(l.DBGrid1()->model()->index(row, 1)).center(); }
    // Mouse events go to the viewport, the widget of a QAbstractItemView that receives them.
    void click(int row) { QTest::mouseClick(l.DBGrid1()->viewport(), Qt::LeftButton, {}, cell(row)); }
    // A person's double click: a click, then the second press.
    void doubleClick(int row)
    {
        click(row);
        QTest::mouseDClick(l.DBGrid1()->viewport(), Qt::LeftButton, {}, cell(row));
    }

    // Declared first, so the picture is in place before the screens are built and is removed only
    // after they are gone.
    UserPictures pictures;
    test::TestDatabase t;
    // Built before the screens, so any message they raise while opening is recorded.
    Messages::Recorder messages;
    app::Screens screens;
    Tf_Modelo& list;
    Tf_TipoDeTransporte& registration;
    ListControls l;
    RegistrationControls r;
};

// The rows listed after addModels; model 3 stays in the table but is never listed.
const QStringList stored { "1|CAVALO D'ELBA 440|4X2", "2|GRANELEIRA 3E|CARRETA 3 EIXOS" };

void type(QLineEdit* box, const QString& text)
{
    // Clearing the box first makes the typed text replace what it held. keyClicks sends each
    // character as a key event, so the box reacts as it would to real typing.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

class TestModelo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Only models whose layout exists are listed, by number, under the three titles.
    void listsModelsWithTheirLayout()
    {
        Harness h(Engine::Sqlite);
        QCOMPARE(h.rows(), stored);
        const QAbstractItemModel* m = h.l.DBGrid1()->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Codigo"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Modelo"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Layout do Modelo"));
        QCOMPARE(h.list.windowTitle(), QString("Modelo"));
        QCOMPARE(h.registration.windowTitle(), QString("Cadastro de Modelo"));
    }

    // A click shows the model's name, its layout and the layout's picture, or a text
    // where there is no picture, without any box.
    void clickShowsTheModelAndItsLayout_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("frameText");
        QTest::newRow("picture in the user's folder") << 0 << "CAVALO D'ELBA 440"
                                                      << "4X2"
                                                      << "";
        QTest::newRow("no picture") << 1 << "GRANELEIRA 3E"
                                    << "CARRETA 3 EIXOS"
                                    << "Sem imagem do layout CARRETA 3 EIXOS";
    }
    void clickShowsTheModelAndItsLayout()
    {
        QFETCH(int, row);
        QFETCH(QString, modelo);
        QFETCH(QString, layout);
        QFETCH(QString, frameText);
        Harness h(Engine::Sqlite);
        // Only the installed folder of this test's own program is searched after the user's:
        // the shipped pictures are not beside it, so the second model has none.
        h.click(1 - row);
        h.click(row);
        QCOMPARE(h.l.Label1()->text(), modelo);
        QCOMPARE(h.l.Label2()->text(), layout);
        QCOMPARE(h.l.Image1()->hasPicture(), frameText.isEmpty());
        QCOMPARE(h.l.Image1()->text(), frameText);
        if (frameText.isEmpty())
            QCOMPARE(h.l.Image1()->file(), h.pictures.folder + "/4X2.png");
        QCOMPARE(h.messages.records().size(), 0);
    }

    // A double click hands the model's name back and closes the list; closing it
    // otherwise hands nothing back.
    void doubleClickChoosesTheModel()
    {
        Harness h(Engine::Sqlite);
        QSignalSpy chosen(&h.list, &Tf_Modelo::modelChosen);
        h.doubleClick(1);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QString("GRANELEIRA 3E"));
        QVERIFY(!h.list.isVisible());

        // After reopening, a single click selects model 1, and closing the list must add nothing
        // to the one emission already counted.
        ui::Modality::showModal(&h.list);
        h.click(0);
        h.list.close();
        QCOMPARE(chosen.size(), 1);
    }

    // The filter box finds the typed text anywhere in a model's row, whatever its case and
    // accents; read again, the list stays filtered and its current model is one it shows,
    // the one "Excluir" deletes.
    void filterBoxNarrowsTheModels()
    {
        Harness h(Engine::Sqlite);
        auto* filter = test::child<QLineEdit>(&h.list, "filterBox");
        // Focus checks need the window to be active; when the list opens, the filter box holds the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&h.list));
        QCOMPARE(QApplication::focusWidget(), filter);
        const auto shown = [&](const QString& typed) {
            type(filter, typed);
            return test::shownRows(h.l.DBGrid1());
        };
        // ÉLBA matches D'ELBA of model 1 despite the accent and the case. eixos matches only model
        // 2's layout, and 4x matches model 1's 4X2.
        QCOMPARE(shown("ÉLBA"), QStringList { "1" });
        QCOMPARE(shown("eixos"), QStringList { "2" });
        QCOMPARE(shown("4x"), QStringList { "1" });
        // The letter l appears in both names, so both rows stay.
        QCOMPARE(shown("l"), (QStringList { "1", "2" }));
        QCOMPARE(shown("granel"), QStringList { "2" });
        // Return leaves the list open and moves focus to the grid. The grid's current model
        // becomes the one shown, GRANELEIRA 3E.
        QTest::keyClick(filter, Qt::Key_Return);
        QVERIFY(h.list.isVisible());
        QCOMPARE(QApplication::focusWidget(), h.l.DBGrid1());
        QCOMPARE(h.l.Label1()->text(), QString("GRANELEIRA 3E"));

        // Hidden and shown again as the vehicle screen would do it; the filter and the current row
        // both survive.
        h.list.hide();
        ui::Modality::showModal(&h.list);
        QCOMPARE(test::shownRows(h.l.DBGrid1()), QStringList { "2" });
        // Row 1 of the grid's model is model 2, the only row shown.
        QCOMPARE(h.l.DBGrid1()->currentIndex().row(), 1);
        QTest::mouseClick(h.l.cxButton1(), Qt::LeftButton);
        // Excluir removed model 2, the current one, and kept model 1 even though it was filtered
        // out.
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM modelo WHERE codmodelo = 2").toInt(), 0);
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM modelo WHERE codmodelo = 1").toInt(), 1);
    }

    // "Excluir" deletes the current model at once unless a vehicle uses it.
    void deleteRefusesAModelInUse_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("left");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // Each engine gets both rows. Row 0 is model 1, which a vehicle uses, and the refusal
            // names that vehicle by plate. Row 1 is model 2, which is unused and is deleted at
            // once.
            QTest::newRow(qPrintable(en + "in use"))
                << int(e) << 0 << "Atenção !|O modelo não pode ser excluído: ainda é usado pelos veículos ABC1D23."
                << stored;
            QTest::newRow(qPrintable(en + "unused"))
                << int(e) << 1 << "Confirmação|Modelo Excluido com sucesso !" << QStringList { stored.first() };
        }
    }
    void deleteRefusesAModelInUse()
    {
        QFETCH(int, engine);
        QFETCH(int, row);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        Harness h { Engine(engine) };
        h.click(row);
        QTest::mouseClick(h.l.cxButton1(), Qt::LeftButton);
        // Exactly one box appears either way, a refusal or a confirmation, with no question asked
        // before deleting.
        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption + "|" + h.messages.records().first().text, message);
        QCOMPARE(h.rows(), left);
        // The count is one more than the listed rows because model 3 stays unlisted: 2 + 1 = 3
        // when the delete is refused, and 1 + 1 = 2 after deleting.
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM modelo").toInt(), left.size() + 1);
    }

    // "Novo Modelo" opens the registration; a saved model is listed when its layout
    // exists, and stored with layout 0 and never listed when it does not.
    void newModelIsSavedAndListed_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("codlayout");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // BITREM is a seeded layout stored as code 8; BITREM 9 EIXOS matches no layout and is
            // stored as 0.
            QTest::newRow(qPrintable(en + "known layout")) << int(e) << "BITREM" << 8;
            QTest::newRow(qPrintable(en + "unknown layout")) << int(e) << "BITREM 9 EIXOS" << 0;
        }
    }
    void newModelIsSavedAndListed()
    {
        QFETCH(int, engine);
        QFETCH(QString, layout);
        QFETCH(int, codlayout);
        Harness h { Engine(engine) };
        QTest::mouseClick(h.l.cxButton2(), Qt::LeftButton);
        QVERIFY(h.registration.isVisible());

        // Typed in lower case; the stored row checked below is expected in upper case.
        type(h.r.edtModelo(), "graneleira d'ouro");
        type(h.r.edtQuantidadeEstepe(), "2");
        // The type is picked from the list, while the brand and layout are typed into the combo
        // boxes' line edits.
        h.r.edtTipoModelo()->setCurrentIndex(h.r.edtTipoModelo()->findText("SEMIRREBOQUE"));
        type(h.r.edtMarca()->lineEdit(), "planalto");
        type(h.r.edtLayout()->lineEdit(), layout);
        QTest::mouseClick(h.r.cxButton1(), Qt::LeftButton);

        // An unknown layout is asked about; the recorder answers Sim.
        QStringList said { "Layout cadastrado com sucesso !" };
        // The question about the unknown layout comes before the success message, so it goes first
        // in the expected list.
        if (codlayout == 0)
            said.prepend(test::lookupQuestion(layout, "Layout"));
        QCOMPARE(h.messages.texts(), said);
        QVERIFY(!h.registration.isVisible());
        const data::Rows row = data::Rows::fetch(h.t.db(),
            "SELECT modelo, quantidadeestepe, codtipomodelo, codmarca, codlayout FROM modelo WHERE codmodelo = 4");
        QCOMPARE(row.count(), 1);
        QCOMPARE(row.firstText("modelo"), QString("GRANELEIRA D'OURO"));
        QCOMPARE(row.firstInteger("quantidadeestepe"), 2);
        // SEMIRREBOQUE and PLANALTO give the seeded codes 3 and 3.
        QCOMPARE(row.firstInteger("codtipomodelo"), 3);
        QCOMPARE(row.firstInteger("codmarca"), 3);
        QCOMPARE(row.firstInteger("codlayout"), codlayout);
        QStringList expected = stored;
        // Only a model with a known layout joins the listed rows, as model 4 after the stored
        // ones.
        if (codlayout != 0)
            expected << "4|GRANELEIRA D'OURO|" + layout;
        QCOMPARE(h.rows(), expected);
    }

    // A type or brand left half-typed is stored as code 0 only when the user says so.
    void halfTypedTypeOrBrandIsAskedAbout_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            QTest::newRow(qPrintable(en + "type")) << int(e) << "edtTipoModelo"
                                                   << "CAVALO"
                                                   << "Tipo do modelo"
                                                   << "codtipomodelo";
            QTest::newRow(qPrintable(en + "brand")) << int(e) << "edtMarca"
                                                    << "ROD"
                                                    << "Marca"
                                                    << "codmarca";
        }
    }
    void halfTypedTypeOrBrandIsAskedAbout()
    {
        QFETCH(int, engine);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, column);
        Harness h { Engine(engine) };
        QTest::mouseClick(h.l.cxButton2(), Qt::LeftButton);
        // Every field is first filled with a full name, so the only unmatched name is the one
        // overwritten below.
        type(h.r.edtModelo(), "TOCO");
        type(h.r.edtTipoModelo()->lineEdit(), "cavalo mecanico");
        type(h.r.edtMarca()->lineEdit(), "RODOVIARIA");
        type(h.r.edtLayout()->lineEdit(), "4x2");
        auto* box = h.registration.findChild<QComboBox*>(control);
        // CAVALO and ROD are prefixes of the full names typed above, not names in their own right.
        type(box->lineEdit(), typed);
        const QString question = test::lookupQuestion(typed, field);

        // Answering No cancels the save: only the question is shown, nothing is written, the
        // registration stays open, and focus returns to the control or to the line edit inside it.
        h.messages.answerNext(ui::Answer::No);
        QTest::mouseClick(h.r.cxButton1(), Qt::LeftButton);
        QCOMPARE(h.messages.texts(), QStringList { question });
        QVERIFY(h.registration.isVisible());
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM modelo").toInt(), 3);
        const QWidget* caret = h.registration.focusWidget();
        QVERIFY(caret == box || box->isAncestorOf(caret));

        h.messages.answerNext(ui::Answer::Yes);
        QTest::mouseClick(h.r.cxButton1(), Qt::LeftButton);
        // texts() keeps earlier messages, so the first question is still listed before the second
        // question and the success message.
        QCOMPARE(h.messages.texts(), (QStringList { question, question, "Layout cadastrado com sucesso !" }));
        const data::Rows row
            = data::Rows::fetch(h.t.db(), "SELECT codtipomodelo, codmarca, codlayout FROM modelo WHERE codmodelo = 4");
        // These are the codes of the full names typed above: 2 for CAVALO MECANICO, 1 for
        // RODOVIARIA and 1 for 4X2. The column asked about is then overwritten with 0.
        QMap<QString, qint64> expected { { "codtipomodelo", 2 }, { "codmarca", 1 }, { "codlayout", 1 } };
        expected[column] = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.firstInteger(it.key()), it.value());
    }

    // A spare-tyre count that is not a number is named and nothing is written.
    void spareTyresMustBeANumber()
    {
        Harness h(Engine::Sqlite);
        QTest::mouseClick(h.l.cxButton2(), Qt::LeftButton);
        type(h.r.edtModelo(), "TOCO");
        // DOIS is a word, not a number, so the check fails before anything is saved.
        type(h.r.edtQuantidadeEstepe(), "DOIS");
        type(h.r.edtLayout()->lineEdit(), "4X2");
        QTest::mouseClick(h.r.cxButton1(), Qt::LeftButton);
        QCOMPARE(h.messages.texts(), QStringList { "O campo Quantidade de estepes não contém um número válido !" });
        QVERIFY(h.registration.isVisible());
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM modelo").toInt(), 3);
    }

    // Enter goes from field to field and never saves on its own.
    void enterMovesThroughTheFields()
    {
        Harness h(Engine::Sqlite);
        QTest::mouseClick(h.l.cxButton2(), Qt::LeftButton);
        // Key events need the registration to be the active window with focus inside it.
        h.registration.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.registration));
        h.r.edtModelo()->setFocus();
        QTest::keyClicks(h.r.edtModelo(), "toco");
        // The order Enter must follow from edtModelo, ending on the save button.
        const QList<QWidget*> order { h.r.edtQuantidadeEstepe(), h.r.edtTipoModelo(), h.r.edtMarca(), h.r.edtLayout(),
            h.r.cxButton1() };
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget* f = QApplication::focusWidget();
            // Focus may land on the control itself, on a child such as a combo box's line edit, or
            // on a widget whose focus proxy is the control.
            QVERIFY2(f == next || next->isAncestorOf(f) || f->focusProxy() == next, qPrintable(next->objectName()));
        }
        // Reaching the save button with Enter pressed nothing, so there is no message and no new
        // row.
        QCOMPARE(h.messages.records().size(), 0);
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM modelo").toInt(), 3);
    }

    // Choosing or typing a layout shows its picture, or the text where there is none.
    void registrationShowsTheChosenLayout()
    {
        Harness h(Engine::Sqlite);
        QTest::mouseClick(h.l.cxButton2(), Qt::LeftButton);
        QComboBox* layout = h.r.edtLayout();
        // 4X2 has the copied picture in the user's folder.
        layout->setCurrentIndex(layout->findText("4X2"));
        QVERIFY(h.r.Image1()->hasPicture());
        // Typing, and not only choosing from the list, updates the frame; 6X4 has no picture in
        // the folders searched.
        type(layout->lineEdit(), "6X4");
        QVERIFY(!h.r.Image1()->hasPicture());
        QCOMPARE(h.r.Image1()->text(), QString("Sem imagem do layout 6X4"));
        QCOMPARE(h.messages.records().size(), 0);
    }
};

QTEST_MAIN(TestModelo)
#include "tst_modelo.moc"
