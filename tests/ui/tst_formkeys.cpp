/*
 * Checks form keyboard behaviour: Enter and Space on buttons, the F9 and Ctrl+S shortcuts, Esc and
 * the close button asking about unsaved changes, and picking the first field to focus. Form builds
 * a dialog shaped like a registration screen, with filled-in fields and an UnsavedChanges watching
 * it, so Esc and close reach the confirmation path. installButtonKeys is called in initTestCase,
 * before any test sends a key. Questions are caught by a Messages::Recorder, which records each
 * message and is told the next answer; only questionHasNaoAsDefault lets a real QMessageBox open
 * and answers it from the keyboard.
 */
#include "Typing.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/Messages.h"
#include "ui/NumberEdit.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using namespace tramonel::ui;

// Lets Answer be a column type in the data-driven tests.
Q_DECLARE_METATYPE(tramonel::ui::Answer)

namespace {

// A registration dialog as the screens build them: fields, a save and a delete button.
struct Form {
    // Owns every widget below once the constructor has added them to its layout.
    QDialog dialog;
    UpperLineEdit* rota = new UpperLineEdit;
    UpperComboBox* motorista = new UpperComboBox;
    DateEdit* saida = new DateEdit;
    NumberEdit* frete = new NumberEdit("Frete");
    QCheckBox* fechado = new QCheckBox("Fechado");
    QPushButton* salva = new QPushButton("Salva");
    QPushButton* excluir = new QPushButton("Excluir Viagem");
    // Created only after the starting values are set; the tests treat those values as the
    // unchanged state.
    UnsavedChanges* unsaved = nullptr;

    Form()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*> { rota, motorista, saida, frete, fechado, salva, excluir })
            layout->addWidget(w);
        motorista->setItems({ "JOÃO DA SILVA", "MARIA SOUZA" });
        // Without autoDefault, a focused push button does not become the dialog's default, so
        // Enter on a field is not taken by it.
        for (QPushButton* b : { salva, excluir })
            b->setAutoDefault(false);
        rota->setText("SÃO PAULO - SANTOS");
        motorista->setCurrentIndex(0);
        saida->setDate(QDate(2026, 3, 12));
        frete->setValue(1500);
        // Built last, after every field holds its starting value.
        unsaved = new UnsavedChanges(&dialog);
    }
};

} // namespace

class FormKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void enterPressesAButton_data();
    void enterPressesAButton();
    void enterNeverReachesADefaultButtonFromADeletingOne();
    void enterOnACheckBoxMovesOn();
    void captionKeyAndSaveKey_data();
    void captionKeyAndSaveKey();

    void escWithoutChangesCloses();
    void escWithChangesAsks_data();
    void escWithChangesAsks();
    void everyKindOfFieldCounts_data();
    void everyKindOfFieldCounts();
    void closeButtonAsksButCodeDoesNot();
    void escClosesAnOpenMatchListFirst();
    void questionHasNaoAsDefault_data();
    void questionHasNaoAsDefault();

    void firstFieldTakesTheFocus_data();
    void firstFieldTakesTheFocus();
    void focusFieldOpensItsTab();
};

void FormKeysTest::initTestCase()
{
    // Installed once for the whole run, before any test presses a key.
    installButtonKeys();
    installButtonKeys(); // a second call must not press buttons twice
}

void FormKeysTest::enterPressesAButton_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("tool"); // a flat tool button, as the registries' bars have
    QTest::newRow("Enter on a save button") << "Salva" << false << int(Qt::Key_Return) << 0 << 1 << false;
    QTest::newRow("keypad Enter") << "Gravar" << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << false;
    // Enter with Ctrl held does not count as Enter, so there is no click.
    QTest::newRow("Ctrl+Enter is not Enter")
        << "Salva" << false << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << false;
    // markDeleting makes a button deleting whatever its caption says, and Enter then never presses
    // it.
    QTest::newRow("marked deleting button") << "Remover" << true << int(Qt::Key_Return) << 0 << 0 << false;
    // A caption containing Excluir makes a button deleting without any marking.
    QTest::newRow("delete caption, unmarked") << "Excluir Viagem" << false << int(Qt::Key_Return) << 0 << 0 << false;
    // The & before the Alt letter does not hide the word Excluir.
    QTest::newRow("delete caption with Alt letter")
        << "&Excluir" << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << false;
    // Space still clicks a deleting button; only Enter is held back.
    QTest::newRow("Space still presses a deleting button")
        << "Excluir" << true << int(Qt::Key_Space) << 0 << 1 << false;
    QTest::newRow("Space on a save button") << "Salva" << false << int(Qt::Key_Space) << 0 << 1 << false;
    QTest::newRow("Enter on a flat button") << "Novo" << false << int(Qt::Key_Return) << 0 << 1 << true;
    // Flat tool buttons follow the same deleting rule.
    QTest::newRow("flat deleting button") << "Excluir" << false << int(Qt::Key_Return) << 0 << 0 << true;
}

