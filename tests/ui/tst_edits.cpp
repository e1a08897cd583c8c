/*
 * Drives UpperLineEdit, DateEdit and UpperComboBox with simulated keys, mouse clicks and wheel
 * events, then checks the resulting text, cursor, signals and focus. Text is entered with type,
 * and tests that need keyboard focus first make their window active with showActive or
 * qWaitForWindowActive. The line edit tests cover upper-casing on typing, paste and setText. The
 * date tests cover the dd/MM/yyyy mask, a two-digit year widened on leaving, the invalid-date mark
 * and the calendar popup. The combo tests cover free text, accent-insensitive match lists that
 * open while typing, and taking a match only by key or click.
 */
#include "Typing.h"
#include "ui/DateEdit.h"
#include "ui/FieldMark.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace tramonel::ui;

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

    void dateMarkedWhenLeftInvalid_data();
    void dateMarkedWhenLeftInvalid();

    void comboShowsMatchesWhileTyping_data();
    void comboShowsMatchesWhileTyping();
    void comboMatchesFollowTheList();
    void comboTakesAMatchOnlyWhenChosen_data();
    void comboTakesAMatchOnlyWhenChosen();
    void comboMatchTakenByClick();
    void comboArrowsOpenTheListWithoutChoosing_data();
    void comboArrowsOpenTheListWithoutChoosing();
    void comboWheelChangesNothing();
};

// Each row gives a starting text and cursor, what is typed, and the text and cursor expected
// afterwards.
void EditsTest::typingUpperCasesAndKeepsCursor_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");
    // Thirteen characters typed into an empty box leave the cursor at 13, their end.
    QTest::newRow("empty box") << "" << 0 << "joão da silva"
                               << "JOÃO DA SILVA" << 13;
    // Typing goes in at cursor 2, and the cursor moves past the two inserted letters to 4.
    QTest::newRow("middle") << "ABCD" << 2 << "xy"
                            << "ABXYCD" << 4;
    QTest::newRow("start") << "SOUZA" << 0 << "ç"
                           << "ÇSOUZA" << 1;
    // ß upper-cases to SS, two characters, so the text grows by two and the cursor lands at 3,
    // after both, rather than at 2.
    QTest::newRow("longer upper case") << "AB" << 1 << "ß"
                                       << "ASSB" << 3;
    // Characters with no upper case (digits, comma, hyphen, º) stay as typed, and the cursor ends
    // at 14.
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
    // textEdited must already carry the upper-cased text in its last emission, not the raw keys.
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
    // setText upper-cases too, not only keyboard input.
    edit.setText("maria");
    QCOMPARE(edit.text(), QString("MARIA"));
    edit.setCursorPosition(2);
    QApplication::clipboard()->setText("bc");
    // Ctrl+V inserts the upper-cased clipboard text at cursor 2 and leaves the cursor after it, at
    // 4.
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
    // A paste from code goes in at the cursor, here 5, the end of MARIA.
    edit.paste();
    QCOMPARE(edit.text(), QString("MARIAXZ"));
}

void EditsTest::emailBoxKeepsCase()
{
    UpperLineEdit edit;
    // With upper-casing off, both typing and setText keep mixed case, as an e-mail field needs.
    edit.setUpperCase(false);
    type(&edit, "Fulano@Mail.com.br");
    QCOMPARE(edit.text(), QString("Fulano@Mail.com.br"));
    edit.setText("Outro@Mail.com");
    QCOMPARE(edit.text(), QString("Outro@Mail.com"));
    // Turning it back on upper-cases what is there.
    edit.setUpperCase(true);
    QCOMPARE(edit.text(), QString("OUTRO@MAIL.COM"));
}

// Four widgets in a column; Enter must walk the focus down them and end on the plain QLineEdit.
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
    // Keyboard focus only lands in an active window, so the test waits for activation before any
    // key.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    QSignalSpy returned(first, &QLineEdit::returnPressed);
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(returned.size(), 1); // a connected handler still hears Enter
    // The date's focus goes to its inner line edit, not to the DateEdit itself.
    QCOMPARE(QApplication::focusWidget(), date->lineEdit());
    // Keypad Enter arrives as Key_Enter with KeypadModifier and must act like Return.
    QTest::keyClick(date->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), combo);
    // The combo has no items, so NOVO is free text, kept upper-cased before Enter moves on.
    type(combo, "novo");
    QCOMPARE(combo->currentText(), QString("NOVO"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), last);

    // A screen that handles Enter itself keeps the focus where it is.
    first->setEnterMovesFocus(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    // With moving switched off, returnPressed still fires (count 2) and the focus stays on the
    // edit.
    QCOMPARE(returned.size(), 2);
    QCOMPARE(QApplication::focusWidget(), first);
}

