/*
 * Drives NumberEdit, the invalid-field mark and the column-length limit through key presses, and
 * checks what the boxes read, show and refuse. Most slots pair a _data table with a test that
 * builds a box, types the row's text, then compares check(), value() and text() with the row. Some
 * tests show a window and move focus with Tab or Enter, because the invalid mark is expected only
 * once the box is left. SignCount installs a counting refusal sign for the span of one test and
 * puts the previous one back when it is destroyed.
 */
#include "Typing.h"
#include "data/BrLocale.h"
#include "schema/ColumnLength.h"
#include "ui/FieldMark.h"
#include "ui/FormKit.h"
#include "ui/LengthLimit.h"
#include "ui/NumberEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

using namespace tramonel;
using ui::NumberEdit;

// Lets NumberEdit::Kind be a QTest data column and be fetched with QFETCH; without it the kind
// columns below do not compile.
Q_DECLARE_METATYPE(ui::NumberEdit::Kind)

namespace {

// Expected wording for a box named "Valor", shared by several tables, so a change in the message
// is made here once.
const QString notANumber = "O campo Valor não contém um número válido !";
// Expected when a sign is typed into a "Valor" box with signs turned off.
const QString signRefused = "O campo Valor não aceita sinal (+ ou -): informe só o número.";

// Counts the signs of refused keys while it lives.
struct SignCount {
    // count is declared before previous, so it is already zero when the counting handler is
    // installed; the handler that setRefusalSign returns is kept for the destructor.
    SignCount()
        : previous(ui::setRefusalSign([this](QWidget*) { ++count; }))
    {
    }
    // Restores the handler that was active before, so later tests do not keep counting into a
    // destroyed object.
    ~SignCount() { ui::setRefusalSign(previous); }
    int count = 0;
    ui::RefusalSign previous;
};

} // namespace

class NumberEditTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhatIsTyped_data();
    void readsWhatIsTyped();
    void showsValues_data();
    void showsValues();
    void readingShownReadsBackUnchanged_data();
    void readingShownReadsBackUnchanged();
    void markedWhenLeftUnreadable_data();
    void markedWhenLeftUnreadable();
    void markKeepsWhatTheFieldHad();

    void textStopsAtColumnLength_data();
    void textStopsAtColumnLength();
    void unknownColumnIsRefused_data();
    void unknownColumnIsRefused();

    void numberBoundsNeedANumberColumn();
    void boundedByItsColumn_data();
    void boundedByItsColumn();
    void wholeNumberBox_data();
    void wholeNumberBox();
};

// Rows cover the Brazilian forms: a comma for decimals, points for thousands, and a lone point
// read as decimal unless it groups three digits ("1234.56" gives 1234.56, but "1.500" gives 1500).
// "1.23,4" is refused because a group after a point must have three digits.
void NumberEditTest::readsWhatIsTyped_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<bool>("signAllowed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value"); // invalid: nullopt
    QTest::addColumn<QString>("problem");
    // Default-constructed, hence invalid: rows that use it expect no value.
    const QVariant none;
    QTest::newRow("comma and thousands") << "Valor" << true << "1.234,56" << QVariant(1234.56) << "";
    QTest::newRow("comma") << "Valor" << true << "1234,56" << QVariant(1234.56) << "";
    QTest::newRow("decimal point") << "Valor" << true << "1234.56" << QVariant(1234.56) << "";
    QTest::newRow("one decimal") << "Valor" << true << "150,5" << QVariant(150.5) << "";
    QTest::newRow("thousands only") << "Valor" << true << "1.500" << QVariant(1500.0) << "";
    QTest::newRow("currency, typed in lower case") << "Valor" << true << "r$ 1.234,50" << QVariant(1234.5) << "";
    QTest::newRow("blanks around") << "Valor" << true << "  42  " << QVariant(42.0) << "";
    // Empty or blank text gives no value and no problem; a missing number is not an error.
    QTest::newRow("empty") << "Valor" << true << "" << none << "";
    QTest::newRow("only blanks") << "Valor" << true << "   " << none << "";
    QTest::newRow("letters") << "Valor" << true << "abc" << none << notANumber;
    QTest::newRow("two commas") << "Valor" << true << "12,3,4" << none << notANumber;
    QTest::newRow("bad grouping") << "Valor" << true << "1.23,4" << none << notANumber;
    QTest::newRow("number then letters") << "Valor" << true << "12x" << none << notANumber;
    // Without a field name the message says "Este campo" instead of naming the field.
    QTest::newRow("unnamed field") << "" << true << "abc" << none << "Este campo não contém um número válido !";
    QTest::newRow("minus where a sign is allowed") << "Valor" << true << "-150,5" << QVariant(-150.5) << "";
    // With signs refused, a sign on an otherwise valid number gets the sign message, even after
    // the currency prefix.
    QTest::newRow("minus refused") << "Valor" << false << "-150,5" << none << signRefused;
    QTest::newRow("plus refused") << "Valor" << false << "+150" << none << signRefused;
    QTest::newRow("minus after currency refused") << "Valor" << false << "R$ -3" << none << signRefused;
    // The sign message applies only when the rest reads as a number; "-abc" is reported as not a
    // number.
    QTest::newRow("garbage with a sign is not a number") << "Valor" << false << "-abc" << none << notANumber;
    QTest::newRow("no sign where refused") << "Valor" << false << "150,5" << QVariant(150.5) << "";
}