void FormKeysTest::enterPressesAButton()
{
    QFETCH(QString, caption);
    QFETCH(bool, marked);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    QFETCH(bool, tool);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new UpperLineEdit;
    QAbstractButton* button = nullptr;
    if (tool) {
        auto* flat = new QToolButton;
        flat->setText(caption);
        flat->setAutoRaise(true);
        button = flat;
    } else {
        auto* push = new QPushButton(caption);
        push->setAutoDefault(false); // as the screens set their buttons
        button = push;
    }
    layout->addWidget(edit);
    layout->addWidget(button);
    if (marked)
        markDeleting(button);
    // isDeleting is true for a marked button or for one whose caption contains Excluir.
    QCOMPARE(isDeleting(button), marked || caption.contains("Excluir"));
    QVERIFY(showActive(&window));
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.size(), clicks);
}

void FormKeysTest::captionKeyAndSaveKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("registers"); // presses of "Cadastrar (F9)"
    QTest::addColumn<int>("saves"); // presses of the save button
    // The caption Cadastrar (F9) binds F9 anywhere in the dialog, and a press clicks it once.
    QTest::newRow("F9, once however deep the focus") << int(Qt::Key_F9) << 0 << true << 1 << 0;
    QTest::newRow("F9 on a disabled button") << int(Qt::Key_F9) << 0 << false << 0 << 0;
    QTest::newRow("Shift+F9 is not F9") << int(Qt::Key_F9) << int(Qt::ShiftModifier) << true << 0 << 0;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << true << 0 << 1;
    QTest::newRow("Ctrl+S on a disabled button") << int(Qt::Key_S) << int(Qt::ControlModifier) << false << 0 << 0;
}

void FormKeysTest::captionKeyAndSaveKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, enabled);
    QFETCH(int, registers);
    QFETCH(int, saves);
    Form f;
    auto* cadastrar = new QToolButton;
    cadastrar->setText("Cadastrar (F9)");
    f.dialog.layout()->addWidget(cadastrar);
    // setSaveButton also appends the shortcut to the tool tip, giving Salva (Ctrl+S).
    setSaveButton(f.salva);
    QCOMPARE(f.salva->toolTip(), QString("Salva (Ctrl+S)"));
    cadastrar->setEnabled(enabled);
    f.salva->setEnabled(enabled);
    QVERIFY(showActive(&f.dialog));
    // The key goes to a field, not to the button, so the shortcut must be found across the dialog.
    f.rota->setFocus();
    QSignalSpy registered(cadastrar, &QToolButton::clicked);
    QSignalSpy saved(f.salva, &QPushButton::clicked);
    QTest::keyClick(f.rota, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(registered.size(), registers);
    QCOMPARE(saved.size(), saves);
    // Neither key closes the dialog.
    QVERIFY(f.dialog.isVisible());
}

void FormKeysTest::enterNeverReachesADefaultButtonFromADeletingOne()
{
    Form f;
    // Salva is the dialog's default, so Enter elsewhere could reach it; from Excluir it must not.
    f.salva->setDefault(true);
    QVERIFY(showActive(&f.dialog));
    QSignalSpy saved(f.salva, &QPushButton::clicked);
    QSignalSpy deleted(f.excluir, &QPushButton::clicked);
    f.excluir->setFocus();
    // Enter on the deleting button presses neither it nor the default, and the dialog stays open.
    QTest::keyClick(f.excluir, Qt::Key_Return);
    QCOMPARE(deleted.size(), 0);
    QCOMPARE(saved.size(), 0);
    QVERIFY(f.dialog.isVisible());
    // A held-down Enter presses a button once.
    f.salva->setFocus();
    QTest::keyPress(f.salva, Qt::Key_Return);
    // A repeated press, as a held key sends, flagged as autorepeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(f.salva, &repeat);
    QTest::keyRelease(f.salva, Qt::Key_Return);
    // Press, repeat and release give a single click in all.
    QCOMPARE(saved.size(), 1);
}

