/*
 * Drives the fueling entry screen through its widgets as a user would, then checks what it stores
 * in abastecimento and transacoes and what it tells the user. Each test builds a `Harness` on a
 * test database seeded with the fueling registry. It opens the screen by one of three openers:
 * without a trip, for a trip, or editing a stored fueling. It types with `type`, `typeInto`,
 * `choose` and `fill`, clicks the save button, and compares the recorded messages, the screen's
 * visibility, the caret position and whole stored rows through `differences`. Answers to questions
 * are queued beforehand with `answerNext`, and `Modality` is set non-blocking so showing the
 * screen never waits for the user. Most tests run once per engine in `test::engines()`.
 */
#include "FuelingControls.h"
#include "FuelingFixture.h"
#include "app/Screens.h"
#include "data/BrLocale.h"
#include "data/SqlValues.h"
#include "fueling/Abastecimento.h"
#include "fueling/FuelingStore.h"
#include "support/LookupQuestion.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/FieldMark.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <tuple>

using namespace tramonel;
using data::Engine;
using fueling::Tf_Abastecimento;
using ui::Messages;
using N = test::FuelingNames;

namespace {

// Told after a new fueling is saved; `alterado` is told after an edit is saved.
const QString cadastrado = "Abastecimento cadastrado com Sucesso !";
const QString alterado = "Abastecimento alterado com Sucesso !";

// Asked before a fueling is booked with an operation that credits the account.
QString creditQuestion(const QString& valor)
{
    // The value arrives already formatted, for example "1.234,56", and the operation name is
    // always the credit row's name.
    return QString("A operação '%1' é um crédito: o abastecimento vai somar R$ %2 à conta em vez de descontar. "
                   "Salvar assim?")
        .arg(N::credito, valor);
}

// A database, the fueling entry on it, and the trips it told it saved a fueling of.
struct Harness : test::FuelingControls {
    // Members are built in declaration order: `t` first, so `t.db()` already exists when `screens`
    // is built on it. The screen reference is then taken from `screens`.
    explicit Harness(Engine engine)
        : t(engine)
        , screens(t.db())
        , screen(*screens.f_Abastecimento())
    {
        // Points the inherited control accessors at this screen.
        screen_ = &screen;
        test::seedFuelingRegistry(t.db());
        ui::Modality::setNonBlocking(true);
        // A saved trip id of 0 means no trip and is not recorded, so fuelings saved without a trip
        // leave `refreshed` empty. The screen is the connection's context, so the connection ends
        // with the screen.
        QObject::connect(&screen, &Tf_Abastecimento::saved, &screen, [this](qint64, qint64 idviagem) {
            if (idviagem != 0)
                refreshed << QString::number(idviagem);
        });
    }
    // Closes the screen so it is not left shown once the test ends.
    ~Harness() { screen.close(); }

    const data::Database& db() { return t.db(); }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // Fueling 1 by default, the id the first save in every test gets.
    QVariantMap fueling(int idabs = 1)
    {
        return test::rowOf(db(), "SELECT * FROM abastecimento WHERE idabs = :id", { { ":id", idabs } });
    }
    // The bank-book row of fueling 1, or an empty map when none was booked.
    QVariantMap transaction() { return test::rowOf(db(), "SELECT * FROM transacoes WHERE idabs = 1"); }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    Tf_Abastecimento& screen;
    // Trip ids, as text, of the fuelings the screen reported saved.
    QStringList refreshed;
};

// As the fueling list's "Novo Abastecimento" opens the screen.
void openWithoutTrip(Harness& h)
{
    // The screen is prepared for a new fueling first, then shown modally.
    h.screen.openWithoutTrip();
    ui::Modality::showModal(&h.screen);
}

// As the trip screen opens it for a new fueling of its trip.
void openForTrip(Harness& h, qint64 idviagem = test::idViagem, qint64 codfilial = test::idFilial)
{
    // Passes the header the trip screen fills: trip id, branch code, branch name, plate and
    // vehicle name. The branch code need not match the branch name.
    h.screen.openForTrip({ idviagem, codfilial, N::filial, N::placa, N::veiculo });
    ui::Modality::showModeless(&h.screen);
}

// As a double click on the trip's fueling list opens a stored fueling.
void openStored(Harness& h, int idabs)
{
    // `openEdit` must report that fueling `idabs` was loaded, otherwise the check fails.
    QVERIFY(h.screen.openEdit(idabs));
    ui::Modality::showModal(&h.screen);
}

// Clearing and then sending real key clicks lets whatever the box does on typing take effect, such
// as its length limit or upper-casing, unlike `setText`.
void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Types through the box's own line edit, so the text need not be an entry of the list. This is how
// half-typed or unknown names are produced.
void typeInto(QComboBox* box, const QString& text)
{
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}

// Picks an entry of the list, as with the mouse; an empty text empties the box.
void choose(QComboBox* box, const QString& text)
{
    // An empty text clears what is typed instead of picking an entry.
    if (text.isEmpty()) {
        typeInto(box, QString());
        return;
    }
    // A name missing from the list fails the test and names the text that was sought.
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// Defaults in Brazilian form: "12.345,6" is 12345.6 km, "100,5" is 100.5 litres and "612,50" is
// 612.5. Branch and plate are not part of it, so callers without a trip set them themselves.
struct Typed {
    QString km = "12.345,6";
    QString qt = "100,5";
    QString valor = "612,50";
    QString doc = "4711";
    QString conta = N::conta;
    QString operacao = N::debito;
};

// The date is set directly, not typed. Every save from `fill` is therefore dated 5 March 2026.
void fill(const test::FuelingControls& s, const Typed& in)
{
    s.data()->setDate(QDate(2026, 3, 5));
    type(s.kmAbs(), in.km);
    choose(s.cbCombustivel(), N::combustivel);
    type(s.edtQt(), in.qt);
    type(s.edtValor(), in.valor);
    choose(s.cbFornecedor(), N::fornecedor);
    choose(s.cbFunc(), N::funcionario);
    type(s.edtDocumento(), in.doc);
    choose(s.cbConta(), in.conta);
    choose(s.cbOperacao(), in.operacao);
}

// A left click on the save button, the path the user takes.
void save(const test::FuelingControls& s)
{
    QTest::mouseClick(s.cxButton1(), Qt::LeftButton);
}

// Differences between a stored row and the expected values; numbers compare as numbers,
// an invalid QVariant stands for null.
QStringList differences(const QVariantMap& row, const QVariantMap& expected)
{
    // Only keys in `expected` are compared, so a test names just the columns it cares about.
    QStringList out;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant a = row.value(it.key());
        const QVariant& e = it.value();
        bool same = false;
        // A stored null and a stored 0 are told apart: null is expected only through an invalid
        // value. A numeric expectation never matches a null, so an expected 0 fails against null.
        if (!e.isValid())
            same = a.isNull();
        else if (e.typeId() == QMetaType::QDate)
            same = data::toDate(a) == e.toDate();
        else if (e.typeId() == QMetaType::QString)
            same = a.toString() == e.toString();
        else
            same = !a.isNull() && std::abs(data::toNumber(a) - e.toDouble()) < 1e-6;
        // Numbers are read through `data::toNumber` and match within 1e-6, so a stored "612.5000"
        // equals an expected 612.5. Each mismatch is reported as key, stored value and expected
        // value.
        if (!same)
            out << QString("%1: %2, expected %3").arg(it.key(), a.toString(), e.toString());
    }
    return out;
}

// Variadic so that a braced list containing commas passes as one argument. The `do`/`while
// (false)` wrapper makes the macro a single statement after an `if`.
#define COMPARE_ROW(row, ...)                                                                                          \
    do {                                                                                                               \
        const QStringList diff = differences(row, __VA_ARGS__);                                                        \
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join("; ")));                                                         \
    } while (false)

