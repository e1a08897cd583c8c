#include "MenuScreenOpener.h"
#include "MenuScreens.h"
#include "app/Screens.h"
#include "fueling/Abastecimento.h"
#include "fueling/CAbastecimento1.h"
#include "people/CPortaria.h"
#include "support/AppHarness.h"
#include "support/Child.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tramonel;
using test::App;
using test::caret;
using test::child;
using test::opened;
using test::ScreenKind;
using ui::Answer;
using ui::UnsavedChanges;

namespace {

// Something typed into the field with the caret, as the user types it.
void typeSomething(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && !combo->isEditable())
        QTest::keyClick(field, Qt::Key_Down);
    else
        QTest::keyClicks(field, "7");
}

// Real message boxes, each answered with Enter once it has become the active window, as
// the user answers it; their texts in order.
struct RealBoxes {
    QStringList texts;
    QTimer poll;

    RealBoxes()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow())
                return;
            texts << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        poll.start(10);
    }
};

// The window system hands the activation back to the screen a box or a window over it
// came from (the offscreen platform leaves that to the program).
void backFromBox(QWidget* screen)
{
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
}

// The user goes to another window, then back to the screen.
void switchAwayAndBack(QWidget* screen)
{
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
}

// The window system's close request: the title bar's button, or Alt+F4.
void closeButton(QWidget* window)
{
    QCloseEvent close;
    QApplication::sendEvent(window->windowHandle(), &close);
}

} // namespace

