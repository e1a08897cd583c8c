#include "ui/DateEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace tramonel::ui;

namespace {

// Types like a person on a Brazilian keyboard: QTest::keyClicks knows only ASCII.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class EditsTest : public QObject {
    Q_OBJECT

private slots:
    void typingUpperCasesAndKeepsCursor_data();
    void typingUpperCasesAndKeepsCursor();
    void pasteAndSetTextUpperCase();
    void emailBoxKeepsCase();
    void enterMovesToNextField();

    void dateTyped_data();
    void dateTyped();
    void dateEmptiesAndSignals();
    void dateFromCalendar();

    void comboAcceptsTextOutsideItsList();
    void comboItemsSelectNothingUnlessAsked();
};

void EditsTest::typingUpperCasesAndKeepsCursor_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");
    QTest::newRow("empty box") << "" << 0 << "joão da silva"
                               << "JOÃO DA SILVA" << 13;
    QTest::newRow("middle") << "ABCD" << 2 << "xy"
                            << "ABXYCD" << 4;
    QTest::newRow("start") << "SOUZA" << 0 << "ç"
                           << "ÇSOUZA" << 1;
    QTest::newRow("longer upper case") << "AB" << 1 << "ß"
                                       << "ASSB" << 3;
    QTest::newRow("digits and signs") << "" << 0 << "rua 7, nº 12-a"
                                      << "RUA 7, Nº 12-A" << 14;
}

void EditsTest::typingUpperCasesAndKeepsCursor()
{
    QFETCH(QString, initial);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    UpperLineEdit edit;
    edit.setText(initial);
    edit.setCursorPosition(cursor);
    QSignalSpy edited(&edit, &QLineEdit::textEdited);
    type(&edit, typed);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), expectedCursor);
    QVERIFY(!edited.isEmpty());
    QCOMPARE(edited.last().at(0).toString(), expected);
}

void EditsTest::pasteAndSetTextUpperCase()
{
    UpperLineEdit edit;
    edit.setText("maria");
    QCOMPARE(edit.text(), QString("MARIA"));
    edit.setCursorPosition(2);
    QApplication::clipboard()->setText("bc");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QString("MABCRIA"));
    QCOMPARE(edit.cursorPosition(), 4);
    type(&edit, "d");
    QCOMPARE(edit.text(), QString("MABCDRIA"));
    // Undo still takes back what was pasted and typed (one step, as in any line edit).
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QString("MARIA"));

    // Pasting through the menu, or from code, is upper-cased too.
    QApplication::clipboard()->setText("xz");
    edit.setCursorPosition(5);
    edit.paste();
    QCOMPARE(edit.text(), QString("MARIAXZ"));
}

void EditsTest::emailBoxKeepsCase()
{
    UpperLineEdit edit;
    edit.setUpperCase(false);
    type(&edit, "Fulano@Mail.com.br");
    QCOMPARE(edit.text(), QString("Fulano@Mail.com.br"));
    edit.setText("Outro@Mail.com");
    QCOMPARE(edit.text(), QString("Outro@Mail.com"));
    // Turning it back on upper-cases what is there.
    edit.setUpperCase(true);
    QCOMPARE(edit.text(), QString("OUTRO@MAIL.COM"));
}

void EditsTest::enterMovesToNextField()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new UpperLineEdit;
    auto* date = new DateEdit;
    auto* combo = new UpperComboBox;
    auto* last = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(date);
    layout->addWidget(combo);
    layout->addWidget(last);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    QSignalSpy returned(first, &QLineEdit::returnPressed);
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(returned.size(), 1); // a connected handler still hears Enter
    QCOMPARE(QApplication::focusWidget(), date->lineEdit());
    QTest::keyClick(date->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), combo);
    type(combo, "novo");
    QCOMPARE(combo->currentText(), QString("NOVO"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), last);

    // A screen that handles Enter itself keeps the focus where it is.
    first->setEnterMovesFocus(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(returned.size(), 2);
    QCOMPARE(QApplication::focusWidget(), first);
}

void EditsTest::dateTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("textAfterLeaving");
    QTest::newRow("full date") << "12032024"
                               << "12/03/2024" << QDate(2024, 3, 12) << "12/03/2024";
    QTest::newRow("nothing") << ""
                             << "" << QDate() << "";
    QTest::newRow("two-digit year") << "120324"
                                    << "12/03/24" << QDate() << "12/03/2024";
    QTest::newRow("impossible day") << "31022024"
                                    << "31/02/2024" << QDate() << "31/02/2024";
    QTest::newRow("partial") << "1203"
                             << "12/03/" << QDate() << "12/03/";
    QTest::newRow("leap day") << "29022024"
                              << "29/02/2024" << QDate(2024, 2, 29) << "29/02/2024";
}