void NumberEditTest::readsWhatIsTyped()
{
    QFETCH(QString, fieldName);
    QFETCH(bool, signAllowed);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    QFETCH(QString, problem);
    NumberEdit edit(fieldName);
    edit.setSignAllowed(signAllowed);
    type(&edit, typed);
    QCOMPARE(edit.check(), problem);
    // An invalid expected value means value() must be nullopt.
    QCOMPARE(edit.value().has_value(), value.isValid());
    if (value.isValid())
        QCOMPARE(*edit.value(), value.toDouble());
    // Blanks-only text counts as empty, matching the trimmed comparison.
    QCOMPARE(edit.isEmpty(), typed.trimmed().isEmpty());
}

// Decimal pads or rounds to the set places (1234.5 shows "1.234,50", 1234567.891 shows
// "1.234.567,89"). Kilometres drops trailing zeros and the comma when the reading is whole
// (72457.0 shows "72.457"), and shows zero and nullopt as an empty box.
void NumberEditTest::showsValues_data()
{
    QTest::addColumn<NumberEdit::Kind>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QVariant>("value"); // invalid: nullopt
    QTest::addColumn<QString>("text");
    using K = NumberEdit::Kind;
    QTest::newRow("money") << K::Decimal << 2 << QVariant(12500.0) << "12.500,00";
    QTest::newRow("cents") << K::Decimal << 2 << QVariant(1234.5) << "1.234,50";
    QTest::newRow("millions") << K::Decimal << 2 << QVariant(1234567.891) << "1.234.567,89";
    QTest::newRow("negative") << K::Decimal << 2 << QVariant(-150.5) << "-150,50";
    QTest::newRow("zero amount is shown") << K::Decimal << 2 << QVariant(0.0) << "0,00";
    QTest::newRow("missing amount") << K::Decimal << 2 << QVariant() << "";
    QTest::newRow("litres, three places") << K::Decimal << 3 << QVariant(1500.25) << "1.500,250";
    QTest::newRow("kilometres") << K::Kilometres << 2 << QVariant(72457.0) << "72.457";
    QTest::newRow("kilometres, fraction kept") << K::Kilometres << 2 << QVariant(72457.4) << "72.457,4";
    QTest::newRow("kilometres, two places") << K::Kilometres << 2 << QVariant(1450.25) << "1.450,25";
    QTest::newRow("kilometres, small") << K::Kilometres << 2 << QVariant(950.0) << "950";
    QTest::newRow("kilometres, zero means not read") << K::Kilometres << 2 << QVariant(0.0) << "";
    QTest::newRow("kilometres, missing") << K::Kilometres << 2 << QVariant() << "";
}