// An invalid value, which `differences` reads as "this column must be null".
QVariant null()
{
    return {};
}

// The field has the caret (an editable drop-down or a date box through its typing box).
bool hasCaret(const QWidget* screen, const QWidget* field)
{
    // The focus may sit on the field itself, on a child such as a combo box's line edit, or on a
    // widget whose focus proxy is the field.
    const QWidget* f = screen->focusWidget();
    return f && (f == field || field->isAncestorOf(f) || f->focusProxy() == field);
}

// The three ways the screen is opened: for a new fueling without a trip, for a new fueling of a
// trip, or to edit a stored one.
enum class Opener { WithoutTrip, OfTrip, Edit };

// Opens the entry as its openers do; for an edit, a fueling of the trip is stored first.
void open(Harness& h, Opener opener)
{
    // The edit case starts from fueling 1 saved with the `Typed` defaults, which gives one fueling
    // and one transaction of 612.5. Its messages are cleared, so only later messages are checked.
    if (opener == Opener::Edit) {
        openForTrip(h);
        fill(h, {});
        save(h);
        h.messages.clear();
        openStored(h, 1);
    } else if (opener == Opener::OfTrip) {
        openForTrip(h);
    } else {
        openWithoutTrip(h);
    }
}

} // namespace

class TestAbastecimento : public QObject {
    Q_OBJECT
private slots:
    // Mode 0 opens without a trip and mode 1 for a trip. `books` says whether a bank-book row is
    // expected, and `signedValor` is its value: negative for the debit, positive for the credit.
    // Rows with no account or no operation book nothing. "150.5" shows that a single dot is read
    // as the decimal point.
    void savesNewFueling_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("valorTyped");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("books");
        QTest::addColumn<double>("signedValor");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // `newRow` returns a reference; the lambda hands back its address so each row can
            // continue with `*row(...) << ...`.
            const auto row
                = [&](const char* name, int mode) { return &(QTest::newRow(qPrintable(en + name)) << int(e) << mode); };
            *row("without trip, debit", 0) << N::conta << N::debito << "1.234,56" << 1234.56 << true << -1234.56;
            *row("without trip, credit", 0) << N::conta << N::credito << "150.5" << 150.5 << true << 150.5;
            *row("without trip, no account", 0) << "" << N::debito << "150,5" << 150.5 << false << 0.0;
            *row("without trip, no operation", 0) << N::conta << ""
                                                  << "150,5" << 150.5 << false << 0.0;
            *row("of a trip, debit", 1) << N::conta << N::debito << "612,50" << 612.5 << true << -612.5;
            *row("of a trip, no account", 1) << ""
                                             << ""
                                             << "612" << 612.0 << false << 0.0;
        }
    }
    // Checks one new save end to end: messages, the screen closing, the trip reported saved, the
    // whole stored fueling and, when booked, its bank-book row.
    void savesNewFueling()
    {
        QFETCH(int, engine);
        QFETCH(int, mode);
        QFETCH(QString, conta);
        QFETCH(QString, operacao);
        QFETCH(QString, valorTyped);
        QFETCH(double, valor);
        QFETCH(bool, books);
        QFETCH(double, signedValor);
        Harness h { Engine(engine) };
        // Without a trip the user picks the branch and types the plate. With a trip the header
        // comes from the opener.
        if (mode == 0) {
            openWithoutTrip(h);
            choose(h.cbFilial(), N::filial);
            type(h.edtPlaca(), N::placa);
        } else {
            // The trip's branch code is stored, whatever branch name the entry shows.
            openForTrip(h, 41, test::idOutraFilial);
            // Only the trip rows tick the paid box, so only they expect `pagoadiantamento` to be
            // "S".
            h.ckPago()->setChecked(true);
        }
        Typed in;
        in.valor = valorTyped;
        in.conta = conta;
        in.operacao = operacao;
        fill(h, in);
        // The credit question is expected only when something is booked, which needs both an
        // account and an operation.
        const bool credit = books && operacao == N::credito;
        if (credit)
            h.messages.answerNext(ui::Answer::Yes);
        save(h);

        // The question shows the value formatted by `data::formatNumber`. For example, 150.5 is
        // expected in the same form the screen produces.
        const QStringList told = credit ? QStringList { creditQuestion(data::formatNumber(valor)), cadastrado }
                                        : QStringList { cadastrado };
        QCOMPARE(h.messages.texts(), told);
        // A successful save closes the screen and empties the value box.
        QVERIFY(!h.screen.isVisible());
        QVERIFY(h.edtValor()->text().isEmpty());
        QCOMPARE(h.refreshed, mode == 1 ? QStringList { "41" } : QStringList {});
        const QVariant trip = mode == 1 ? QVariant(41) : null();
        // The trip row stores branch code 1, which was passed to `openForTrip`, although the
        // header shows the name of branch 2. The transaction below is expected with branch 2 in
        // both modes.
        COMPARE_ROW(h.fueling(),
            { { "idabs", 1 }, { "idviagem", trip }, { "codfilial", mode == 1 ? test::idOutraFilial : test::idFilial },
                { "codveiculo", test::idVeiculo }, { "data", QDate(2026, 3, 5) }, { "hodometro", 12345.6 },
                { "combustivel", test::idCombustivel }, { "qtde", 100.5 }, { "codfornec", test::idFornecedor },
                { "codfunc", test::idFuncionario }, { "numdoc", 4711 }, { "pagoadiantamento", mode == 1 ? "S" : "N" },
                { "valortotal", valor }, { "idconta", conta.isEmpty() ? 0 : test::idConta },
                { "idoperacao",
                    operacao.isEmpty() ? 0 : (operacao == N::debito ? test::idDebito : test::idCredito) } });
        QCOMPARE(h.count("transacoes"), books ? 1 : 0);
        if (!books)
            return;
        // The supplier is the counterpart with `tipodestinatario` 1, the description is
        // "ABASTECIMENTO", and the trip column follows the fueling's.
        QCOMPARE(
            differences(h.transaction(),
                { { "idtransacoes", 1 }, { "filial", test::idFilial }, { "banco", test::idBanco },
                    { "conta", test::idConta }, { "iddestinatario", test::idFornecedor }, { "tipodestinatario", 1 },
                    { "valor", signedValor }, { "data", QDate(2026, 3, 5) }, { "descricao", "ABASTECIMENTO" },
                    { "tipooperacao", operacao == N::debito ? test::idDebito : test::idCredito }, { "idabs", 1 },
                    { "idviagem", trip } }),
            QStringList {});
    }

    // Nothing but the supplier and the value: every empty number is 0, unknown codes 0.
    void emptyFieldsAreStoredAsZero_data() { test::addEngineRows(); }
    // Branch, trip and date are expected null, while the numeric and code columns are expected 0.
    // `differences` tells the two apart.
    void emptyFieldsAreStoredAsZero()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        openWithoutTrip(h);
        choose(h.cbFornecedor(), N::fornecedor);
        type(h.edtValor(), "10");
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        COMPARE_ROW(h.fueling(),
            { { "idviagem", null() }, { "codfilial", null() }, { "codveiculo", 0 }, { "data", null() },
                { "hodometro", 0 }, { "combustivel", 0 }, { "qtde", 0 }, { "codfunc", 0 }, { "numdoc", 0 },
                { "idconta", 0 }, { "idoperacao", 0 }, { "valortotal", 10 } });
        QCOMPARE(h.count("transacoes"), 0);
    }

    // The first save is always a debit of 612,50 on the trip. The edit then changes date, value,
    // quantity and paid box, and sets account and operation as each row gives them.
    void updateKeepsTransactionInStep_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("bookedBefore");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QVariantMap>("fuelingAfter");
        QTest::addColumn<QVariantMap>("transactionAfter"); // empty: none
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // Bank-book columns every booked row expects after the edit.
            const QVariantMap booked { { "idtransacoes", 1 }, { "idabs", 1 }, { "idviagem", test::idViagem },
                { "filial", test::idFilial }, { "iddestinatario", test::idFornecedor }, { "tipodestinatario", 1 },
                { "data", QDate(2026, 4, 1) }, { "descricao", "ABASTECIMENTO" } };
            // `m` is taken by value, so merging into it never changes `booked` for later rows.
            const auto with = [](QVariantMap m, const QVariantMap& more) {
                m.insert(more);
                return m;
            };
            // Debit to credit flips the value to +200.
            QTest::newRow(qPrintable(en + "operation changed"))
                << int(e) << true << N::conta << N::credito
                << QVariantMap { { "idconta", test::idConta }, { "idoperacao", test::idCredito } }
                << with(booked,
                       { { "valor", 200.0 }, { "tipooperacao", test::idCredito }, { "conta", test::idConta },
                           { "banco", test::idBanco } });
            QTest::newRow(qPrintable(en + "account and operation added"))
                << int(e) << false << N::conta << N::debito
                << QVariantMap { { "idconta", test::idConta }, { "idoperacao", test::idDebito } }
                << with(booked,
                       { { "valor", -200.0 }, { "tipooperacao", test::idDebito }, { "conta", test::idConta },
                           { "banco", test::idBanco } });
            // With no operation the booked row is removed.
            QTest::newRow(qPrintable(en + "operation removed"))
                << int(e) << true << N::conta << "" << QVariantMap { { "idconta", test::idConta }, { "idoperacao", 0 } }
                << QVariantMap {};
            // An unknown account still books, with bank and account null.
            QTest::newRow(qPrintable(en + "unknown account"))
                << int(e) << true << "AG:9999 CONTA:0" << N::debito
                << QVariantMap { { "idconta", 0 }, { "idoperacao", test::idDebito } }
                << with(booked,
                       { { "valor", -200.0 }, { "tipooperacao", test::idDebito }, { "conta", null() },
                           { "banco", null() } });
            // An unknown operation stores operation 0 in the fueling, and the expected row has a
            // null operation type and a positive 200.
            QTest::newRow(qPrintable(en + "unknown operation"))
                << int(e) << true << N::conta << "OPERACAO INEXISTENTE"
                << QVariantMap { { "idconta", test::idConta }, { "idoperacao", 0 } }
                << with(booked,
                       { { "valor", 200.0 }, { "tipooperacao", null() }, { "conta", test::idConta },
                           { "banco", test::idBanco } });
        }
    }
    void updateKeepsTransactionInStep()
    {
        QFETCH(int, engine);
        QFETCH(bool, bookedBefore);
        QFETCH(QString, conta);
        QFETCH(QString, operacao);
        QFETCH(QVariantMap, fuelingAfter);
        QFETCH(QVariantMap, transactionAfter);
        Harness h { Engine(engine) };
        openForTrip(h);
        Typed first;
        // Without account and operation the first save books nothing, which the count below
        // confirms.
        if (!bookedBefore)
            first.conta = first.operacao = QString();
        fill(h, first);
        save(h);
        QCOMPARE(h.count("transacoes"), bookedBefore ? 1 : 0);
        h.messages.clear();
        h.refreshed.clear();

        openStored(h, 1);
        QCOMPARE(h.cbConta()->currentText(), bookedBefore ? N::conta : QString());
        h.data()->setDate(QDate(2026, 4, 1));
        type(h.edtValor(), "200,00");
        type(h.edtQt(), "80");
        h.ckPago()->setChecked(false);
        // Empty or listed names are picked from the list. Others are typed, which makes the screen
        // ask about them.
        if (conta.isEmpty() || h.cbConta()->findText(conta) >= 0)
            choose(h.cbConta(), conta);
        else
            typeInto(h.cbConta(), conta);
        if (operacao.isEmpty() || h.cbOperacao()->findText(operacao) >= 0)
            choose(h.cbOperacao(), operacao);
        else
            typeInto(h.cbOperacao(), operacao);
        // Credit is asked only with an account, as in the new-fueling test.
        const bool credit = !conta.isEmpty() && operacao == N::credito;
        if (credit)
            h.messages.answerNext(ui::Answer::Yes);
        save(h);
        // An unknown account or operation is asked about first (the recorder answers Sim).
        QStringList told;
        // The expected messages in order: a lookup question for each typed name missing from its
        // list (account before operation), then the credit question, then "alterado".
        for (const auto& [typed, box, field] :
            { std::tuple<QString, QComboBox*, QString> { conta, h.cbConta(), "Conta" },
                { operacao, h.cbOperacao(), "Operação" } }) {
            if (!typed.isEmpty() && box->findText(typed) < 0)
                told << test::lookupQuestion(typed, field);
        }
        if (credit)
            told << creditQuestion("200,00");
        told << alterado;
        QCOMPARE(h.messages.texts(), told);
        QCOMPARE(h.refreshed, QStringList { QString::number(test::idViagem) });
        QVERIFY(!h.screen.isVisible());
        // The columns every edit sets are merged into the row-specific expectations.
        fuelingAfter.insert({ { "idviagem", test::idViagem }, { "codfilial", test::idFilial }, { "valortotal", 200 },
            { "qtde", 80 }, { "data", QDate(2026, 4, 1) }, { "pagoadiantamento", "N" } });
        COMPARE_ROW(h.fueling(), fuelingAfter);
        QCOMPARE(h.count("transacoes"), transactionAfter.isEmpty() ? 0 : 1);
        if (!transactionAfter.isEmpty())
            COMPARE_ROW(h.transaction(), transactionAfter);
    }

    // A credit operation would add the fueling to the account: the user is asked first,
    // Não by default; Não saves nothing and puts the caret in the operation.
    void creditOperationAsksFirst_data() { test::addEngineRows(); }
    // After "Não" nothing is written and the screen stays open. Switching to the debit then saves
    // -1234.56.
    void creditOperationAsksFirst()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        openWithoutTrip(h);
        choose(h.cbFilial(), N::filial);
        Typed in;
        in.valor = "1.234,56";
        in.operacao = N::credito;
        fill(h, in);
        h.messages.answerNext(ui::Answer::No);
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { creditQuestion("1.234,56") });
        // The question is offered with "Não" as the default button.
        QCOMPARE(h.messages.records().first().buttons, ui::Buttons::YesNoDefaultNo);
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.count("transacoes"), 0);
        QVERIFY(h.screen.isVisible());
        QVERIFY(hasCaret(&h.screen, h.cbOperacao()));
        // A debit asks nothing.
        h.messages.clear();
        choose(h.cbOperacao(), N::debito);
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        QCOMPARE(h.transaction().value("valor").toDouble(), -1234.56);
    }

    // A supplier left half-typed is stored as none only when the user says so.
    void halfTypedSupplierIsAskedAbout_data() { test::addEngineRows(); }
    // "AUTO POSTO" is only the start of the supplier's name, so `findText` does not find it and
    // the screen asks about it.
    void halfTypedSupplierIsAskedAbout()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        openWithoutTrip(h);
        fill(h, Typed {});
        typeInto(h.cbFornecedor(), "AUTO POSTO");
        const QString question = test::lookupQuestion("AUTO POSTO", "Fornecedor");
        // "Não" saves nothing and puts the caret back in the supplier box.
        h.messages.answerNext(ui::Answer::No);
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { question });
        QCOMPARE(h.messages.records().first().buttons, ui::Buttons::YesNoDefaultNo);
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.count("transacoes"), 0);
        QVERIFY(hasCaret(&h.screen, h.cbFornecedor()));

        h.messages.clear();
        // Saving again asks again; "Sim" stores supplier 0 and keeps the employee that was picked.
        h.messages.answerNext(ui::Answer::Yes);
        save(h);
        QCOMPARE(h.messages.texts(), (QStringList { question, cadastrado }));
        COMPARE_ROW(h.fueling(), { { "codfornec", 0 }, { "codfunc", test::idFuncionario } });
    }

    // A name typed in lower case is its row; nothing is asked.
    void lowerCaseNameIsItsRow_data() { test::addEngineRows(); }
    // `typeInto` bypasses the list, so the fuel is matched from the typed lower-case text alone.
    void lowerCaseNameIsItsRow()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        openWithoutTrip(h);
        fill(h, Typed {});
        typeInto(h.cbCombustivel(), N::combustivel.toLower());
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        COMPARE_ROW(h.fueling(), { { "combustivel", test::idCombustivel }, { "codfornec", test::idFornecedor } });
    }

    // The trip screen fills and locks the header; a missing supplier must not cost the user
    // what was typed or the header.
    void emptySupplierKeepsEverything_data() { test::addEngineRows(); }
    // Only one message is shown, captioned "Atenção" without "!". The locked header and everything
    // typed are still there, and no trip is reported saved.
    void emptySupplierKeepsEverything()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        openForTrip(h);
        Typed in;
        fill(h, in);
        choose(h.cbFornecedor(), QString());
        save(h);

        QCOMPARE(h.messages.records().size(), 1);
        const ui::MessageRecord m = h.messages.records().first();
        QCOMPARE(m.caption, QString("Atenção"));
        QCOMPARE(m.text, QString("Fornecedo Obrigatorio !"));
        QCOMPARE(int(m.icon), int(ui::Icon::Critical));
        QVERIFY(h.screen.isVisible());
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.cbFilial()->currentText(), N::filial);
        QCOMPARE(h.edtPlaca()->text(), N::placa);
        QCOMPARE(h.edtVeiculo()->text(), N::veiculo);
        QVERIFY(!h.cbFilial()->isEnabled());
        QVERIFY(!h.edtPlaca()->isEnabled());
        QCOMPARE(h.edtValor()->text(), in.valor);
        QCOMPARE(h.cbConta()->currentText(), N::conta);
        QVERIFY(h.refreshed.isEmpty());
    }

    // `field` is the label the refusal must name. The texts include a letter in a number, two
    // decimal commas, a fraction as the document number, and a negative value.
    void rejectsTextThatIsNoNumber_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            QTest::newRow(qPrintable(en + "km")) << int(e) << "Hodômetro"
                                                 << "12a";
            QTest::newRow(qPrintable(en + "quantity")) << int(e) << "Quantidade"
                                                       << "1,2,3";
            QTest::newRow(qPrintable(en + "value")) << int(e) << "Valor Total"
                                                    << "R$ DEZ";
            QTest::newRow(qPrintable(en + "document")) << int(e) << "Nº Documento"
                                                       << "12,5";
            // The operation gives the amount its sign; a typed one would turn a debit into a credit.
            QTest::newRow(qPrintable(en + "negative value")) << int(e) << "Valor Total"
                                                             << "-150,5";
        }
    }
    void rejectsTextThatIsNoNumber()
    {
        QFETCH(int, engine);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Harness h { Engine(engine) };
        openWithoutTrip(h);
        fill(h, {});
        // Picks the box by label. The cast gives the `?:` chain the common type `QLineEdit*`.
        QLineEdit* box = field == "Hodômetro" ? h.kmAbs()
            : field == "Quantidade"           ? h.edtQt()
            : field == "Valor Total"          ? static_cast<QLineEdit*>(h.edtValor())
                                              : h.edtDocumento();
        // The bad text goes in after `fill`, so it replaces that box's valid default.
        type(box, text);
        save(h);

        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        QVERIFY2(h.messages.records().first().text.contains(field), qPrintable(h.messages.records().first().text));
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.count("transacoes"), 0);
        QVERIFY(h.screen.isVisible());
        // The refused text stays in the box for the user to correct.
        QCOMPARE(box->text(), text);
    }

    // abastecimento.valortotal is numeric(10,4): PostgreSQL refused 1.234.567,50 with
    // "numeric field overflow" after everything was typed, SQLite stored it. The box
    // refuses it on every path, naming the field; a total that fits is saved.
    void totalTooLargeForItsColumn_data()
    {
        // Each row runs the same too-large total through one opener.
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("opener");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            QTest::newRow(qPrintable(en + "without trip")) << int(e) << int(Opener::WithoutTrip);
            QTest::newRow(qPrintable(en + "of a trip")) << int(e) << int(Opener::OfTrip);
            QTest::newRow(qPrintable(en + "edit")) << int(e) << int(Opener::Edit);
        }
    }
    void totalTooLargeForItsColumn()
    {
        QFETCH(int, engine);
        QFETCH(int, opener);
        Harness h { Engine(engine) };
        open(h, Opener(opener));
        // Without a trip the header is filled by hand, so the save reaches the value check.
        if (Opener(opener) == Opener::WithoutTrip) {
            choose(h.cbFilial(), N::filial);
            type(h.edtPlaca(), N::placa);
        }
        Typed in;
        in.valor = "1.234.567,50";
        fill(h, in);
        // The caret is moved elsewhere first, so the test shows that the refusal moves it into the
        // value box.
        h.cbFilial()->setFocus();
        save(h);

        QCOMPARE(h.messages.texts(), QStringList { "O campo Valor Total é grande demais (máximo 999.999,9999) !" });
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        QVERIFY(hasCaret(&h.screen, h.edtValor()));
        QVERIFY(h.screen.isVisible());
        QCOMPARE(h.edtValor()->text(), in.valor);
        // The refusal leaves no transaction open.
        QVERIFY(!h.db().inTransaction());
        const bool edit = Opener(opener) == Opener::Edit;
        // An edit keeps its earlier 612.5 rows untouched.
        QCOMPARE(h.count("abastecimento"), edit ? 1 : 0);
        QCOMPARE(h.count("transacoes"), edit ? 1 : 0);
        if (edit) {
            QCOMPARE(data::toNumber(h.fueling()["valortotal"]), 612.5);
            QCOMPARE(data::toNumber(h.transaction()["valor"]), -612.5);
        }

        h.messages.clear();
        // 999.999,99 fits under the largest value the message names, so the same screen then saves
        // it.
        type(h.edtValor(), "999.999,99");
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { edit ? alterado : cadastrado });
        QCOMPARE(data::toNumber(h.fueling()["valortotal"]), 999999.99);
        QCOMPARE(data::toNumber(h.transaction()["valor"]), -999999.99);
    }

    // A statement failing after the fueling was written leaves nothing of the save behind.
    void failureMidwayLeavesNothing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        for (Engine e : test::engines()) {
            QTest::newRow(qPrintable(test::engineName(e) + " new")) << int(e) << false;
            QTest::newRow(qPrintable(test::engineName(e) + " edit")) << int(e) << true;
        }
    }
    // The value is changed to 999,99 and the bank-book table is then made unreachable, so the
    // fueling write succeeds and the booking fails.
    void failureMidwayLeavesNothing()
    {
        QFETCH(int, engine);
        QFETCH(bool, edit);
        Harness h { Engine(engine) };
        if (edit) {
            openForTrip(h);
            fill(h, {});
            save(h);
            h.messages.clear();
            h.refreshed.clear();
            openStored(h, 1);
        } else {
            openWithoutTrip(h);
            fill(h, {});
        }
        type(h.edtValor(), "999,99");
        // The bank book cannot be written: its table is out of reach.
        h.db().exec("ALTER TABLE transacoes RENAME TO transacoes_fora");
        save(h);

        // A single message captioned "Erro" is shown instead of a success message.
        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Erro"));
        QVERIFY(!h.messages.texts().contains(cadastrado));
        QVERIFY(!h.messages.texts().contains(alterado));
        QVERIFY(h.screen.isVisible());
        QCOMPARE(h.edtValor()->text(), QString("999,99"));
        QVERIFY(h.refreshed.isEmpty());
        // No transaction is left open. An edit keeps its previous 612.5, and a new save stores no
        // fueling.
        QVERIFY(!h.db().inTransaction());
        if (edit)
            QCOMPARE(data::toNumber(h.fueling()["valortotal"]), 612.5);
        else
            QCOMPARE(h.count("abastecimento"), 0);
    }

    // The opener fails to reload its list after the save: the entry is already the edit
    // of what it saved, so another "Salvar" rewrites that fueling instead of adding one.
    void savedFuelingIsNeverSavedTwice_data() { test::addEngineRows(); }
    // Qt calls slots in connection order, so the harness slot records the trip before this slot
    // throws. The screen reports the thrown text after "cadastrado".
    void savedFuelingIsNeverSavedTwice()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        QObject::connect(&h.screen, &Tf_Abastecimento::saved, &h.screen,
            [](qint64, qint64) { throw data::DbError("A lista de abastecimentos não pôde ser lida."); });
        openForTrip(h);
        fill(h, {});
        save(h);
        QCOMPARE(
            h.messages.texts(), QStringList({ cadastrado, QString("A lista de abastecimentos não pôde ser lida.") }));
        QCOMPARE(h.count("abastecimento"), 1);
        // These check the screen's state after the failed reload. It then saves the next time as
        // an edit of fueling 1.
        QCOMPARE(h.screen.codoperacao(), 2);
        QCOMPARE(h.screen.numabastecimento(), QString("1"));

        // The save closed the screen, so it is shown again before typing the new value 700.
        ui::Modality::showModeless(&h.screen);
        fill(h, {});
        type(h.edtValor(), "700");
        save(h);
        QCOMPARE(h.count("abastecimento"), 1);
        QCOMPARE(h.count("transacoes"), 1);
        QCOMPARE(data::toNumber(h.fueling()["valortotal"]), 700.0);
    }

    // Stored numbers show in Brazilian form with every stored digit, and saving them
    // unchanged writes the same values back.
    void editShowsStoredNumbers_data()
    {
        // `typed`, `shown` and `stored` list km, quantity and value in that order. For example,
        // "152340" km shows as "152.340", "320,5" litres as "320,50", and "1987,1" as "1.987,10".
        // Empty boxes store 0 and reopen empty.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("typed"); // km, quantity, value
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<double>>("stored");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            QTest::newRow(qPrintable(en + "whole km, two decimals"))
                << int(e) << QStringList { "152340", "320,5", "1987,1" }
                << QStringList { "152.340", "320,50", "1.987,10" } << QList<double> { 152340, 320.5, 1987.1 };
            QTest::newRow(qPrintable(en + "decimals the columns keep"))
                << int(e) << QStringList { "12.345,6", "45,678", "10,1234" }
                << QStringList { "12.345,6", "45,678", "10,1234" } << QList<double> { 12345.6, 45.678, 10.1234 };
            QTest::newRow(qPrintable(en + "thousands"))
                << int(e) << QStringList { "1.500", "1.000,25", "12.500" }
                << QStringList { "1.500", "1.000,25", "12.500,00" } << QList<double> { 1500, 1000.25, 12500 };
            QTest::newRow(qPrintable(en + "empty stays empty"))
                << int(e) << QStringList { "", "", "" } << QStringList { "", "", "" } << QList<double> { 0, 0, 0 };
        }
    }
    void editShowsStoredNumbers()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(QList<double>, stored);
        Harness h { Engine(engine) };
        openForTrip(h);
        // Aggregate initialisation sets km, quantity and value; document, account and operation
        // keep their defaults.
        fill(h, { typed[0], typed[1], typed[2] });
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { cadastrado });

        openStored(h, 1);
        QCOMPARE(QStringList({ h.kmAbs()->text(), h.edtQt()->text(), h.edtValor()->text() }), shown);
        save(h);
        // Messages are not cleared between the saves, so both messages are expected in order.
        QCOMPARE(h.messages.texts(), QStringList({ cadastrado, alterado }));
        COMPARE_ROW(h.fueling(), { { "hodometro", stored[0] }, { "qtde", stored[1] }, { "valortotal", stored[2] } });
    }

    // A signed value is refused naming the box, which gets the caret; nothing is written.
    void signedValueIsRefused_data()
    {
        // Signs with leading blanks, a plus sign, and a sign after the currency symbol are all
        // expected to be refused.
        QTest::addColumn<QString>("valor");
        QTest::newRow("minus") << "-150,5";
        QTest::newRow("minus after blanks") << " -150,5";
        QTest::newRow("plus") << "+150";
        QTest::newRow("money sign and minus") << "R$ -10,00";
    }
    void signedValueIsRefused()
    {
        QFETCH(QString, valor);
        Harness h { Engine::Sqlite };
        openWithoutTrip(h);
        fill(h, {});
        type(h.edtValor(), valor);
        h.cbFilial()->setFocus(); // the caret is elsewhere when "Salvar" is clicked
        save(h);

        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        // The message is exactly what the value box's own `check` returns.
        QCOMPARE(h.messages.texts().first(), h.edtValor()->check());
        QVERIFY(h.messages.texts().first().startsWith("O campo Valor Total "));
        QVERIFY(hasCaret(&h.screen, h.edtValor()));
        // The box keeps the refused text, upper-cased.
        QCOMPARE(h.edtValor()->text(), valor.toUpper());
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.count("transacoes"), 0);
    }

    // An impossible date is marked when left, and refused on saving instead of being
    // stored as no date.
    void impossibleDateIsMarkedAndRefused()
    {
        // The date is typed key by key, so the box's own checks run; `setDate` would bypass them.
        Harness h { Engine::Sqlite };
        openWithoutTrip(h);
        fill(h, {});
        QLineEdit* typing = h.data()->lineEdit();
        typing->setFocus();
        typing->selectAll();
        QTest::keyClick(typing, Qt::Key_Delete);
        // Home puts the digits at the start, so "31022026" shows as "31/02/2026".
        QTest::keyClick(typing, Qt::Key_Home);
        QTest::keyClicks(typing, "31022026");
        // No mark appears while typing; it appears only once the box is left.
        QVERIFY(!ui::hasInvalidMark(h.data()));
        QTest::keyClick(typing, Qt::Key_Return); // leaves the box
        QVERIFY(ui::hasInvalidMark(h.data()));
        save(h);

        QCOMPARE(h.messages.texts(), QStringList { "O campo Data não contém uma data válida." });
        QVERIFY(hasCaret(&h.screen, h.data()));
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.data()->text(), QString("31/02/2026"));
    }

    // The supplier warning puts the caret in the supplier box.
    void missingSupplierGetsTheCaret()
    {
        // The caret starts in the value box, so the move to the supplier box is observed.
        Harness h { Engine::Sqlite };
        openWithoutTrip(h);
        fill(h, {});
        choose(h.cbFornecedor(), QString());
        h.edtValor()->setFocus();
        save(h);
        QCOMPARE(h.messages.texts(), QStringList { "Fornecedo Obrigatorio !" });
        QVERIFY(hasCaret(&h.screen, h.cbFornecedor()));
    }

    // Untouched screens close without asking. Changed ones ask, and close only on "Sim".
    void escAsksOnlyWhenSomethingChanged_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        const auto row = [](const char* name, Opener o, bool change, ui::Answer a, bool closes) {
            QTest::newRow(name) << int(o) << change << int(a) << closes;
        };
        row("without trip, untouched", Opener::WithoutTrip, false, ui::Answer::No, true);
        row("of a trip, untouched", Opener::OfTrip, false, ui::Answer::No, true);
        row("edit, untouched", Opener::Edit, false, ui::Answer::No, true);
        row("without trip, changed, Não", Opener::WithoutTrip, true, ui::Answer::No, false);
        row("of a trip, changed, Não", Opener::OfTrip, true, ui::Answer::No, false);
        row("edit, changed, Não", Opener::Edit, true, ui::Answer::No, false);
        row("edit, changed, Sim", Opener::Edit, true, ui::Answer::Yes, true);
    }
    // An edit starts with one stored fueling, so its count stays 1 whether the screen closes or
    // not.
    void escAsksOnlyWhenSomethingChanged()
    {
        QFETCH(int, opener);
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Harness h { Engine::Sqlite };
        open(h, Opener(opener));
        QVERIFY(h.screen.isVisible());
        if (change)
            type(h.edtValor(), "77,70");
        h.messages.answerNext(ui::Answer(answer));
        // Escape is sent to the value box while the caret is there.
        QTest::keyClick(h.edtValor(), Qt::Key_Escape);

        QCOMPARE(h.messages.texts(), change ? QStringList { ui::UnsavedChanges::question() } : QStringList {});
        QCOMPARE(h.screen.isVisible(), !closes);
        // When the screen stays open, what was typed is kept.
        if (!closes)
            QCOMPARE(h.edtValor()->text(), QString("77,70"));
        QCOMPARE(h.count("abastecimento"), opener == int(Opener::Edit) ? 1 : 0);
    }

    // After each opener the caret is in the first field the user can type into, wherever
    // it was before.
    void openersPutTheCaretInTheFirstField_data()
    {
        // Without a trip the branch comes first; the trip and edit openers fill the header, so the
        // date comes first.
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("field");
        QTest::newRow("without trip") << int(Opener::WithoutTrip) << "cbFilial";
        QTest::newRow("of a trip") << int(Opener::OfTrip) << "data";
        QTest::newRow("edit") << int(Opener::Edit) << "data";
    }
    // The screen is opened once and closed with the caret in the operation box, so each opener
    // must move the caret from there.
    void openersPutTheCaretInTheFirstField()
    {
        QFETCH(int, opener);
        QFETCH(QString, field);
        Harness h { Engine::Sqlite };
        openWithoutTrip(h);
        h.cbOperacao()->setFocus();
        h.screen.close();
        open(h, Opener(opener));
        QVERIFY(h.screen.isVisible());
        QWidget* first = h.screen.findChild<QWidget*>(field);
        QVERIFY(first);
        QWidget* f = h.screen.focusWidget();
        // On failure the message names the class of the focused widget and its parent's object
        // name.
        QVERIFY2(hasCaret(&h.screen, first),
            f ? f->metaObject()->className() + QByteArray(" in ") + f->parentWidget()->objectName().toUtf8() : "none");
    }

    // The plate stops at 20 characters and every drop-down at 100.
    void textBoxesStopAtTheColumnLength_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        QTest::newRow("plate") << "edtPlaca" << 20;
        QTest::newRow("branch") << "cbFilial" << 100;
        QTest::newRow("fuel") << "cbCombustivel" << 100;
        QTest::newRow("supplier") << "cbFornecedor" << 100;
        QTest::newRow("employee") << "cbFunc" << 100;
        QTest::newRow("account") << "cbConta" << 100;
        QTest::newRow("operation") << "cbOperacao" << 100;
    }
    void textBoxesStopAtTheColumnLength()
    {
        QFETCH(QString, box);
        QFETCH(int, length);
        Harness h { Engine::Sqlite };
        openWithoutTrip(h);
        QWidget* w = h.screen.findChild<QWidget*>(box);
        auto* combo = qobject_cast<QComboBox*>(w);
        // A drop-down is typed into through its line edit; the plate is a line edit itself.
        QLineEdit* typing = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
        QVERIFY(typing);
        typing->clear();
        // Types five more characters than allowed. For example, 25 "A"s into the plate must leave
        // 20.
        QTest::keyClicks(typing, QString(length + 5, QChar('A')));
        QCOMPARE(typing->text().size(), length);
    }

    // A lower-case plate finds its vehicle, and an unknown plate empties the vehicle name.
    void leavingThePlateShowsTheVehicle()
    {
        Harness h { Engine::Sqlite };
        openWithoutTrip(h);
        const auto leave = [&] {
            // A focus-out event is sent straight to the plate box instead of moving the caret.
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(h.edtPlaca(), &out);
        };
        type(h.edtPlaca(), "abc1d23");
        leave();
        QCOMPARE(h.edtVeiculo()->text(), N::veiculo);
        type(h.edtPlaca(), "ZZZ9Z99");
        leave();
        QVERIFY(h.edtVeiculo()->text().isEmpty());
    }
};

// Builds the application and runs each private slot as a test, fed by its `_data` slot when there
// is one. The moc include is needed because the `Q_OBJECT` class lives in this `.cpp` file.
QTEST_MAIN(TestAbastecimento)
#include "tst_abastecimento.moc"