// Columns: digits typed from the start of the mask, text right after typing, the parsed date, and
// the text once Enter finishes editing.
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
    // A two-digit year gives no date while typing but is widened to 2024 when editing finishes.
    QTest::newRow("two-digit year") << "120324"
                                    << "12/03/24" << QDate() << "12/03/2024";
    // 31/02 fills the mask yet names no real day, so date() stays invalid and the text is kept as
    // typed.
    QTest::newRow("impossible day") << "31022024"
                                    << "31/02/2024" << QDate() << "31/02/2024";
    // Four digits fill only day and month; the text keeps the trailing separator.
    QTest::newRow("partial") << "1203"
                             << "12/03/" << QDate() << "12/03/";
    // 2024 is a leap year, so 29/02 parses.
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
    // Home puts the cursor at the start of the mask, so typing fills it from the day's first
    // digit.
    QTest::keyClick(edit.lineEdit(), Qt::Key_Home);
    type(edit.lineEdit(), typed);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.date(), date);
    // isEmpty follows the text, not the date: an impossible or partial date is not empty.
    QCOMPARE(edit.isEmpty(), text.isEmpty());
    // With the focus held, Enter only finishes editing, and editingFinished must fire exactly
    // once.
    edit.setEnterMovesFocus(false);
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(edit.text(), textAfterLeaving);
}

void EditsTest::dateEmptiesAndSignals()
{
    DateEdit edit;
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    // setDate writes dd/MM/yyyy and emits dateChanged once, carrying the new date.
    edit.setDate(QDate(2023, 12, 31));
    QCOMPARE(edit.text(), QString("31/12/2023"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().at(0).toDate(), QDate(2023, 12, 31));

    // An invalid QDate empties the box and is itself emitted as the new value.
    edit.setDate(QDate());
    QCOMPARE(edit.text(), QString());
    QVERIFY(edit.isEmpty());
    QCOMPARE(changed.size(), 2);
    QVERIFY(!changed.last().at(0).toDate().isValid());

    // setText is parsed into a date and counts as a change.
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
    // Backspace over a full selection empties the box just as Delete does.
    QVERIFY(edit.isEmpty());
    QVERIFY(!edit.date().isValid());

    // Setting the same date again is no change.
    edit.setDate(QDate(2024, 1, 6));
    // Text that spells the date already held must emit nothing, so the count stays where it was.
    const auto before = changed.size();
    edit.setText("06/01/2024");
    QCOMPARE(changed.size(), before);
}

void EditsTest::dateFromCalendar()
{
    DateEdit edit;
    // The widget is shown so the popup has something to open from.
    edit.show();
    edit.setDate(QDate(2024, 3, 12));
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    // F4 in the line edit opens the calendar popup on the box's date.
    QTest::keyClick(edit.lineEdit(), Qt::Key_F4);
    // The calendar sits in its own popup window, so visibility is read from that window.
    QWidget* popup = edit.calendar()->window();
    QVERIFY(popup->isVisible());
    QCOMPARE(edit.calendar()->selectedDate(), QDate(2024, 3, 12));
    auto* days = edit.calendar()->findChild<QTableView*>();
    QVERIFY(days);
    // Right moves to 13 March and Return takes it, closing the popup and writing the date with a
    // single change signal.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(edit.text(), QString("13/03/2024"));
    QCOMPARE(changed.size(), 1);

    // An empty box opens the calendar on today.
    edit.clear();
    edit.showCalendar();
    QCOMPARE(edit.calendar()->selectedDate(), QDate::currentDate());
    // Closed directly, as no key or click ended this second popup.
    popup->hide();
}

void EditsTest::comboAcceptsTextOutsideItsList()
{
    UpperComboBox combo;
    combo.setItems({ "ALFA LTDA", "BETA S/A" });
    combo.show();
    // GAMA matches no item; it stays as text, and Enter neither adds it to the list nor swaps it
    // for an item.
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

    // setCurrentText upper-cases, and the result here equals an item's text.
    combo.setCurrentText("beta s/a");
    QCOMPARE(combo.currentText(), QString("BETA S/A"));
    combo.setCurrentIndex(0);
    QCOMPARE(combo.currentText(), QString("ALFA LTDA"));
}

void EditsTest::comboItemsSelectNothingUnlessAsked()
{
    UpperComboBox combo;
    // setItems alone selects nothing: index -1 and an empty text.
    combo.setItems({ "UM", "DOIS" });
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());

    // Selection::First asks for the first item to be chosen after filling.
    combo.setItems({ "TRÊS", "QUATRO" }, UpperComboBox::Selection::First);
    QCOMPARE(combo.currentText(), QString("TRÊS"));
    QCOMPARE(combo.count(), 2);

    combo.setItems({});
    QCOMPARE(combo.count(), 0);
    // appendItems adds items without selecting one and keeps any text already typed, as X shows
    // after SEIS is added.
    combo.appendItems({ "CINCO" });
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    combo.setEditText("X");
    combo.appendItems({ "SEIS" });
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentText(), QString("X"));
}