void NumberEditTest::showsValues()
{
    QFETCH(NumberEdit::Kind, kind);
    QFETCH(int, decimals);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    NumberEdit edit("Valor", kind);
    edit.setDecimals(decimals);
    // Garbage is set first so the test proves setValue replaces the text, including clearing it
    // for nullopt.
    edit.setText("lixo");
    edit.setValue(value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt);
    QCOMPARE(edit.text(), text);
    // Text produced by setValue must never be flagged.
    QVERIFY(edit.check().isEmpty());
    // What is shown reads back as the number shown.
    if (!text.isEmpty())
        QCOMPARE(edit.value(), data::parseNumber(text));
    else
        QVERIFY(!edit.value());
}

void NumberEditTest::readingShownReadsBackUnchanged_data()
{
    QTest::addColumn<double>("reading");
    QTest::newRow("whole") << 72457.0;
    QTest::newRow("one place") << 72457.4;
    QTest::newRow("two places") << 1450.25;
    // A third place is kept even though the kind is Kilometres, so the value read back equals the
    // value set.
    QTest::newRow("three places") << 98765.125;
    QTest::newRow("below one") << 0.5;
}

// Re-saving a reopened trip writes what the box reads: a rounded display would lose the fraction.
void NumberEditTest::readingShownReadsBackUnchanged()
{
    QFETCH(double, reading);
    NumberEdit edit("Km Saida", NumberEdit::Kind::Kilometres);
    edit.setValue(reading);
    QCOMPARE(edit.value(), std::optional<double>(reading));
}

// fix is typed after the mark appears to show it clears; an empty fix ends the row after the leave
// checks.
void NumberEditTest::markedWhenLeftUnreadable_data()
{
    QTest::addColumn<bool>("signAllowed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("fix");
    QTest::addColumn<int>("leaveKey");
    QTest::newRow("letters, Tab") << true << "12a" << notANumber << "125" << int(Qt::Key_Tab);
    QTest::newRow("letters, Enter") << true << "abc" << notANumber << "1,5" << int(Qt::Key_Return);
    QTest::newRow("refused sign") << false << "-5" << signRefused << "5" << int(Qt::Key_Tab);
    QTest::newRow("a number") << true << "1.500,00"
                              << ""
                              << "" << int(Qt::Key_Tab);
    QTest::newRow("left empty") << true << ""
                                << ""
                                << "" << int(Qt::Key_Return);
}

void NumberEditTest::markedWhenLeftUnreadable()
{
    QFETCH(bool, signAllowed);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, fix);
    QFETCH(int, leaveKey);
    // A second field gives Tab and Enter somewhere to move focus, and the window must be active
    // for focus and key events to land.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* valor = new NumberEdit("Valor");
    auto* next = new QLineEdit;
    layout->addWidget(valor);
    layout->addWidget(next);
    valor->setSignAllowed(signAllowed);
    QVERIFY(showActive(&window));

    valor->setFocus();
    type(valor, typed);
    // Typing alone never marks the box, whatever was typed.
    QVERIFY(!ui::hasInvalidMark(valor)); // not while typing
    // The key is stored as int in the table and cast back here; Enter is expected to move focus
    // just as Tab does.
    QTest::keyClick(valor, Qt::Key(leaveKey));
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(ui::hasInvalidMark(valor), !reason.isEmpty());
    QCOMPARE(valor->toolTip(), reason);
    // The mark is visible as a border in the style sheet; an unmarked box has none.
    QCOMPARE(valor->styleSheet().contains("border"), !reason.isEmpty());
    if (fix.isEmpty())
        return;

    // Typing a valid number clears the mark at once, without waiting for the box to be left.
    valor->setFocus();
    valor->selectAll();
    type(valor, fix);
    QVERIFY(!ui::hasInvalidMark(valor));
    QCOMPARE(valor->toolTip(), QString());
    QCOMPARE(valor->styleSheet(), QString());

    // Broken again while typing, it stays unmarked until left.
    type(valor, "x");
    QVERIFY(!ui::hasInvalidMark(valor));
    QTest::keyClick(valor, Qt::Key_Tab);
    QVERIFY(ui::hasInvalidMark(valor));
    // A value shown from code clears it too.
    valor->setValue(10);
    QVERIFY(!ui::hasInvalidMark(valor));
}