class TestKeyboardEsc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::Modality::setNonBlocking(true); }

    void registrationAsksOnlyForTypedWork_data() { test::addMenuScreenRows(ScreenKind::Registration); }
    void registrationAsksOnlyForTypedWork()
    {
        QFETCH(QString, instance);
        App a;
        // Two of each, so a drop-down has somewhere to move.
        test::Fixture f(a.t.db());
        for (qint64 id : { 1, 2 }) {
            f.branch(id).name(QString("FILIAL %1").arg(id));
            f.bank(id).name(QString("BANCO %1").arg(id));
        }
        a.logIn("ANA", "S3NHA");

        // Nothing typed: Esc closes at once.
        QWidget* s = opened(a, instance);
        QTest::keyClick(caret(s), Qt::Key_Escape);
        QVERIFY(!s->isVisible());
        QCOMPARE(a.messages.texts(), QStringList());

        // Typed: Esc asks; Não keeps the window with what was typed.
        s = opened(a, instance);
        QWidget* field = caret(s);
        QVERIFY2(field != s, "no field has the caret");
        typeSomething(field);
        a.messages.answerNext(Answer::No);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(a.messages.texts(), QStringList { UnsavedChanges::question() });
        QVERIFY(a.messages.records().first().letterKeys);
        QVERIFY(s->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(s->findChild<UnsavedChanges*>()->hasChanges());

        // Sim lets it go.
        a.messages.answerNext(Answer::Yes);
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!s->isVisible());
        QCOMPARE(a.messages.records().size(), 2);
    }

    // Esc closes a list wherever the caret stands in it, and asks nothing: a filter is
    // no typed work.
    void listClosesOnEsc_data() { test::addMenuScreenRows(ScreenKind::List); }
    void listClosesOnEsc()
    {
        QFETCH(QString, instance);
        App a;
        a.logIn("ANA", "S3NHA");
        QWidget* s = opened(a, instance);
        QTest::keyClick(caret(s), Qt::Key_Escape);
        QVERIFY(!s->isVisible());

        s = opened(a, instance);
        typeSomething(caret(s));
        QTest::keyClick(caret(s), Qt::Key_Escape);
        QVERIFY(!s->isVisible());
        QCOMPARE(a.messages.texts(), QStringList());
        QVERIFY(a.menu()->isVisible());
    }

    // The login and the main menu are no screens to leave with Esc: closing the login
    // ends the program.
    void loginAndMenuStayOnEsc()
    {
        App a;
        QTest::keyClick(child<QLineEdit>(a.login(), "cxTextEdit1"), Qt::Key_Escape);
        QVERIFY(a.login()->isVisible());
        a.logIn("ANA", "S3NHA");
        QVERIFY(QTest::qWaitForWindowActive(a.menu()));
        QTest::keyClick(a.menu(), Qt::Key_Escape);
        QVERIFY(a.menu()->isVisible());
        QVERIFY(a.login()->isVisible());
    }

    // The branch screen's close button (or Alt+F4) asks about typed work as Esc does, and
    // closing hides it: the menu shows it again with its list.
    void branchCloseButtonAsks()
    {
        App a;
        a.logIn("ANA", "S3NHA");
        QWidget* s = opened(a, "f_Empresa");
        closeButton(s);
        QVERIFY(!s->isVisible());
        QVERIFY(a.messages.records().isEmpty());

        s = opened(a, "f_Empresa");
        QTest::keyClicks(child<QLineEdit>(s, "edtRazao"), "TRANSPORTES");
        a.messages.answerNext(Answer::No);
        closeButton(s);
        QVERIFY(s->isVisible());
        QCOMPARE(a.messages.texts(), QStringList { UnsavedChanges::question() });
        a.messages.answerNext(Answer::Yes);
        closeButton(s);
        QVERIFY(!s->isVisible());
        QCOMPARE(a.messages.records().size(), 2);
        QVERIFY(opened(a, "f_Empresa")->isVisible());
    }

    // Real boxes: the screen loses its activation to its own warning and gets it back
    // when the box closes, which reloads nothing.
    void gatehouseKeepsItsBranchAfterItsOwnWarning()
    {
        test::TestDatabase t;
        test::Fixture(t.db()).branch(1).name("MATRIZ");
        app::Screens screens(t.db());
        QWidget* s = screens.f_CPortaria();
        ui::Modality::showModeless(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        auto* filial = child<ui::UpperComboBox>(s, "cbFilial");
        QTest::keyClicks(filial, "MATRIZ");
        QTest::keyClick(filial, Qt::Key_Down);
        QTest::keyClick(filial, Qt::Key_Return);
        QCOMPARE(filial->currentText(), QString("1 - MATRIZ"));

        RealBoxes boxes;
        child<QPushButton>(s, "btnSalva")->click();
        QCOMPARE(boxes.texts, QStringList { "Informe a filial e a Descrição da Portaria" });
        backFromBox(s);
        QCOMPARE(filial->currentText(), QString("1 - MATRIZ"));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM portaria").toInt(), 0);

        // Coming back from another window is an activation: the branches are read again
        // and the box emptied, as they always were.
        switchAwayAndBack(s);
        QCOMPARE(filial->currentText(), QString());
        QCOMPARE(filial->count(), 1);
        s->hide();
    }

    // The fueling list starts at today; the period typed then stays while the screen
    // lives: after its own warning, another window, or the fueling entry it opened.
    void fuelingListKeepsItsPeriod()
    {
        test::TestDatabase t;
        app::Screens screens(t.db());
        QWidget* s = screens.f_CAbastecimento1();
        ui::Modality::showModeless(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        auto* from = child<ui::DateEdit>(s, "Data1");
        auto* to = child<ui::DateEdit>(s, "data2");
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(from->text(), today);
        QCOMPARE(to->text(), today);
        from->setText("01/03/2026");
        to->setText("31/03/2026");
        const auto periodKept = [&] { return from->text() == "01/03/2026" && to->text() == "31/03/2026"; };

        RealBoxes boxes;
        QTest::keyClicks(child<QLineEdit>(s, "edtFilial"), "X");
        child<QPushButton>(s, "cxButton1")->click();
        QCOMPARE(boxes.texts, QStringList { "O campo Filial não contém um número válido !" });
        backFromBox(s);
        QVERIFY(periodKept());

        switchAwayAndBack(s);
        QVERIFY(periodKept());

        QWidget* entry = screens.f_Abastecimento();
        child<QPushButton>(s, "cxButton2")->click();
        QVERIFY(QTest::qWaitForWindowActive(entry));
        entry->close();
        backFromBox(s);
        QVERIFY(periodKept());
        s->hide();
    }
};

QTEST_MAIN(TestKeyboardEsc)
#include "tst_keyboard_esc.moc"
