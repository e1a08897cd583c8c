/*
 * Drives the branch screen end to end from its menu entry, typing and clicking as a user would,
 * and checks both the messages it raises and the filial rows it stores. Each test builds its own
 * Harness and so starts from its own database; rows from test::addEngineRows repeat a test on each
 * database engine. The tests expect typed text to be stored upper-cased except the e-mail, DDD and
 * phone to be stored as one hyphenated text, and operacao to be 0 for a new branch and 1 for a
 * branch being edited.
 */
#include "PeopleControls.h"
#include "PeopleDriving.h"
#include "PeopleFixture.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "data/SqlValues.h"
#include "people/Empresa.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using namespace tramonel;
using data::Engine;
using test::retype;
using ui::Answer;
using ui::Messages;

namespace {

// Grid column whose texts the tests compare with the stored fantasia, e.g. "D'OESTE" after typing
// "d'oeste".
constexpr int colFantasia = 2;

// A whole application on its own database, the branch screen opened from the menu.
struct Harness {
    // Declaration order is construction order: screens is built from t.db() and screen is taken
    // from screens, so the members must stay declared in this order.
    explicit Harness(Engine engine = Engine::Sqlite)
        : t(engine)
        , screens(t.db())
        , screen(*screens.f_Empresa())
    {
        // Set once per harness, before any test step, so the questions raised while saving use the
        // non-blocking mode of ui::Modality.
        ui::Modality::setNonBlocking(true);
        c.screen_ = &screen;
    }
    // Closes the screen before the members are destroyed in reverse order, the database last.
    ~Harness() { screen.close(); }

