/*
 * Tests confirmLookups, which asks about each marked lookup box of a form whose text names none of
 * its items, and reports whether saving may go on. Messages::Recorder captures the boxes shown:
 * answerNext queues the replies, and records() and texts() keep what was asked, so no real dialog
 * opens. Forms are shown and made active first, because the checks look at which widget holds the
 * focus afterwards.
 */
#include "support/LookupQuestion.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/UpperComboBox.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace tramonel::ui;
using tramonel::test::lookupQuestion;

namespace {

// The items offered by every lookup box these tests build.
const QStringList suppliers { "POSTO SAO JOSE", "POSTO D'OESTE" };

// Creates a combo with the supplier items and the given text, marks it as a lookup for field
// unless field is empty, and adds it to parent's layout, which must already exist.
UpperComboBox* lookup(QWidget* parent, const QString& field, const QString& text, bool upperCase = true)
{
    auto* box = new UpperComboBox(parent);
    box->setUpperCase(upperCase);
    box->setItems(suppliers);
    box->setEditText(text);
    if (!field.isEmpty())
        markLookup(box, field);
    parent->layout()->addWidget(box);
    return box;
}

// True when the focus is on the box or on one of its children, such as the combo's line edit.
bool hasCaret(const QWidget* box)
{
    const QWidget* f = box->window()->focusWidget();
    return f && (f == box || box->isAncestorOf(f));
}

} // namespace

class LookupsTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTextNamingNoItemIsAsked_data();
    void onlyTextNamingNoItemIsAsked();
    void asksEachInTabOrder();
    void partSavingOnItsOwnIsLeftOut();
};

void LookupsTest::onlyTextNamingNoItemIsAsked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<int>("answer"); // -1: nothing is asked
    QTest::addColumn<bool>("saves");
    QTest::addColumn<QString>("kept"); // the box's text afterwards
    QTest::newRow("half-typed, Não") << "POSTO SAO" << true << int(Answer::No) << false << "POSTO SAO";
    QTest::newRow("half-typed, Sim") << "POSTO SAO" << true << int(Answer::Yes) << true << "POSTO SAO";
    QTest::newRow("an item") << "POSTO SAO JOSE" << true << -1 << true << "POSTO SAO JOSE";
    // Text typed in lower case still matches an item, and the box takes the item's own text.
    QTest::newRow("an item in lower case") << "posto sao jose" << false << -1 << true << "POSTO SAO JOSE";
    // Blanks around the text are ignored when matching, and the box is set to the item.
    QTest::newRow("an item among blanks") << "  POSTO D'OESTE " << true << -1 << true << "POSTO D'OESTE";
    // Empty or blank text names nothing, so nothing is asked and the text stays as it was.
    QTest::newRow("empty") << "" << true << -1 << true << "";
    QTest::newRow("blanks") << "   " << true << -1 << true << "   ";
}

void LookupsTest::onlyTextNamingNoItemIsAsked()
{
    QFETCH(QString, typed);
    QFETCH(bool, upperCase);
    QFETCH(int, answer);
    QFETCH(bool, saves);
    QFETCH(QString, kept);
    Messages::Recorder messages;
    QWidget form;
    new QVBoxLayout(&form);
    QWidget* other = lookup(&form, "Filial", "POSTO D'OESTE");
    UpperComboBox* supplier = lookup(&form, "Fornecedor", typed, upperCase);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Focus starts on the other box, so the caret check afterwards shows whether confirmLookups
    // moved it.
    other->setFocus();
    if (answer >= 0)
        messages.answerNext(Answer(answer));

    QCOMPARE(confirmLookups(&form), saves);
    QCOMPARE(supplier->currentText(), kept);
    if (answer < 0) {
        QVERIFY(messages.records().isEmpty());
        return;
    }
    // The question quotes the typed text and the field name.
    QCOMPARE(messages.texts(), QStringList { lookupQuestion("POSTO SAO", "Fornecedor") });
    QCOMPARE(messages.records().first().caption, QString("Atenção"));
    QCOMPARE(messages.records().first().buttons, Buttons::YesNoDefaultNo);
    // Answering Não puts the caret in the box to correct; Sim leaves it away from the box.
    QCOMPARE(hasCaret(supplier), !saves);
}

// Every unlisted lookup is asked about, in tab order, until one is answered Não; boxes
// that are no lookup, or disabled, are not. Não brings the box's tab page forward.
void LookupsTest::asksEachInTabOrder()
{
    Messages::Recorder messages;
    QWidget form;
    auto* outer = new QVBoxLayout(&form);
    auto* pages = new QTabWidget(&form);
    outer->addWidget(pages);
    auto* first = new QWidget;
    auto* second = new QWidget;
    new QVBoxLayout(first);
    new QVBoxLayout(second);
    pages->addTab(first, "Dados");
    pages->addTab(second, "Pagamento");
    UpperComboBox* conta = lookup(second, "Conta", "CAIXA");
    // A box without a field name is no lookup and is not asked about.
    lookup(first, QString(), "LIVRE");
    UpperComboBox* filial = lookup(first, "Filial", "MATRIZ");
    lookup(first, "Operação", "PAGAMENTO")->setEnabled(false);
    // Filial comes before Conta in tab order, though they sit on different tab pages.
    QWidget::setTabOrder(filial, conta);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The Filial question gets Sim and the Conta question gets Não, which stops the round.
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::No);

    QVERIFY(!confirmLookups(&form));
    QCOMPARE(messages.texts(), (QStringList { lookupQuestion("MATRIZ", "Filial"), lookupQuestion("CAIXA", "Conta") }));
    QCOMPARE(pages->currentWidget(), second);
    QVERIFY(hasCaret(conta));
}

// A part marked with savesOwnLookups is left out when the whole form is confirmed, but is asked
// about when the part itself is confirmed.
void LookupsTest::partSavingOnItsOwnIsLeftOut()
{
    Messages::Recorder messages;
    QWidget form;
    new QVBoxLayout(&form);
    auto* part = new QWidget;
    new QVBoxLayout(part);
    form.layout()->addWidget(part);
    savesOwnLookups(part);
    lookup(part, "Item", "PNEU");
    // The queued Não is taken only by the second call, on the part.
    messages.answerNext(Answer::No);

    QVERIFY(confirmLookups(&form));
    QVERIFY(messages.records().isEmpty());
    QVERIFY(!confirmLookups(part));
    QCOMPARE(messages.texts(), QStringList { lookupQuestion("PNEU", "Item") });
}

QTEST_MAIN(LookupsTest)
#include "tst_lookups.moc"