void FormKeysTest::enterOnACheckBoxMovesOn()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* check = new QCheckBox("Pago com adiantamento");
    auto* next = new UpperLineEdit;
    layout->addWidget(check);
    layout->addWidget(next);
    QVERIFY(showActive(&window));
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(check->isChecked());
    QTest::keyClick(check, Qt::Key_Return);
    QVERIFY(check->isChecked()); // Enter does not toggle it
    // Enter moves on to the next field.
    QVERIFY(next->hasFocus());
}

void FormKeysTest::escWithoutChangesCloses()
{
    // Records any message box instead of showing it; an empty record means nothing was asked.
    Messages::Recorder rec;
    Form f;
    QVERIFY(showActive(&f.dialog));
    f.rota->setFocus();
    QVERIFY(!f.unsaved->hasChanges());
    QTest::keyClick(f.rota, Qt::Key_Escape);
    QVERIFY(!f.dialog.isVisible());
    // Esc with no changes closes the dialog as rejected.
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(rec.records().isEmpty());

    // Typing and taking it back again is no change either.
    QVERIFY(showActive(&f.dialog));
    f.rota->setFocus();
    // end(false) moves the cursor to the end without selecting, so x is appended and Backspace
    // takes it off again.
    f.rota->end(false);
    type(f.rota, "x");
    QTest::keyClick(f.rota, Qt::Key_Backspace);
    QTest::keyClick(f.rota, Qt::Key_Escape);
    QVERIFY(!f.dialog.isVisible());
    QVERIFY(rec.records().isEmpty());
}

void FormKeysTest::escWithChangesAsks_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("stays");
    QTest::newRow("Não keeps the dialog and its text") << Answer::No << true;
    QTest::newRow("Sim closes") << Answer::Yes << false;
}

void FormKeysTest::escWithChangesAsks()
{
    QFETCH(Answer, answer);
    QFETCH(bool, stays);
    Messages::Recorder rec;
    Form f;
    QVERIFY(showActive(&f.dialog));
    f.rota->setFocus();
    // The leading space keeps the letter apart; upper-casing turns it into a trailing X.
    type(f.rota, " x");
    QVERIFY(f.unsaved->hasChanges());
    // The recorder answers the next question with this value.
    rec.answerNext(answer);
    QTest::keyClick(f.rota, Qt::Key_Escape);
    QCOMPARE(rec.records().size(), 1);
    const MessageRecord& m = rec.records().first();
    QCOMPARE(m.text, QString("Existem alterações não salvas. Deseja sair sem salvar?"));
    QCOMPARE(m.caption, QString("Atenção !"));
    // Yes and No buttons with No as the default.
    QCOMPARE(m.buttons, Buttons::YesNoDefaultNo);
    QCOMPARE(f.dialog.isVisible(), stays);
    // The text is kept whichever answer is given.
    QCOMPARE(f.rota->text(), QString("SÃO PAULO - SANTOS X"));
    if (stays) {
        QCOMPARE(QApplication::focusWidget(), f.rota);
        // Saved (marked clean), Esc closes without a question.
        f.unsaved->markClean();
        QTest::keyClick(f.rota, Qt::Key_Escape);
        QVERIFY(!f.dialog.isVisible());
        // No second question was asked, so the count stays at 1.
        QCOMPARE(rec.records().size(), 1);
    }
}

void FormKeysTest::everyKindOfFieldCounts_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("edit box") << "rota";
    QTest::newRow("drop-down typed") << "motoristaTyped";
    // Choosing another item, without typing, also counts as a change.
    QTest::newRow("drop-down chosen") << "motoristaChosen";
    QTest::newRow("date") << "saida";
    QTest::newRow("number") << "frete";
    QTest::newRow("check box") << "fechado";
}