// reason is what check() returns and what the tool tip shows while the mark is on; fix is typed
// afterwards to clear it, and is empty when there is nothing to fix.
void EditsTest::dateMarkedWhenLeftInvalid_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // "" when the date is fine
    QTest::addColumn<QString>("fix");
    QTest::newRow("impossible day") << "Data Saída"
                                    << "31022026"
                                    << "O campo Data Saída não contém uma data válida."
                                    << "28022026";
    QTest::newRow("partial") << "Data Saída"
                             << "1203"
                             << "O campo Data Saída não contém uma data válida."
                             << "12032026";
    // With no field name, the message names the typed date itself.
    QTest::newRow("no field name") << ""
                                   << "31042026"
                                   << "A data 31/04/2026 não é válida."
                                   << "30042026";
    QTest::newRow("real date") << "Data"
                               << "29022024"
                               << ""
                               << "";
    // 120326 is widened to a full year on leaving, so check passes and no mark is set.
    QTest::newRow("two-digit year is tidied, not marked") << "Data"
                                                          << "120326"
                                                          << ""
                                                          << "";
}

void EditsTest::dateMarkedWhenLeftInvalid()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, fix);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* date = new DateEdit;
    auto* next = new QLineEdit;
    layout->addWidget(date);
    layout->addWidget(next);
    date->setFieldName(fieldName);
    // A tool tip set beforehand lets the test see the reason replace it, and then see it given
    // back.
    date->setToolTip("Saída do veículo");
    QVERIFY(showActive(&window));

    date->setFocus();
    QTest::keyClick(date->lineEdit(), Qt::Key_Home);
    type(date->lineEdit(), typed);
    QVERIFY(!hasInvalidMark(date)); // never while typing
    // Tab leaves the field; only then is the text checked and the mark set.
    QTest::keyClick(date->lineEdit(), Qt::Key_Tab);
    QCOMPARE(date->check(), reason);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(hasInvalidMark(date), !reason.isEmpty());
    QCOMPARE(date->toolTip(), reason.isEmpty() ? QString("Saída do veículo") : reason);
    // The mark is a border in the line edit's style sheet, which is emptied again once the date is
    // fixed.
    QCOMPARE(date->lineEdit()->styleSheet().contains("border"), !reason.isEmpty());
    if (fix.isEmpty())
        return;

    // Fixing the text takes the mark away at once, before leaving.
    date->lineEdit()->setFocus();
    QTest::keyClick(date->lineEdit(), Qt::Key_Home);
    // Typing from Home overwrites the bad digits, and the mark goes while the focus is still in
    // the box.
    type(date->lineEdit(), fix);
    QVERIFY(!hasInvalidMark(date));
    QCOMPARE(date->toolTip(), QString("Saída do veículo"));
    QCOMPARE(date->lineEdit()->styleSheet(), QString());
    QVERIFY(date->check().isEmpty());
}

namespace {

// Items chosen for accents, cedilla and shared substrings; matches come back in this order.
const QStringList places { "PORTARIA PRINCIPAL", "SÃO PAULO", "SANTOS", "AÇÚCAR E ÁLCOOL", "POSTO SÃO JOSÉ" };

// Texts of the match list's model in row order, or nothing when the list is closed, so a closed
// list and an empty one compare the same.
QStringList shownMatches(const UpperComboBox& combo)
{
    QStringList out;
    if (!combo.matchesShown())
        return out;
    const auto* model = combo.matchList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString();
    return out;
}

} // namespace

void EditsTest::comboShowsMatchesWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("matches");
    QTest::newRow("middle of an item") << "princ" << QStringList { "PORTARIA PRINCIPAL" };
    // Matching ignores accents on both sides, so sao and são find the same two items.
    QTest::newRow("without accents") << "sao" << QStringList { "SÃO PAULO", "POSTO SÃO JOSÉ" };
    QTest::newRow("with accents") << "são" << QStringList { "SÃO PAULO", "POSTO SÃO JOSÉ" };
    QTest::newRow("cedilla and acute") << "acucar" << QStringList { "AÇÚCAR E ÁLCOOL" };
    // os is found at the end of SANTOS and inside POSTO; matches follow list order, not where the
    // hit falls.
    QTest::newRow("end of items, list order") << "os" << QStringList { "SANTOS", "POSTO SÃO JOSÉ" };
    // The typed text, spaces included, is matched as one substring spanning word boundaries.
    QTest::newRow("across words") << "o sao j" << QStringList { "POSTO SÃO JOSÉ" };
    QTest::newRow("nothing matches") << "xyz" << QStringList {};
}

