/*
 * Tests the transaction entry window as it is reached from the book window. Each test function
 * builds its own FinanceHarness, shows the book, opens an entry and fills its boxes by typing,
 * choosing or clicking grid rows. It then confirms and checks three things: the recorded message
 * texts, the row count and the stored row. Any answer to a question is queued with answerNext
 * before the action that asks it. Stored rows are compared through the local helpers, with "data"
 * removed wherever it is the moment of saving.
 */
#include "FinanceHarness.h"
#include "finance/TransactionStore.h"
#include "support/LookupQuestion.h"
#include "ui/ButtonKeys.h"
#include "ui/UnsavedChanges.h"

#include <QSignalSpy>

using namespace tramonel;
using data::Engine;
using test::FinanceHarness;
using N = test::FinanceNames;

namespace {

// The two success texts are compared literally, so any change in their wording fails every test
// that saves.
const QString salvo = "Registro Salvo com Sucesso !";
const QString alterado = "Registro Alterado com Sucesso !";

// The row is taken by value, so removing "data" leaves the caller's map untouched; this is used
// where the stored date is the save moment and cannot be known beforehand.
QVariantMap withoutDate(QVariantMap row)
{
    row.remove("data");
    return row;
}

// Builds the expected stored row with every key except "data". Passing {} for a QVariant parameter
// expects a null value; for example, row(0, 0, 0, 0, {}, 0, {}, {}) expects no payee type, no
// description and no operation.
QVariantMap row(double filial, double banco, double conta, double payee, const QVariant& kind, double valor,
    const QVariant& descricao, const QVariant& operacao)
{
    return { { "filial", filial }, { "banco", banco }, { "conta", conta }, { "iddestinatario", payee },
        { "tipodestinatario", kind }, { "valor", valor }, { "descricao", descricao }, { "tipooperacao", operacao } };
}

} // namespace