// setInvalidMark saves the tooltip and style sheet on the first mark only; a second mark replaces
// just the reason, and an empty reason restores what was saved.
void NumberEditTest::markKeepsWhatTheFieldHad()
{
    NumberEdit valor("Valor");
    valor.setToolTip("Valor do frete");
    valor.setStyleSheet("QLineEdit { color: navy; }");
    ui::setInvalidMark(&valor, "primeiro motivo");
    ui::setInvalidMark(&valor, notANumber); // marking twice keeps the first saved state
    QCOMPARE(valor.toolTip(), notANumber);
    QVERIFY(valor.styleSheet().contains("border"));
    ui::setInvalidMark(&valor, "");
    QCOMPARE(valor.toolTip(), QString("Valor do frete"));
    QCOMPARE(valor.styleSheet(), QString("QLineEdit { color: navy; }"));
    QVERIFY(!ui::hasInvalidMark(&valor));
}

// Expected lengths come from the schema; the last row checks that table and column names match
// regardless of case.
void NumberEditTest::textStopsAtColumnLength_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("length");
    QTest::newRow("trip route") << "viagem"
                                << "rota" << 100;
    QTest::newRow("trip remark") << "viagem"
                                 << "obs" << 100;
    QTest::newRow("advance remark") << "adiantamento"
                                    << "obs" << 200;
    QTest::newRow("state") << "filial"
                           << "uf" << 2;
    QTest::newRow("bank branch") << "conta"
                                 << "agencia" << 6;
    QTest::newRow("names are not case sensitive") << "VIAGEM"
                                                  << "Placa" << 10;
}

void NumberEditTest::textStopsAtColumnLength()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, length);
    QCOMPARE(schema::columnLength(table, column), length);

    QWidget parent;
    // The factory names the box and sets maxLength from the column.
    ui::UpperLineEdit* edit = ui::kit::edit(&parent, "edtTexto", table, column);
    QCOMPARE(edit->objectName(), QString("edtTexto"));
    QCOMPARE(edit->maxLength(), length);
    // Lives to the end of the test, so pastes below are counted as well.
    const SignCount signs;
    // Three keys too many: for "uf" (length 2), "aaaaa" leaves "AA" and fires the sign three
    // times; the box upper-cases what it keeps.
    type(edit, QString(length + 3, u'a'));
    QCOMPARE(edit->text(), QString(length, u'A'));
    QCOMPARE(signs.count, 3); // one for each key the full box refused

    // The limit is said where the mouse rests, after the box's own tooltip.
    const QString limit = QString("Máximo de %1 caracteres").arg(length);
    // Shown so mapToGlobal gives real coordinates and the tooltip can appear.
    parent.show();
    // A synthetic ToolTip help event; with no tooltip of its own the box shows only the limit.
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &hover);
    QCOMPARE(QToolTip::text(), limit);
    edit->setToolTip("Nome (Banco)");
    QCOMPARE(ui::limitedToolTip(edit), "Nome (Banco)\n" + limit);

    // Pasting more than the room left gives the sign; over a selection there is room.
    QApplication::clipboard()->setText("XY");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(signs.count, 4);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("XY"));
    QCOMPARE(signs.count, 4);

    // Upper case that grows ("ß" is "SS") is cut at the length too.
    edit->clear();
    // Upper-casing "ß" gives two letters, so length-1 "b"s plus "ß" would become length+1
    // characters; the result is expected to be cut to length.
    type(edit, QString(length - 1, u'b') + "ß");
    QCOMPARE(edit->text().size(), length);

    // A drop-down's box takes a column's length the same way.
    ui::UpperComboBox* combo = ui::kit::combo(&parent, "cbTexto");
    combo->setToolTip("Banco");
    ui::kit::setMaxLengthFor(combo->lineEdit(), table, column);
    QCOMPARE(combo->lineEdit()->maxLength(), length);
    QCOMPARE(ui::limitedToolTip(combo->lineEdit()), "Banco\n" + limit);
}