void FormKeysTest::everyKindOfFieldCounts()
{
    QFETCH(QString, field);
    Form f;
    QVERIFY(showActive(&f.dialog));
    if (field == "rota") {
        f.rota->setFocus();
        type(f.rota, "a");
    } else if (field == "motoristaTyped") {
        f.motorista->setFocus();
        type(f.motorista, "z");
    } else if (field == "motoristaChosen") {
        f.motorista->setCurrentIndex(1);
    } else if (field == "saida") {
        f.saida->setFocus();
        QTest::keyClick(f.saida->lineEdit(), Qt::Key_Home);
        // Typing 13 from Home overwrites the day of 12/03/2026.
        type(f.saida->lineEdit(), "13");
    } else if (field == "frete") {
        f.frete->setFocus();
        // Typing 0 into the number changes its text.
        type(f.frete, "0");
    } else {
        // A click a few pixels in from the left edge, at mid height, toggles the box.
        QTest::mouseClick(f.fechado, Qt::LeftButton, {}, QPoint(5, f.fechado->height() / 2));
    }
    QVERIFY(f.unsaved->hasChanges());

    // The same field set aside: its changes are not data.
    const QHash<QString, QWidget*> fields { { "rota", f.rota }, { "motoristaTyped", f.motorista },
        { "motoristaChosen", f.motorista }, { "saida", f.saida }, { "frete", f.frete }, { "fechado", f.fechado } };
    // ignore takes the widget out of what counts, so its pending change no longer makes hasChanges
    // true.
    f.unsaved->ignore(fields.value(field));
    QVERIFY(!f.unsaved->hasChanges());
}

void FormKeysTest::closeButtonAsksButCodeDoesNot()
{
    Messages::Recorder rec;
    Form f;
    QVERIFY(showActive(&f.dialog));
    f.frete->setFocus();
    type(f.frete, "5");

    // The window's close button: the window system sends its window a close event.
    const auto closeButton = [&] {
        QCloseEvent close;
        // Sent to the QWindow, the way the window system delivers it, not to the QWidget.
        QApplication::sendEvent(f.dialog.windowHandle(), &close);
    };
    rec.answerNext(Answer::No);
    closeButton();
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(rec.records().size(), 1);
    // The 5 went after the formatted 1.500,00, and answering Não kept it.
    QCOMPARE(f.frete->text(), QString("1.500,005"));
    rec.answerNext(Answer::Yes);
    closeButton();
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(rec.records().size(), 2);

    // Closing from code, after a save say, asks nothing.
    QVERIFY(showActive(&f.dialog));
    QVERIFY(f.unsaved->hasChanges());
    // accept() and close() from code pass without a question even though changes remain.
    f.dialog.accept();
    QVERIFY(!f.dialog.isVisible());
    QVERIFY(showActive(&f.dialog));
    f.dialog.close();
    QVERIFY(!f.dialog.isVisible());
    // Still two records: neither close from code asked anything.
    QCOMPARE(rec.records().size(), 2);
}

void FormKeysTest::escClosesAnOpenMatchListFirst()
{
    Messages::Recorder rec;
    Form f;
    QVERIFY(showActive(&f.dialog));
    f.motorista->setFocus();
    f.motorista->lineEdit()->selectAll();
    type(f.motorista, "sou");
    QVERIFY(f.motorista->matchesShown());
    QTest::keyClick(f.motorista, Qt::Key_Escape);
    QVERIFY(!f.motorista->matchesShown());
    QVERIFY(f.dialog.isVisible());
    QVERIFY(rec.records().isEmpty());
    QCOMPARE(f.motorista->currentText(), QString("SOU"));
}

void FormKeysTest::questionHasNaoAsDefault_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("leave");
    QTest::newRow("Enter takes Não") << int(Qt::Key_Return) << false;
    QTest::newRow("S answers Sim") << int(Qt::Key_S) << true;
    QTest::newRow("N answers Não") << int(Qt::Key_N) << false;
}

// The real box, answered from the keyboard.
void FormKeysTest::questionHasNaoAsDefault()
{
    QFETCH(int, key);
    QFETCH(bool, leave);
    Form f;
    f.rota->setText("SANTOS");
    QString defaultButton;
    // confirmLeave waits on the modal box, so the check runs from a zero timer inside that wait.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The & marking the Alt letter is dropped before comparing the caption.
        defaultButton = box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString();
        QTest::keyClick(box, Qt::Key(key));
        QTest::qWait(400); // a letter presses its button as a click would, after a flash
        if (box->isVisible())
            box->reject(); // never leave the test waiting
    });
    // True only when Sim was chosen.
    QCOMPARE(f.unsaved->confirmLeave(), leave);
    QCOMPARE(defaultButton, QString("Não"));
}

