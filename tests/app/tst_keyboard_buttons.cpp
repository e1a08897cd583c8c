#include "MenuScreenOpener.h"
#include "MenuScreens.h"
#include "support/AppHarness.h"
#include "ui/ButtonKeys.h"
#include "ui/Modality.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace tramonel;
using test::App;
using test::caret;
using test::opened;
using test::ScreenKind;

namespace {

QAbstractButton* buttonWhere(QWidget* screen, const std::function<bool(const QAbstractButton*)>& is)
{
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->window() == screen && b->isVisible() && is(b))
            return b;
    return nullptr;
}

} // namespace

class TestKeyboardButtons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::Modality::setNonBlocking(true);
        ui::installButtonKeys();
    }

    // Every registration saves on Ctrl+S from its first field, says so in the save
    // button's tooltip, and Enter on that button presses it too.
    void ctrlSAndEnterSave_data() { test::addMenuScreenRows(ScreenKind::Registration); }
    void ctrlSAndEnterSave()
    {
        QFETCH(QString, instance);
        App a;
        a.logIn("ANA", "S3NHA");
        QWidget* s = opened(a, instance);
        QAbstractButton* save
            = buttonWhere(s, [](const QAbstractButton* b) { return b->toolTip().endsWith("(Ctrl+S)"); });
        QVERIFY2(save, "no button says Ctrl+S");
        QSignalSpy pressed(save, &QAbstractButton::clicked);
        QTest::keyClick(caret(s), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(pressed.count(), 1);
        if (!s->isVisible()) // a save that closes the screen
            return;
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(pressed.count(), 2);
    }

    // On every screen, a button whose caption shows "(F9)" is pressed by F9 from the
    // screen's first field.
    void f9PressesTheButtonThatShowsIt()
    {
        int shown = 0;
        for (const test::MenuWay& row : test::menuWays) {
            App a;
            a.logIn("ANA", "S3NHA");
            QWidget* s = opened(a, row.instance);
            QAbstractButton* f9 = buttonWhere(s, [](const QAbstractButton* b) { return b->text().contains("(F9)"); });
            if (!f9)
                continue;
            ++shown;
            QSignalSpy pressed(f9, &QAbstractButton::clicked);
            QTest::keyClick(caret(s), Qt::Key_F9);
            QVERIFY2(pressed.count() == 1, row.instance);
        }
        QVERIFY(shown > 0);
    }
};

QTEST_MAIN(TestKeyboardButtons)
#include "tst_keyboard_buttons.moc"