// Number and date columns are refused along with missing ones: a length is only defined for text
// columns.
void NumberEditTest::unknownColumnIsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("no such column") << "viagem"
                                    << "rotas";
    QTest::newRow("no such table") << "viagens"
                                   << "rota";
    QTest::newRow("a number column") << "viagem"
                                     << "vlfrete";
    QTest::newRow("a date column") << "adiantamento"
                                   << "dataacerto";
}

void NumberEditTest::unknownColumnIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    // Both the schema lookup and the factory must throw std::invalid_argument for the same pair.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, schema::columnLength(table, column));
    QWidget parent;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ui::kit::edit(&parent, "edtTexto", table, column));
}

void NumberEditTest::numberBoundsNeedANumberColumn()
{
    // numeric(10,4): 6 integer digits and 4 decimal places.
    QCOMPARE(schema::columnDigits("abastecimento", "valortotal").integer, 6);
    QCOMPARE(schema::columnDigits("abastecimento", "valortotal").decimals, 4);
    QWidget parent;
    // A text column, a date column, a missing column and a missing table: kit::number must throw
    // for each.
    for (const auto& [table, column] : { std::pair { "viagem", "rota" }, std::pair { "adiantamento", "dataacerto" },
             std::pair { "viagem", "rotas" }, std::pair { "viagens", "vlfrete" } })
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ui::kit::number(&parent, "edtValor", "Valor", table, column));
}

// The largest value follows from the column's digits: 6 integer digits and 4 places give
// 999.999,9999; numeric(10,2) leaves 8 integer digits, giving 99.999.999,99. Trailing zeros beyond
// the places are accepted ("12,500000" is 12.5), while a nonzero 31st place is refused rather than
// rounded to zero.
void NumberEditTest::boundedByItsColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<NumberEdit::Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    using K = NumberEdit::Kind;
    // Builds the too-large message from the largest value already formatted.
    const auto tooLarge
        = [](const QString& largest) { return QString("O campo Valor é grande demais (máximo %1) !").arg(largest); };
    // abastecimento.valortotal is numeric(10,4): PostgreSQL overflows above 999.999,9999.
    QTest::newRow("fueling total, millions")
        << "abastecimento"
        << "valortotal" << K::Decimal << "1.234.567,50" << tooLarge("999.999,9999");
    QTest::newRow("fueling total, negative millions")
        << "abastecimento"
        << "valortotal" << K::Decimal << "-1.234.567,50" << tooLarge("999.999,9999");
    QTest::newRow("fueling total, largest") << "abastecimento"
                                            << "valortotal" << K::Decimal << "999.999,9999"
                                            << "";
    QTest::newRow("fueling total, five places") << "abastecimento"
                                                << "valortotal" << K::Decimal << "12,34567"
                                                << "O campo Valor aceita no máximo 4 casas decimais !";
    QTest::newRow("fueling total, trailing zeros") << "abastecimento"
                                                   << "valortotal" << K::Decimal << "12,500000"
                                                   << "";
    // A numeric(10,2) column keeps 1.234.567,50 but not a third place.
    QTest::newRow("transaction, millions") << "transacoes"
                                           << "valor" << K::Decimal << "1.234.567,50"
                                           << "";
    QTest::newRow("transaction, nine digits") << "transacoes"
                                              << "valor" << K::Decimal << "123.456.789" << tooLarge("99.999.999,99");
    QTest::newRow("transaction, third place") << "transacoes"
                                              << "valor" << K::Decimal << "10,005"
                                              << "O campo Valor aceita no máximo 2 casas decimais !";
    QTest::newRow("transaction, 31 decimals") << "transacoes"
                                              << "valor" << K::Decimal << "0," + QString(30, u'0') + "1"
                                              << "O campo Valor aceita no máximo 2 casas decimais !";
    QTest::newRow("transaction, 300 digits")
        << "transacoes"
        << "valor" << K::Decimal << QString(300, u'9') << tooLarge("99.999.999,99");
    // Columns without a declared size: what a double holds exactly.
    QTest::newRow("freight, 300 digits") << "viagem"
                                         << "vlfrete" << K::Decimal << QString(300, u'9')
                                         << tooLarge("999.999.999.999.999");
    // 9.007.199.254.740.993 cents is 16 digits in all while its integer part has 14, so the
    // digit-count message is expected rather than too large.
    QTest::newRow("freight, 2^53+1 cents") << "viagem"
                                           << "vlfrete" << K::Decimal << "90.071.992.547.409,93"
                                           << "O campo Valor tem algarismos demais (no máximo 15 ao todo) !";
    // Sixteen integer digits exceed the 15-digit bound of an unsized column, so this is too large.
    QTest::newRow("reading, 16 digits") << "movimentaportaria"
                                        << "kmsaida" << K::Kilometres << "1234567890123456"
                                        << tooLarge("999.999.999.999.999");
    QTest::newRow("reading, fraction") << "movimentaportaria"
                                       << "kmsaida" << K::Kilometres << "72.457,4"
                                       << "";
    // Bounds never hide a parse error: "1,2,3" is still not a number.
    QTest::newRow("not a number stays so") << "abastecimento"
                                           << "valortotal" << K::Decimal << "1,2,3" << notANumber;
}