    // Each trigger reloads the grid; theMenuReadsTheListAgain relies on calling this twice.
    void open() { screens.f_Principal()->entry("Empresa1")->trigger(); }
    const data::Database& db() { return t.db(); }
    QVariantMap branch(qint64 codigo)
    {
        // Returns the whole stored row so a test can compare it before and after a save, column
        // for column.
        return test::storedRow(db(), "SELECT * FROM filial WHERE codigo = :c", { { ":c", codigo } });
    }
    void save() { QTest::mouseClick(c.BtnSalva(), Qt::LeftButton); }
    void fill()
    {
        // Lower-case on purpose: the tests expect these values stored upper-cased, except the
        // e-mail, which keeps its case.
        retype(c.edtRazao(), "transportes d'oeste ltda");
        retype(c.edtFantasia(), "d'oeste");
        retype(c.edtCnpj(), "12.345.678/0001-99");
        retype(c.edtCep(), "13000-000");
        retype(c.edtEndereco(), "av. brasil");
        retype(c.edtNumero(), "1500");
        retype(c.edtComplemento(), "galpao 2");
        retype(c.edtBairro(), "centro");
        retype(c.edtUF(), "sp");
        retype(c.edtMunicipio(), "campinas");
        retype(c.edtPais(), "brasil");
        retype(c.edtEmail(), "Filial.Oeste@Exemplo.com.br");
        // DDD and phone are typed apart and are expected stored as one text, "19-3333-4444".
        retype(c.edtDDD(), "19");
        retype(c.edtFone(), "3333-4444");
    }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    people::Tf_Empresa& screen;
    test::BranchControls c;
};

void activate(QWidget* w)
{
    // Sent straight to the widget, so the screen's activation handling runs at once without a
    // window manager giving it focus.
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestEmpresa : public QObject {
    Q_OBJECT
private slots:
    // A saved branch becomes the one being edited: a second save (two Enters) rewrites
    // it instead of storing a second branch with the same CNPJ.
    void savedTwiceRewritesTheSavedBranch_data() { test::addEngineRows(); }
    void savedTwiceRewritesTheSavedBranch()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        h.open();
        QVERIFY(h.screen.isVisible());
        // A fresh screen is in new-branch mode with cxButton1 disabled; it becomes enabled once a
        // branch is being edited.
        QVERIFY(!h.c.cxButton1()->isEnabled());
        h.fill();
        h.save();
        QCOMPARE(h.messages.texts(), QStringList { "Filial Cadastrada com Sucesso !" });
        // The first success message is expected with an empty caption.
        QCOMPARE(h.messages.records().first().caption, QString());
        QCOMPARE(h.screen.operacao(), 1);
        QVERIFY(h.c.cxButton1()->isEnabled());
        // Queues Ok for the confirmation that the second save raises before it rewrites the row.
        h.messages.answerNext(ui::Answer::Ok);
        h.save();
        QCOMPARE(h.messages.texts().last(), QString("Cadastro Alterado com Sucesso !"));
        // One row only: the second save updated branch 1 instead of inserting a copy.
        QCOMPARE(test::countOf(h.db(), "filial"), 1);
        const QVariantMap first = h.branch(1);
        QCOMPARE(first.value("razaosocial").toString(), QString("TRANSPORTES D'OESTE LTDA"));
        QCOMPARE(first.value("complemento").toString(), QString("GALPAO 2"));
        QCOMPARE(first.value("email").toString(), QString("Filial.Oeste@Exemplo.com.br"));
        // Compared as the number 1500 through data::toNumber rather than as text.
        QCOMPARE(data::toNumber(first.value("numero")), 1500.0);
        QCOMPARE(first.value("fone").toString(), QString("19-3333-4444"));
        QCOMPARE(test::columnTexts(h.c.cxGrid1DBTableView1(), colFantasia), QStringList { "D'OESTE" });
        // The boxes keep what was typed.
        QCOMPARE(h.c.edtFantasia()->text(), QString("D'OESTE"));
    }

    void houseNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("warning");
        QTest::newRow("plain") << "12" << QVariant(12.0) << "";
        // A point is read as a thousands separator: "1.500" is stored as 1500, not 1.5.
        QTest::newRow("thousands point") << "1.500" << QVariant(1500.0) << "";
        // An empty box stores NULL.
        QTest::newRow("empty") << "" << QVariant() << "";
        // Letters raise this warning and no row is stored at all.
        QTest::newRow("letters") << "12A" << QVariant() << "O campo Numero não contém um número válido !";
    }
    void houseNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, warning);
        Harness h;
        h.open();
        h.fill();
        retype(h.c.edtNumero(), typed);
        h.save();
        if (!warning.isEmpty()) {
            QCOMPARE(h.messages.texts(), QStringList { warning });
            QCOMPARE(test::countOf(h.db(), "filial"), 0);
            return;
        }
        // No branch was stored before, so the saved one is read back under code 1.
        const QVariant numero = h.branch(1).value("numero");
        // NULL must match exactly; only non-null values are then compared as numbers.
        QCOMPARE(numero.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(data::toNumber(numero), stored.toDouble());
    }

    void theClickedBranchIsChanged_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(Answer::Ok);
        QTest::newRow("Cancel") << int(Answer::Cancel);
    }
    void theClickedBranchIsChanged()
    {
        QFETCH(int, answer);
        Harness h;
        const test::Fixture f(h.db());
        // Both branches are stored before opening, so the grid lists both when the menu loads it.
        f.branch(1).name("MATRIZ");
        // The stored phone "051-3222-1111" is expected to be split at its first hyphen into DDD
        // "051" and phone "3222-1111".
        f.branch(2).name("FILIAL SUL").set("fone", "051-3222-1111").set("numero", 77);
        h.open();
        const QVariantMap before = h.branch(2);
        // Grid row 1 is the second row, branch 2; clicking it loads that branch into the boxes and
        // enters edit mode.
        test::clickRow(h.c.cxGrid1DBTableView1(), 1, colFantasia);
        QCOMPARE(h.screen.operacao(), 1);
        QVERIFY(h.c.cxButton1()->isEnabled());
        QCOMPARE(h.c.edtFantasia()->text(), QString("FILIAL SUL"));
        QCOMPARE(h.c.edtDDD()->text(), QString("051"));
        QCOMPARE(h.c.edtFone()->text(), QString("3222-1111"));
        retype(h.c.edtFantasia(), "filial sul 2");
        // The reply comes from the data row: Ok saves, and Cancel must leave the stored row
        // exactly as it was.
        h.messages.answerNext(Answer(answer));
        h.save();
        QCOMPARE(h.messages.records().first().text,
            QString(" Deseja realmente altera o cadastro da filial ?\n a alteração pode ser que impaquita em algum "
                    "processo !"));
        QCOMPARE(h.messages.records().first().buttons, ui::Buttons::OkCancel);
        // Whatever the reply, the box shows the upper-cased name and the screen stays in edit
        // mode.
        QCOMPARE(h.c.edtFantasia()->text(), QString("FILIAL SUL 2"));
        QCOMPARE(h.screen.operacao(), 1);
        QCOMPARE(test::countOf(h.db(), "filial"), 2);
        // The other branch is never touched.
        QCOMPARE(h.branch(1).value("fantasia").toString(), QString("MATRIZ"));
        if (Answer(answer) == Answer::Cancel) {
            // With Cancel, the question is the only message.
            QCOMPARE(h.messages.records().size(), 1);
            QCOMPARE(h.branch(2), before);
            return;
        }
        QCOMPARE(h.messages.texts().last(), QString("Cadastro Alterado com Sucesso !"));
        QVariantMap after = h.branch(2);
        QCOMPARE(after.take("fantasia").toString(), QString("FILIAL SUL 2"));
        // Every column except fantasia must be equal before and after, so the save wrote numero 77
        // and the phone back unchanged.
        QVariantMap unchanged = before;
        unchanged.remove("fantasia");
        QCOMPARE(after, unchanged);
        QVERIFY(h.c.cxButton1()->isEnabled());
    }

    void phonesSaveBackUnchanged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("two-digit area code") << "11-33334444";
        QTest::newRow("three-digit area code") << "011-33334444";
        // A phone without a hyphen must also survive a load and a save.
        QTest::newRow("no hyphen") << "33334444";
    }
    void phonesSaveBackUnchanged()
    {
        QFETCH(QString, stored);
        Harness h;
        test::Fixture(h.db()).branch(1).name("MATRIZ").set("fone", stored);
        h.open();
        test::clickRow(h.c.cxGrid1DBTableView1(), 0, colFantasia);
        // Saves the clicked branch without editing; no answer is queued, and the test expects the
        // change to go through.
        h.save();
        QCOMPARE(h.messages.texts().last(), QString("Cadastro Alterado com Sucesso !"));
        QCOMPARE(h.branch(1).value("fone").toString(), stored);
    }

    void theMenuReadsTheListAgain()
    {
        Harness h;
        test::Fixture(h.db()).branch(1).name("MATRIZ");
        h.open();
        // Added after the menu opened the screen; the grid must not show it until the menu is
        // triggered again.
        test::Fixture(h.db()).branch(2).name("FILIAL NOVA");
        QCOMPARE(test::columnTexts(h.c.cxGrid1DBTableView1(), colFantasia), QStringList { "MATRIZ" });
        h.open();
        QCOMPARE(test::columnTexts(h.c.cxGrid1DBTableView1(), colFantasia), (QStringList { "MATRIZ", "FILIAL NOVA" }));
    }

    // Activation returns to new-branch mode without emptying the boxes; "Novo" empties them.
    void activationAndNovoReturnToNewBranchMode()
    {
        Harness h;
        test::Fixture(h.db()).branch(1).name("MATRIZ");
        h.open();
        // Puts the screen into edit mode on branch 1 before it is activated.
        test::clickRow(h.c.cxGrid1DBTableView1(), 0, colFantasia);
        activate(&h.screen);
        QCOMPARE(h.screen.operacao(), 0);
        QVERIFY(!h.c.cxButton1()->isEnabled());
        // Activation keeps the loaded texts, so the following save stores them as a new branch 2.
        QCOMPARE(h.c.edtFantasia()->text(), QString("MATRIZ"));
        h.save();
        QCOMPARE(h.branch(2).value("fantasia").toString(), QString("MATRIZ"));

        test::clickRow(h.c.cxGrid1DBTableView1(), 0, colFantasia);
        // cxButton1 empties the boxes, returns to mode 0 and is disabled again.
        QTest::mouseClick(h.c.cxButton1(), Qt::LeftButton);
        QCOMPARE(h.screen.operacao(), 0);
        QCOMPARE(h.c.edtFantasia()->text(), QString());
        QVERIFY(!h.c.cxButton1()->isEnabled());
    }
};

QTEST_MAIN(TestEmpresa)
#include "tst_empresa.moc"