void EditsTest::comboShowsMatchesWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, matches);
    UpperComboBox combo;
    combo.setItems(places);
    QVERIFY(showActive(&combo));
    type(&combo, typed);
    QCOMPARE(shownMatches(combo), matches);
    // itemsMatching gives the same list without the popup, from the raw input rather than the
    // upper-cased text.
    QCOMPARE(combo.itemsMatching(typed), matches);
    // The text is what was typed, upper-cased; nothing was chosen, the focus stayed.
    QCOMPARE(combo.currentText(), typed.toUpper());
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), &combo);

    // Typing goes on in the box while the list is open; emptying it closes the list.
    type(&combo, "q");
    // The list does not take the focus, so a further key still lands in the text.
    QCOMPARE(combo.currentText(), typed.toUpper() + "Q");
    combo.lineEdit()->selectAll();
    // Emptying the text closes the list rather than showing every item.
    QTest::keyClick(&combo, Qt::Key_Backspace);
    QVERIFY(!combo.matchesShown());
}

void EditsTest::comboMatchesFollowTheList()
{
    UpperComboBox combo;
    combo.setItems(places);
    QVERIFY(showActive(&combo));
    type(&combo, "sao");
    QCOMPARE(shownMatches(combo).size(), 2);
    // Selects all and retypes, so each check sees matches rebuilt from the items as they are now.
    const auto retype = [&] {
        combo.lineEdit()->selectAll();
        type(&combo, "sao");
        return shownMatches(combo);
    };
    combo.appendItems({ "SÃO CARLOS" });
    QCOMPARE(retype(), QStringList({ "SÃO PAULO", "POSTO SÃO JOSÉ", "SÃO CARLOS" }));
    // Item 0 renamed to SAO VICENTE now matches through its unaccented SAO and comes first, by
    // list order.
    combo.setItemText(0, "SAO VICENTE");
    QCOMPARE(retype(), QStringList({ "SAO VICENTE", "SÃO PAULO", "POSTO SÃO JOSÉ", "SÃO CARLOS" }));
    // Removing row 1, SÃO PAULO, drops it from the matches.
    combo.removeItem(1);
    QCOMPARE(retype(), QStringList({ "SAO VICENTE", "POSTO SÃO JOSÉ", "SÃO CARLOS" }));
    combo.setItems({ "SÃO BENTO" });
    QCOMPARE(retype(), QStringList({ "SÃO BENTO" }));
    // A match taken after the list changed is the item now in that place.
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_Return);
    QCOMPARE(combo.currentText(), QString("SÃO BENTO"));
    // Index 0 is the place in the combo's own list, not in the match list.
    QCOMPARE(combo.currentIndex(), 0);
}

void EditsTest::comboTakesAMatchOnlyWhenChosen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys"); // pressed after typing
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("listOpen");
    using K = QList<int>;
    // Return with no row highlighted keeps the typed SAO and closes the list; nothing is
    // activated.
    QTest::newRow("Enter with nothing highlighted keeps the text")
        << "sao" << K { Qt::Key_Return } << "SAO" << -1 << false;
    QTest::newRow("Down highlights, text unchanged") << "sao" << K { Qt::Key_Down } << "SAO" << -1 << true;
    // Index is the item's place in places: SÃO PAULO is 1 and POSTO SÃO JOSÉ is 4.
    QTest::newRow("Down Enter takes the first")
        << "sao" << K { Qt::Key_Down, Qt::Key_Return } << "SÃO PAULO" << 1 << false;
    QTest::newRow("Down Down Enter takes the second")
        << "sao" << K { Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter } << "POSTO SÃO JOSÉ" << 4 << false;
    // Down stops at the last match instead of wrapping round.
    QTest::newRow("Down past the end stays on the last")
        << "sao" << K { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return } << "POSTO SÃO JOSÉ" << 4 << false;
    // Up with nothing highlighted goes to the last match.
    QTest::newRow("Up from nothing takes the last")
        << "sao" << K { Qt::Key_Up, Qt::Key_Return } << "POSTO SÃO JOSÉ" << 4 << false;
    // SAN matches SANTOS; Esc drops the highlight and the list but keeps the typed text.
    QTest::newRow("Esc closes, text kept") << "san" << K { Qt::Key_Down, Qt::Key_Escape } << "SAN" << -1 << false;
}