void EditsTest::dateTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, textAfterLeaving);
    DateEdit edit;
    QSignalSpy finished(&edit, &DateEdit::editingFinished);
    QTest::keyClick(edit.lineEdit(), Qt::Key_Home);
    type(edit.lineEdit(), typed);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.date(), date);
    QCOMPARE(edit.isEmpty(), text.isEmpty());
    edit.setEnterMovesFocus(false);
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(edit.text(), textAfterLeaving);
}

void EditsTest::dateEmptiesAndSignals()
{
    DateEdit edit;
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    edit.setDate(QDate(2023, 12, 31));
    QCOMPARE(edit.text(), QString("31/12/2023"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().at(0).toDate(), QDate(2023, 12, 31));

    edit.setDate(QDate());
    QCOMPARE(edit.text(), QString());
    QVERIFY(edit.isEmpty());
    QCOMPARE(changed.size(), 2);
    QVERIFY(!changed.last().at(0).toDate().isValid());

    edit.setText("05/01/2024");
    QCOMPARE(edit.date(), QDate(2024, 1, 5));
    QCOMPARE(changed.size(), 3);

    // Select everything and Delete, or Backspace, and the box is empty.
    edit.lineEdit()->selectAll();
    QTest::keyClick(edit.lineEdit(), Qt::Key_Delete);
    QCOMPARE(edit.text(), QString());
    QCOMPARE(changed.size(), 4);
    edit.setDate(QDate(2024, 1, 6));
    edit.lineEdit()->selectAll();
    QTest::keyClick(edit.lineEdit(), Qt::Key_Backspace);
    QVERIFY(edit.isEmpty());
    QVERIFY(!edit.date().isValid());

    // Setting the same date again is no change.
    edit.setDate(QDate(2024, 1, 6));
    const auto before = changed.size();
    edit.setText("06/01/2024");
    QCOMPARE(changed.size(), before);
}

void EditsTest::dateFromCalendar()
{
    DateEdit edit;
    edit.show();
    edit.setDate(QDate(2024, 3, 12));
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    QTest::keyClick(edit.lineEdit(), Qt::Key_F4);
    QWidget* popup = edit.calendar()->window();
    QVERIFY(popup->isVisible());
    QCOMPARE(edit.calendar()->selectedDate(), QDate(2024, 3, 12));
    auto* days = edit.calendar()->findChild<QTableView*>();
    QVERIFY(days);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(edit.text(), QString("13/03/2024"));
    QCOMPARE(changed.size(), 1);

    // An empty box opens the calendar on today.
    edit.clear();
    edit.showCalendar();
    QCOMPARE(edit.calendar()->selectedDate(), QDate::currentDate());
    popup->hide();
}

void EditsTest::comboAcceptsTextOutsideItsList()
{
    UpperComboBox combo;
    combo.setItems({ "ALFA LTDA", "BETA S/A" });
    combo.show();
    type(combo.lineEdit(), "gama");
    QCOMPARE(combo.currentText(), QString("GAMA"));
    combo.setEnterMovesFocus(false);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    QCOMPARE(combo.currentText(), QString("GAMA"));
    QCOMPARE(combo.count(), 2);

    // The start of an item is not completed into the item.
    combo.clearEditText();
    type(combo.lineEdit(), "alf");
    QCOMPARE(combo.currentText(), QString("ALF"));

    combo.setCurrentText("beta s/a");
    QCOMPARE(combo.currentText(), QString("BETA S/A"));
    combo.setCurrentIndex(0);
    QCOMPARE(combo.currentText(), QString("ALFA LTDA"));
}

void EditsTest::comboItemsSelectNothingUnlessAsked()
{
    UpperComboBox combo;
    combo.setItems({ "UM", "DOIS" });
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());

    combo.setItems({ "TRÊS", "QUATRO" }, UpperComboBox::Selection::First);
    QCOMPARE(combo.currentText(), QString("TRÊS"));
    QCOMPARE(combo.count(), 2);

    combo.setItems({});
    QCOMPARE(combo.count(), 0);
    combo.appendItems({ "CINCO" });
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    combo.setEditText("X");
    combo.appendItems({ "SEIS" });
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentText(), QString("X"));
}

QTEST_MAIN(EditsTest)
#include "tst_edits.moc"