// A number the column cannot hold is refused at the box, naming the field, before
// the database refuses it (PostgreSQL) or rounds it (both engines).
void NumberEditTest::boundedByItsColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(NumberEdit::Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    QWidget parent;
    NumberEdit* edit = ui::kit::number(&parent, "edtValor", "Valor", table, column, kind);
    type(edit, typed);
    QCOMPARE(edit->check(), problem);
    // A sign is allowed here: a negative amount too large is too large, not negative.
    QCOMPARE(ui::kit::numberProblem(edit), problem);
    // Every row types something, so a value is present exactly when there is no problem.
    QCOMPARE(edit->value().has_value(), problem.isEmpty());
    if (problem.isEmpty())
        QCOMPARE(edit->value(), data::parseNumber(typed));
}

// A Whole box treats any fraction, with comma or point, as not a number, accepts thousands points
// ("1.500" is 1500), refuses signs and bounds at 15 digits.
void NumberEditTest::wholeNumberBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value"); // invalid: refused
    QTest::addColumn<QString>("problem");
    // ui::notANumber builds the same message check() returns for this field name.
    const QString one = ui::notANumber("Nº Documento");
    QTest::newRow("letters") << "12a" << QVariant() << one;
    QTest::newRow("a fraction") << "1,5" << QVariant() << one;
    QTest::newRow("a fraction with a point") << "1.5" << QVariant() << one;
    QTest::newRow("sign") << "-4711" << QVariant()
                          << "O campo Nº Documento não aceita sinal (+ ou -): informe só o número.";
    QTest::newRow("16 digits") << "9007199254740993" << QVariant()
                               << "O campo Nº Documento é grande demais (máximo 999.999.999.999.999) !";
    QTest::newRow("digits") << "4711" << QVariant(4711) << "";
    QTest::newRow("thousands") << "1.500" << QVariant(1500) << "";
    QTest::newRow("empty") << "" << QVariant() << "";
}

// Codes and document numbers: one kind of box instead of a parser per screen, one warning.
void NumberEditTest::wholeNumberBox()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    QFETCH(QString, problem);
    QWidget parent;
    NumberEdit* edit = ui::kit::whole(&parent, "edtDocumento", "Nº Documento", "abastecimento", "numdoc");
    QCOMPARE(edit->kind(), NumberEdit::Kind::Whole);
    type(edit, typed);
    QCOMPARE(edit->check(), problem);
    // wholeValue gives the integer; for refused or empty text it is nullopt.
    QCOMPARE(edit->wholeValue().has_value(), value.isValid());
    if (value.isValid())
        QCOMPARE(*edit->wholeValue(), value.toLongLong());
    // Shown back as typed, without thousands points or decimals.
    if (value.isValid()) {
        // A Whole box shows 1500 as "1500", with no thousands point and no decimals.
        edit->setValue(value.toDouble());
        QCOMPARE(edit->text(), value.toString());
    }
}

QTEST_MAIN(NumberEditTest)
#include "tst_numberedit.moc"
