#include "MenuScreens.h"
#include "app/Screens.h"
#include "schema/demo/DemoData.h"
#include "support/AppHarness.h"
#include "ui/ButtonKeys.h"
#include "ui/Modality.h"
#include "ui/PageKeys.h"
#include "upkeep/MaintenanceStore.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace tramonel;
using test::App;
using test::ScreenKind;

namespace {

bool isField(const QWidget* w)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// A field the user can type into on `page` as it is shown.
bool pageHasField(QWidget* page)
{
    for (QWidget* w : page->findChildren<QWidget*>())
        if (isField(w) && w->isEnabled() && w->isVisibleTo(page->window()) && (w->focusPolicy() & Qt::TabFocus))
            return true;
    return false;
}

QList<QTabWidget*> pageControls(QWidget* screen)
{
    QList<QTabWidget*> out;
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>())
        if (tabs->window() == screen && tabs->count() > 1)
            out << tabs;
    return out;
}

QWidget* screenOf(const App& a, const QString& instance)
{
    return qobject_cast<QWidget*>(a.screens->instance(instance));
}

// Logged in and opened as the menu opens it: shown, active, the caret in its first field.
QWidget* open(const App& a, const QString& instance)
{
    a.logIn("ANA", "S3NHA");
    QWidget* w = screenOf(a, instance);
    if (!w)
        return nullptr;
    ui::Modality::showModeless(w);
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

QWidget* caret()
{
    return QApplication::focusWidget();
}

QString where(const QWidget* w)
{
    return w ? w->objectName() + " (" + w->metaObject()->className() + ")" : QString("nothing");
}

// The usable page `step` pages from the current one, wrapping round.
int pageAway(const QTabWidget* tabs, int step)
{
    int i = tabs->currentIndex();
    do
        i = (i + step + tabs->count()) % tabs->count();
    while (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i));
    return i;
}

// The first on the page shown, when the screen has pages each with its own.
QAbstractButton* deleteButton(QWidget* screen)
{
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->window() == screen && QString(b->text()).remove('&').startsWith("Excluir")) {
            if (b->isVisible())
                return b;
            found = found ? found : b;
        }
    return found;
}

QTableView* gridWithRows(QWidget* screen)
{
    for (QTableView* v : screen->findChildren<QTableView*>())
        if (v->isVisible() && v->model() && v->model()->rowCount() > 1)
            return v;
    return nullptr;
}

} // namespace

class TestKeyboardPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::Modality::setNonBlocking(true);
        ui::installButtonKeys();
        ui::installPageKeys();
    }

    // Ctrl+Tab and Ctrl+PgDn go forward through every page from a field, Ctrl+Shift+Tab
    // and Ctrl+PgUp back, and the caret lands in the field of each page.
    void ctrlTabWalksThePages_data()
    {
        QTest::addColumn<QString>("instance");
        App a;
        for (const test::MenuScreen& s : test::menuScreens)
            if (QWidget* w = screenOf(a, s.instance); w && !pageControls(w).isEmpty())
                QTest::newRow(s.instance) << QString(s.instance);
    }
    void ctrlTabWalksThePages()
    {
        QFETCH(QString, instance);
        App a;
        QWidget* w = open(a, instance);
        QVERIFY(w);
        QTabWidget* tabs = pageControls(w).first();
        const auto landsOnPage = [&](int expected, const char* keys) {
            QCOMPARE(tabs->currentIndex(), expected);
            QWidget* page = tabs->currentWidget();
            QVERIFY2(
                caret() && page->isAncestorOf(caret()), qPrintable(QString(keys) + ": caret on " + where(caret())));
            if (pageHasField(page))
                QVERIFY2(isField(caret()), qPrintable(QString(keys) + ": caret on " + where(caret())));
        };
        for (int n = 0; n < tabs->count(); ++n) {
            const int next = pageAway(tabs, 1);
            QTest::keyClick(caret(), Qt::Key_Tab, Qt::ControlModifier);
            landsOnPage(next, "Ctrl+Tab");
        }
        for (int n = 0; n < tabs->count(); ++n) {
            const int previous = pageAway(tabs, -1);
            QTest::keyClick(caret(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            landsOnPage(previous, "Ctrl+Shift+Tab");
        }
        const int next = pageAway(tabs, 1);
        QTest::keyClick(caret(), Qt::Key_PageDown, Qt::ControlModifier);
        landsOnPage(next, "Ctrl+PgDn");
        const int previous = pageAway(tabs, -1);
        QTest::keyClick(caret(), Qt::Key_PageUp, Qt::ControlModifier);
        landsOnPage(previous, "Ctrl+PgUp");
    }

    // Tab from the first field goes round the whole window: never onto a page title, and
    // into every page that has a field to type in.
    void tabNeverStopsOnATitle_data() { test::addMenuScreenRows(ScreenKind::Registration, ScreenKind::List); }
    void tabNeverStopsOnATitle()
    {
        QFETCH(QString, instance);
        App a;
        QWidget* w = open(a, instance);
        QVERIFY(w);
        QSet<QWidget*> pagesToReach;
        for (QTabWidget* tabs : pageControls(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i) && pageHasField(tabs->widget(i)))
                    pagesToReach << tabs->widget(i);
        QWidget* start = caret();
        QVERIFY(start);
        for (int n = 0; n < 80; ++n) {
            QWidget* before = caret();
            QTest::keyClick(before, Qt::Key_Tab);
            QWidget* now = caret();
            QVERIFY2(!qobject_cast<QTabBar*>(now), qPrintable("Tab stopped on the title " + where(now)));
            for (QTabWidget* tabs : pageControls(w))
                if (now && tabs->currentWidget()->isAncestorOf(now))
                    pagesToReach.remove(tabs->currentWidget());
            if (now == start || now == before || !now || now->window() != w)
                break;
        }
        for (QWidget* page : pagesToReach)
            QFAIL(qPrintable("Tab never reached the page " + page->objectName()));
    }

    // A row chosen with the arrow keys counts as a clicked one: "Excluir" is enabled.
    void arrowKeysEnableExcluir_data()
    {
        QTest::addColumn<QString>("instance");
        App a;
        for (const test::MenuScreen& s : test::menuScreens)
            if (QWidget* w = screenOf(a, s.instance); s.kind == ScreenKind::List && w && deleteButton(w))
                QTest::newRow(s.instance) << QString(s.instance);
    }
    void arrowKeysEnableExcluir()
    {
        QFETCH(QString, instance);
        App a;
        schema::generateDemoData(a.t.db(), {});
        // The demo data has no workshop orders yet: two, of its first vehicles.
        if (instance == "f_Manutencao")
            for (qint64 id : { 1, 2 }) {
                upkeep::MaintenanceOrder o;
                o.codveiculo = id;
                o.dataentrada = QDate(2026, 3, 2);
                upkeep::MaintenanceStore(a.t.db()).insert(o);
            }
        QWidget* w = open(a, instance);
        QVERIFY(w);
        // A list that waits for its search is searched for everything.
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == "Pesquisar")
                QTest::mouseClick(b, Qt::LeftButton);
        QTableView* grid = gridWithRows(w);
        QVERIFY2(grid, "no list with rows");
        QAbstractButton* excluir = deleteButton(w);
        grid->setFocus(Qt::TabFocusReason);
        // Entering the grid makes a row current: if that enables "Excluir", the row it
        // would delete is the one shown chosen.
        QVERIFY(!excluir->isEnabled() || grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}));
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 1);
        QVERIFY(excluir->isEnabled());
        QVERIFY(grid->selectionModel()->isRowSelected(1, {}));
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->currentIndex().row(), 0);
        QVERIFY(excluir->isEnabled());
    }
};

QTEST_MAIN(TestKeyboardPages)
#include "tst_keyboard_pages.moc"