class TestLancarTransacao : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test function, so every harness built later already has the installed
    // keys.
    void initTestCase() { ui::installButtonKeys(); }

    // The book's flat "Novo" opens the entry on Enter; "Confirmar" saves on Enter or Ctrl+S.
    void keysOpenAndConfirm_data()
    {
        QTest::addColumn<bool>("ctrlS");
        QTest::newRow("Enter on Confirmar") << false;
        QTest::newRow("Ctrl+S from a field") << true;
    }
    void keysOpenAndConfirm()
    {
        QFETCH(bool, ctrlS);
        FinanceHarness h;
        h.showBook();
        // Shortcuts such as Ctrl+S only fire in the active window, so each window is activated and
        // waited for before keys are sent to it.
        QApplication::setActiveWindow(&h.lista);
        QVERIFY(QTest::qWaitForWindowActive(&h.lista));
        h.book.SpeedButton5()->setFocus();
        QTest::keyClick(h.book.SpeedButton5(), Qt::Key_Return);
        QVERIFY(h.lancamento.isVisible());
        QApplication::setActiveWindow(&h.lancamento);
        QVERIFY(QTest::qWaitForWindowActive(&h.lancamento));
        // An amount is typed so the save has something to write; the count of 1 then proves that
        // exactly one row was written.
        test::type(h.entry.Edit3(), "10");
        if (ctrlS) {
            QTest::keyClick(h.entry.Edit3(), Qt::Key_S, Qt::ControlModifier);
        } else {
            h.entry.SpeedButton1()->setFocus();
            QTest::keyClick(h.entry.SpeedButton1(), Qt::Key_Return);
        }
        QCOMPARE(h.messages.texts(), QStringList { salvo });
        QCOMPARE(h.count(), 1);
    }

    void opensWithTheNextNumberAndFilledLists()
    {
        FinanceHarness h;
        // Seeding transaction 41 makes the next number 42, shown padded to twelve digits as
        // "000000000042".
        test::transaction(h.db(), 41, QDateTime::currentDateTime(), 5);
        h.showBook();
        h.openNew();
        QCOMPARE(h.entry.Label16()->text(), QString("000000000042"));
        QCOMPARE(h.entry.ComboBox1()->currentText(), QString("FORNECEDOR"));
        QCOMPARE(h.entry.Label3()->text(), QString("Fornecedor"));
        QCOMPARE(h.entry.Edit1()->placeholderText(), QString("Nome do Fornecedor"));
        QCOMPARE(h.entry.ComboBox2()->currentText(), N::matriz);
        QCOMPARE(h.entry.ComboBox5()->currentText(), N::banco);
        QCOMPARE(h.entry.ComboBox6()->currentText(), N::conta);
        QCOMPARE(h.entry.ComboBox3()->currentText(), QString("DEPOSITO"));
        // The payee grid stays empty until a name or document is searched.
        QCOMPARE(h.entry.DBGrid1()->model()->rowCount(), 0);
        // Only the format is checked, because the shown moment follows the clock.
        QVERIFY(QDateTime::fromString(h.entry.Label8()->text(), "dd/MM/yyyy HH:mm:ss").isValid());
    }

    // Every box and list emptied: codes 0, no types, amount 0, the moment of saving.
    void savesWithEverythingEmptied()
    {
        FinanceHarness h;
        h.showBook();
        h.openNew();
        // Typing an empty text into each editable combo leaves it with no selection. The save then
        // stores code 0 for branch, bank and account, and null for payee type and operation.
        for (QComboBox* c : { static_cast<QComboBox*>(h.entry.ComboBox1()),
                 static_cast<QComboBox*>(h.entry.ComboBox2()), static_cast<QComboBox*>(h.entry.ComboBox3()),
                 static_cast<QComboBox*>(h.entry.ComboBox5()), static_cast<QComboBox*>(h.entry.ComboBox6()) })
            test::typeInto(c, QString());
        test::type(h.entry.Edit4(), QString());
        // The store's own clock is read before confirming, so the stored date must fall between
        // this value and the time after the save.
        const QDateTime before = finance::TransactionStore::now();
        h.confirm();
        QCOMPARE(h.messages.texts(), QStringList { salvo });
        const QVariantMap stored = test::storedTransaction(h.db(), 1);
        // The amount is 0 because Edit3 was never typed, and the description is null because Edit4
        // was emptied.
        QCOMPARE(withoutDate(stored), row(0, 0, 0, 0, {}, 0, {}, {}));
        QVERIFY(stored.value("data").toDateTime() >= before);
        QVERIFY(stored.value("data").toDateTime() <= QDateTime::currentDateTime());
        // A successful save closes the entry window.
        QVERIFY(!h.lancamento.isVisible());
    }

    // The lists as they were filled: first branch, bank, its first account, operation, payee type.
    void savesWithListsUntouched()
    {
        FinanceHarness h;
        h.showBook();
        h.openNew();
        test::type(h.entry.Edit3(), "10");
        h.confirm();
        QCOMPARE(h.messages.texts(), QStringList { salvo });
        // The defaults trace through as branch 1, the first bank and its first account, payee 0,
        // payee type 1 for FORNECEDOR, amount 10, no description and operation 1 for DEPOSITO.
        QCOMPARE(
            withoutDate(test::storedTransaction(h.db(), 1)), row(1, test::idBanco, test::idConta, 0, 1.0, 10, {}, 1.0));
    }

    // An operation left half-typed is stored as none only when the user says so.
    void halfTypedOperationIsAskedAbout()
    {
        FinanceHarness h;
        h.showBook();
        h.openNew();
        test::type(h.entry.Edit3(), "10");
        test::typeInto(h.entry.ComboBox3(), "depo");
        // The expected question is built from the upper-cased text "DEPO" and the box caption.
        const QString question = test::lookupQuestion("DEPO", "Operação");
        // Answering No writes nothing, keeps the window open and puts the caret back in the
        // operation combo, or in one of its children.
        h.messages.answerNext(ui::Answer::No);
        h.confirm();
        QCOMPARE(h.messages.texts(), QStringList { question });
        QCOMPARE(h.count(), 0);
        QVERIFY(h.lancamento.isVisible());
        const QWidget* caret = h.lancamento.focusWidget();
        QVERIFY(caret == h.entry.ComboBox3() || h.entry.ComboBox3()->isAncestorOf(caret));

        // Messages accumulate across both confirms, so the list holds the question twice and then
        // the success text; the operation is stored as null.
        h.messages.answerNext(ui::Answer::Yes);
        h.confirm();
        QCOMPARE(h.messages.texts(), (QStringList { question, question, salvo }));
        QCOMPARE(
            withoutDate(test::storedTransaction(h.db(), 1)), row(1, test::idBanco, test::idConta, 0, 1.0, 10, {}, {}));
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("stored");
        // Both "1.234,56" and "1234.56" read as 1234.56. A debit operation stores the amount
        // negative and a credit stores it as typed.
        QTest::newRow("thousands point, debit") << "1.234,56" << N::debito << -1234.56;
        QTest::newRow("thousands point, credit") << "1.234,56" << N::credito << 1234.56;
        QTest::newRow("decimal point, debit") << "1234.56" << N::debito << -1234.56;
        QTest::newRow("decimal comma, credit") << "1234,56" << N::credito << 1234.56;
        // An empty amount is stored as 0 and is not refused.
        QTest::newRow("empty") << "" << N::debito << 0.0;
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, operation);
        QFETCH(double, stored);
        FinanceHarness h;
        h.showBook();
        h.openNew();
        test::type(h.entry.Edit3(), typed);
        test::choose(h.entry.ComboBox3(), operation);
        h.confirm();
        QCOMPARE(h.messages.texts(), QStringList { salvo });
        QCOMPARE(test::storedTransaction(h.db(), 1).value("valor").toDouble(), stored);
    }

    // A sign or a text that is no number is refused, naming the box; nothing is written.
    void refusedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        // A leading sign is refused, even though the operation alone gives the amount its sign.
        QTest::newRow("minus") << "-5";
        QTest::newRow("plus") << "+5";
        QTest::newRow("letters") << "12a";
        QTest::newRow("two commas") << "1,234,56";
    }
    void refusedAmounts()
    {
        QFETCH(QString, typed);
        FinanceHarness h;
        h.showBook();
        h.openNew();
        test::type(h.entry.Edit3(), typed);
        h.confirm();
        // Exactly one warning must appear, and its text must name the "R$ Valor" box. QVERIFY2
        // prints every recorded message when the check fails.
        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        QVERIFY2(h.messages.records().first().text.contains("R$ Valor"), qPrintable(h.messages.texts().join('|')));
        QCOMPARE(h.count(), 0);
        QVERIFY(h.lancamento.isVisible());
    }

    void clientTypeLeavesThePayeeListEmpty()
    {
        FinanceHarness h;
        h.showBook();
        h.openNew();
        // Choosing CLIENTE relabels the payee box, but the grid stays empty whether searching by
        // name (Edit1) or by document (Edit2).
        test::choose(h.entry.ComboBox1(), "CLIENTE");
        QCOMPARE(h.entry.Label3()->text(), QString("Cliente"));
        QCOMPARE(h.entry.Edit1()->placeholderText(), QString("Nome do Cliente"));
        test::type(h.entry.Edit1(), "POSTO");
        QCOMPARE(h.entry.DBGrid1()->model()->rowCount(), 0);
        test::type(h.entry.Edit2(), "1");
        QCOMPARE(h.entry.DBGrid1()->model()->rowCount(), 0);
        // A name no list row stands for is not saved.
        h.confirm();
        // One warning and no row: a typed name with no clicked row is refused.
        QCOMPARE(h.count(), 0);
        QCOMPARE(h.messages.records().size(), 1);
        // Clearing the name lets the save go through with payee 0 and payee type 2 for CLIENTE.
        test::type(h.entry.Edit1(), QString());
        h.messages.clear();
        h.confirm();
        QCOMPARE(h.messages.texts(), QStringList { salvo });
        const QVariantMap stored = test::storedTransaction(h.db(), 1);
        QCOMPARE(stored.value("iddestinatario").toDouble(), 0.0);
        QCOMPARE(stored.value("tipodestinatario").toDouble(), 2.0);
    }

    void bankChangeRefillsAccounts()
    {
        FinanceHarness h;
        h.showBook();
        h.openNew();
        // The lambda rereads the combo on each call, so it reflects every refill.
        const auto items = [&h] {
            QStringList l;
            for (int i = 0; i < h.entry.ComboBox6()->count(); ++i)
                l << h.entry.ComboBox6()->itemText(i);
            return l;
        };
        QCOMPARE(items(), (QStringList { N::conta, N::outraConta }));
        test::choose(h.entry.ComboBox6(), N::outraConta);
        // Changing the bank refills the accounts with only that bank's account and selects it,
        // which drops the earlier choice of outraConta.
        test::choose(h.entry.ComboBox5(), N::outroBanco);
        QCOMPARE(items(), QStringList { N::conta });
        QCOMPARE(h.entry.ComboBox6()->currentText(), N::conta);
        // The stored ids are those of the new bank and its account.
        h.confirm();
        const QVariantMap stored = test::storedTransaction(h.db(), 1);
        QCOMPARE(stored.value("banco").toDouble(), double(test::idOutroBanco));
        QCOMPARE(stored.value("conta").toDouble(), double(test::idContaOutroBanco));
        // Typing a bank no one has empties the accounts.
        test::typeInto(h.entry.ComboBox5(), "NENHUM");
        QCOMPARE(items(), QStringList {});
    }

    // The payee is the row clicked, while the name box still shows its name.
    void payeeIsTheClickedRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("byDocument");
        QTest::addColumn<int>("click"); // -1: none
        QTest::addColumn<QString>("nameAfter"); // typed over the name after the click ("" keeps it)
        QTest::addColumn<double>("payee"); // -1: the user is asked to choose
        QTest::addColumn<double>("payeeKind");
        // The search text contains an apostrophe and must still find the supplier.
        QTest::newRow("supplier clicked") << "FORNECEDOR"
                                          << "d'" << false << 0 << "" << double(test::idFornecedor) << 1.0;
        QTest::newRow("supplier by document") << "FORNECEDOR"
                                              << "5678" << true << 0 << "" << double(test::idFornecedor) << 1.0;
        QTest::newRow("second row of all") << "FORNECEDOR"
                                           << "" << false << 1 << "" << double(test::idFornecedor) << 1.0;
        QTest::newRow("employee clicked") << "FUNCIONARIO"
                                          << "jo" << false << 0 << "" << double(test::idFuncionario) << 3.0;
        QTest::newRow("typed, nothing clicked") << "FORNECEDOR"
                                                << "POSTO" << false << -1 << "" << -1.0 << 0.0;
        QTest::newRow("clicked, then retyped") << "FORNECEDOR"
                                               << "POSTO" << false << 0 << "OUTRO" << -1.0 << 0.0;
    }
    void payeeIsTheClickedRow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, search);
        QFETCH(bool, byDocument);
        QFETCH(int, click);
        QFETCH(QString, nameAfter);
        QFETCH(double, payee);
        QFETCH(double, payeeKind);
        FinanceHarness h;
        h.showBook();
        h.openNew();
        test::choose(h.entry.ComboBox1(), kind);
        test::type(byDocument ? h.entry.Edit2() : h.entry.Edit1(), search);
        // The name box is typed and then emptied, so that the emptying itself fills the grid.
        if (search.isEmpty()) {
            // Emptying the name box lists every payee of the type.
            test::type(h.entry.Edit1(), "X");
            test::type(h.entry.Edit1(), QString());
        }
        // At least one row must be listed, so that a click has a target.
        QVERIFY(h.entry.DBGrid1()->model()->rowCount() > 0);
        if (click >= 0) {
            test::clickRow(h.entry.DBGrid1(), click);
            const QAbstractItemModel* m = h.entry.DBGrid1()->model();
            // A click copies model column 1 into the name box and column 2 into the document box.
            QCOMPARE(h.entry.Edit1()->text(), m->index(click, 1).data(Qt::EditRole).toString());
            QCOMPARE(h.entry.Edit2()->text(), m->index(click, 2).data(Qt::EditRole).toString());
        }
        // Retyping the name after a click drops the clicked payee, so the save is refused just as
        // if nothing had been clicked.
        if (!nameAfter.isEmpty())
            test::type(h.entry.Edit1(), nameAfter);
        h.confirm();
        // A payee of -1 expects one warning and no row. The early return skips the stored-row
        // checks.
        if (payee < 0) {
            QCOMPARE(h.count(), 0);
            QCOMPARE(h.messages.records().size(), 1);
            QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
            return;
        }
        QCOMPARE(h.messages.texts(), QStringList { salvo });
        const QVariantMap stored = test::storedTransaction(h.db(), 1);
        QCOMPARE(stored.value("iddestinatario").toDouble(), payee);
        QCOMPARE(stored.value("tipodestinatario").toDouble(), payeeKind);
    }

    // "Editar" loads the transaction; a new operation changes type and sign, the date stays.
    void rewriteLoadsAndKeepsTheDate_data() { test::addEngineRows(); }
    void rewriteLoadsAndKeepsTheDate()
    {
        QFETCH(int, engine);
        FinanceHarness h { Engine(engine) };
        const QDateTime when(QDate(2026, 3, 10), QTime(8, 15, 30));
        // The first insert takes id 1. Row 12345 is then seeded directly, so the next insert takes
        // the number after the highest id, 12346.
        const qint64 id = finance::TransactionStore(h.db()).insert(
            { N::filial, N::banco, N::outraConta, N::debito, "FORNECEDOR", test::idFornecedor, 80, "ALUGUEL" }, when);
        test::transaction(h.db(), 12345, when, 1);
        const qint64 big = finance::TransactionStore(h.db()).insert(
            { N::filial, N::banco, N::outraConta, N::debito, "FORNECEDOR", test::idFornecedor, 1234.5, "FRETE" }, when);
        QCOMPARE(big, 12346);
        QCOMPARE(id, 1);
        h.showBook();
        // Filtering by id leaves 12346 as the only listed row, so "Editar" (SpeedButton2) opens
        // it.
        test::type(h.book.Edit1(), "12346");
        QCOMPARE(h.listedIds(), QList<qint64> { 12346 });
        QTest::mouseClick(h.book.SpeedButton2(), Qt::LeftButton);
        QVERIFY(h.lancamento.isVisible());
        QCOMPARE(h.entry.Label16()->text(), QString("000000012346"));
        const QStringList loaded { h.entry.ComboBox2()->currentText(), h.entry.ComboBox5()->currentText(),
            h.entry.ComboBox6()->currentText(), h.entry.ComboBox3()->currentText(), h.entry.ComboBox1()->currentText(),
            h.entry.Edit1()->text(), h.entry.Edit2()->text(), h.entry.Edit3()->text(), h.entry.Edit4()->text() };
        // The amount 1234.5 is shown as "1.234,50", with a point for thousands and two decimals.
        QCOMPARE(loaded,
            (QStringList { N::filial, N::banco, N::outraConta, N::debito, "FORNECEDOR", N::fornecedor, N::cnpj,
                "1.234,50", "FRETE" }));
        // Switching to credit stores the new amount positive and changes the operation id. The
        // date stays the original "when" and no other field changes.
        test::choose(h.entry.ComboBox3(), N::credito);
        test::type(h.entry.Edit3(), "2.000,10");
        h.confirm();
        QCOMPARE(h.messages.texts(), QStringList { alterado });
        const QVariantMap stored = test::storedTransaction(h.db(), big);
        QCOMPARE(stored,
            (QVariantMap { { "filial", 2.0 }, { "banco", double(test::idBanco) },
                { "conta", double(test::idOutraConta) }, { "iddestinatario", double(test::idFornecedor) },
                { "tipodestinatario", 1.0 }, { "valor", 2000.1 }, { "data", when }, { "descricao", "FRETE" },
                { "tipooperacao", double(test::idCredito) } }));
        // The book shows the rewritten row again.
        QCOMPARE(h.listedIds(), QList<qint64> { big });
        // Three rows means the rewrite updated row 12346 in place instead of adding a new one.
        QCOMPARE(h.count(), 3);
    }

    // Another workstation took the number shown: the success message names the one used.
    void numberTakenMeanwhile()
    {
        FinanceHarness h;
        h.showBook();
        h.openNew();
        QCOMPARE(h.entry.Label16()->text(), QString("000000000001"));
        // Number 1 is taken after the entry showed it, so the save uses 2 and appends that fact to
        // the success text.
        test::transaction(h.db(), 1, QDateTime::currentDateTime(), 5);
        h.confirm();
        QCOMPARE(h.messages.texts(),
            QStringList { salvo
                + "\nO número 000000000001 já estava em uso: a transação foi gravada com o número 000000000002." });
        // The count of 2 covers the seeded row and the saved one.
        QCOMPARE(h.count(), 2);
    }

    void closingWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        // These are the object names of the tool buttons clicked below; "Esc" sends the key
        // instead.
        QTest::newRow("Voltar") << "SpeedButton2";
        QTest::newRow("X") << "Label13";
        QTest::newRow("Esc") << "Esc";
    }
    void closingWritesNothing()
    {
        QFETCH(QString, how);
        FinanceHarness h;
        h.showBook();
        h.openNew();
        test::type(h.entry.Edit3(), "10");
        if (how == "Esc")
            QTest::keyClick(h.entry.Edit3(), Qt::Key_Escape);
        else
            QTest::mouseClick(test::child<QToolButton>(&h.lancamento, qPrintable(how)), Qt::LeftButton);
        // Asked about the typed amount first, and answered Sim.
        QCOMPARE(h.messages.texts(), QStringList { ui::UnsavedChanges::question() });
        // The window closes and no row is written.
        QVERIFY(!h.lancamento.isVisible());
        QCOMPARE(h.count(), 0);
    }
};

QTEST_MAIN(TestLancarTransacao)
#include "tst_lancartransacao.moc"