void EditsTest::comboTakesAMatchOnlyWhenChosen()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, listOpen);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new UpperComboBox;
    auto* next = new QLineEdit;
    layout->addWidget(combo);
    layout->addWidget(next);
    combo->setItems(places);
    // Enter must not move the focus here, so the final focus check sees only what the keys
    // themselves did.
    combo->setEnterMovesFocus(false);
    QVERIFY(showActive(&window));
    combo->setFocus();
    QSignalSpy activated(combo, &QComboBox::activated);
    type(combo, typed);
    QVERIFY(combo->matchesShown());
    for (int key : keys)
        QTest::keyClick(combo, Qt::Key(key));
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(combo->matchesShown(), listOpen);
    // activated fires once, carrying the item's index, and only when a match is taken.
    QCOMPARE(activated.size(), index < 0 ? 0 : 1);
    if (index >= 0)
        QCOMPARE(activated.first().at(0).toInt(), index);
    QCOMPARE(QApplication::focusWidget(), combo);
}

void EditsTest::comboMatchTakenByClick()
{
    UpperComboBox combo;
    combo.setItems(places);
    QVERIFY(showActive(&combo));
    type(&combo, "princ");
    QVERIFY(combo.matchesShown());
    QListView* list = combo.matchList();
    // Clicks the centre of the first row, in the list viewport's coordinates.
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(combo.currentText(), QString("PORTARIA PRINCIPAL"));
    QCOMPARE(combo.currentIndex(), 0);
    QVERIFY(!combo.matchesShown());
}

void EditsTest::comboArrowsOpenTheListWithoutChoosing_data()
{
    QTest::addColumn<int>("chosen"); // -1: nothing chosen
    QTest::addColumn<QString>("typed"); // typed over the choice
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("dropDown"); // the whole list opens, not the matches
    QTest::newRow("empty box, Down") << -1 << "" << int(Qt::Key_Down) << true;
    QTest::newRow("empty box, Up") << -1 << "" << int(Qt::Key_Up) << true;
    QTest::newRow("chosen item, Down") << 2 << "" << int(Qt::Key_Down) << true;
    // Typed text that has matches opens the match list instead of the whole drop-down.
    QTest::newRow("typed text with matches, Down") << -1 << "sa" << int(Qt::Key_Down) << false;
    // With no matches, Down falls back to the full drop-down.
    QTest::newRow("typed text without matches, Down") << -1 << "zz" << int(Qt::Key_Down) << true;
    // Page Down with an item chosen opens neither list and changes nothing.
    QTest::newRow("chosen item, Page Down") << 2 << "" << int(Qt::Key_PageDown) << false;
}

void EditsTest::comboArrowsOpenTheListWithoutChoosing()
{
    QFETCH(int, chosen);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, dropDown);
    UpperComboBox combo;
    combo.setItems(places);
    // chosen = -1 leaves nothing selected.
    combo.setCurrentIndex(chosen);
    QVERIFY(showActive(&combo));
    type(&combo, typed);
    QTest::keyClick(&combo, Qt::Key_Escape); // close what typing opened
    QVERIFY(!combo.matchesShown());
    const QString before = combo.currentText();

    QTest::keyClick(&combo, Qt::Key(key));
    QCOMPARE(combo.currentText(), before);
    QCOMPARE(combo.currentIndex(), chosen);
    QCOMPARE(combo.view()->isVisible(), dropDown);
    // The match list is open exactly when the drop-down is not, except after Page Down, where both
    // stay closed.
    QCOMPARE(combo.matchesShown(), !dropDown && key != Qt::Key_PageDown);
    // Closing the drop-down without choosing must keep both text and index.
    combo.hidePopup();
    QCOMPARE(combo.currentText(), before);
    QCOMPARE(combo.currentIndex(), chosen);
}

void EditsTest::comboWheelChangesNothing()
{
    UpperComboBox combo;
    combo.setItems(places, UpperComboBox::Selection::First);
    QVERIFY(showActive(&combo));
    const QPointF at = combo.rect().center();
    // One downward notch (-120) of the wheel over the combo's centre, sent straight to it.
    QWheelEvent wheel(
        at, combo.mapToGlobal(at), {}, { 0, -120 }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    // The wheel does not step through the items, so the first one stays chosen.
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.currentText(), QString("PORTARIA PRINCIPAL"));
}

// Builds the QApplication and runs every private slot of EditsTest.
QTEST_MAIN(EditsTest)
#include "tst_edits.moc"