void FormKeysTest::firstFieldTakesTheFocus_data()
{
    QTest::addColumn<QString>("layout"); // one letter per widget, in layout order
    QTest::addColumn<QString>("tabOrder"); // "" for the layout's order
    QTest::addColumn<int>("expected"); // index into the layout, -1 for none
    // b button, r read-only edit, d disabled edit, h hidden edit, e edit, c drop-down,
    // t date, n number, x check box
    QTest::newRow("skips buttons, read-only, disabled, hidden") << "brdhe"
                                                                << "" << 4;
    QTest::newRow("plain first edit") << "ee"
                                      << "" << 0;
    // Tab order 2, 1, 0 puts the last edit first, so it wins over layout order.
    QTest::newRow("tab order decides") << "ece"
                                       << "210" << 2;
    QTest::newRow("drop-down") << "bc"
                               << "" << 1;
    QTest::newRow("date") << "rt"
                          << "" << 1;
    QTest::newRow("number") << "xn"
                            << "" << 1;
    // Only a button, a check box and a read-only edit, none of which counts as a field.
    QTest::newRow("no field") << "bxr"
                              << "" << -1;
}

void FormKeysTest::firstFieldTakesTheFocus()
{
    QFETCH(QString, layout);
    QFETCH(QString, tabOrder);
    QFETCH(int, expected);
    QDialog screen;
    auto* box = new QVBoxLayout(&screen);
    QList<QWidget*> widgets;
    for (const QChar c : layout) {
        QWidget* w = nullptr;
        switch (c.toLatin1()) {
        case 'b':
            w = new QPushButton("Consultar");
            break;
        case 'c':
            w = new UpperComboBox;
            break;
        case 't':
            w = new DateEdit;
            break;
        case 'n':
            w = new NumberEdit("Valor");
            break;
        case 'x':
            w = new QCheckBox("Ativo");
            break;
        // Letters r, d, h and e all build an UpperLineEdit; r makes it read-only, d disables it,
        // and h hides it after it is laid out.
        default:
            auto* e = new UpperLineEdit;
            e->setReadOnly(c == 'r');
            e->setEnabled(c != 'd');
            w = e;
        }
        box->addWidget(w);
        if (c == 'h')
            w->hide();
        widgets << w;
    }
    // Chains neighbouring digits with setTabOrder, so 210 puts 2 before 1 and then 1 before 0; an
    // empty string leaves layout order.
    for (int i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(widgets.at(tabOrder.at(i - 1).digitValue()), widgets.at(tabOrder.at(i).digitValue()));
    widgets.first()->setFocus(); // where the focus was left last time
    QVERIFY(showActive(&screen));

    // Returns the widget it focused, or null when no widget qualifies.
    QWidget* got = focusFirstField(&screen);
    QWidget* want = expected < 0 ? nullptr : widgets.at(expected);
    // Compared through focus proxies, so a widget that passes its focus to an inner one still
    // matches.
    QCOMPARE(got ? (got->focusProxy() ? got->focusProxy() : got) : nullptr,
        want ? (want->focusProxy() ? want->focusProxy() : want) : nullptr);
    if (want)
        QVERIFY(want->hasFocus());
}

// A field on a hidden tab: focusField must show the tab, focus the field and select its text.
void FormKeysTest::focusFieldOpensItsTab()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    layout->addWidget(tabs);
    auto* first = new UpperLineEdit;
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* valor = new NumberEdit("Valor");
    pageLayout->addWidget(valor);
    tabs->addTab(first, "Viagem");
    tabs->addTab(page, "Despesas");
    // Invalid texts; focusField selects the whole text either way.
    valor->setText("12X");
    auto* date = new DateEdit;
    layout->addWidget(date);
    date->setText("31/02/2026");
    QVERIFY(showActive(&window));
    first->setFocus();

    focusField(valor);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(valor->hasFocus());
    QCOMPARE(valor->selectedText(), QString("12X"));

    focusField(date);
    // For a date the focus goes to its inner line edit, with its whole text selected.
    QCOMPARE(QApplication::focusWidget(), date->lineEdit());
    QCOMPARE(date->lineEdit()->selectedText(), QString("31/02/2026"));
}

// Builds the QApplication and runs every private slot of FormKeysTest.
QTEST_MAIN(FormKeysTest)
#include "tst_formkeys.moc"
