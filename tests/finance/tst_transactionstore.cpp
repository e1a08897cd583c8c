/*
 * Exercises TransactionStore against each database engine: inserting and rewriting typed entries,
 * numbering, loading, removing, the listing and report statements, totals and payee lookups. Names
 * typed in the entry (branch, bank, account, operation, payee kind) are resolved to stored codes,
 * the operation sets the amount's sign, and the description is upper-cased. Expected rows are
 * built by row() and compared with what test::storedTransaction reads back. Filter tests run the
 * SQL from listStatement or reportStatement directly through data::Rows. Each test builds its own
 * TestDatabase and seeds the finance lookups first.
 */
#include "FinanceFixture.h"
#include "data/Rows.h"
#include "finance/AccountStore.h"
#include "finance/TransactionStore.h"
#include "fueling/FuelingStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;
using finance::PayeeKind;
using finance::Transaction;
using finance::TransactionFilter;
using finance::TransactionStore;
using N = test::FinanceNames;

namespace {

// The save time carries seconds, so the tests show that seconds are kept.
const QDateTime saved(QDate(2026, 3, 10), QTime(14, 5, 9));

// Builds an expected stored row in the shape test::storedTransaction returns. Codes go in as
// doubles, and the date is always saved. An invalid QVariant stands for a null payee type,
// description or operation.
QVariantMap row(qint64 filial, qint64 banco, qint64 conta, qint64 payee, const QVariant& payeeKind, double valor,
    const QVariant& descricao, const QVariant& operacao)
{
    return { { "filial", double(filial) }, { "banco", double(banco) }, { "conta", double(conta) },
        { "iddestinatario", double(payee) }, { "tipodestinatario", payeeKind }, { "valor", valor }, { "data", saved },
        { "descricao", descricao }, { "tipooperacao", operacao } };
}

// Reads the numeric idtransacao column. The listing also carries idtransacoes, the identifier as
// padded text (see listedColumns).
QList<qint64> listedIds(const data::Database& db, const TransactionFilter& f)
{
    const data::ListStatement s = TransactionStore::listStatement(f);
    const data::Rows r = data::Rows::fetch(db, s.sql, s.params);
    QList<qint64> ids;
    for (int i = 0; i < r.count(); ++i)
        ids << r.value(i, "idtransacao").toLongLong();
    return ids;
}

// Transactions at the edges of March 2026, and one with a five-digit number inside it.
void seedMarch(const data::Database& db)
{
    // The first instant of March, inside the period.
    test::transaction(db, 1, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), -10);
    // The last second of March, a credit at the other bank: inside the period and the only row on
    // March 31.
    test::transaction(db, 2, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), 20, test::idOutroBanco,
        test::idContaOutroBanco, test::idCredito);
    // The last second of February, outside the period.
    test::transaction(db, 3, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), -30);
    // Midnight of April 1, outside the period.
    test::transaction(
        db, 4, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 40, test::idBanco, test::idConta, test::idCredito);
    // A five-digit identifier, a debit at the first bank's other account. The trailing 2 places it
    // in branch 2, making it the only row the branch filter finds.
    test::transaction(db, 12345, QDateTime(QDate(2026, 3, 15), QTime(12, 0)), -55.5, test::idBanco, test::idOutraConta,
        test::idDebito, 2);
    // A zero amount with a credit operation, listed as 0 in both credit and debit.
    test::transaction(
        db, 7, QDateTime(QDate(2026, 3, 20), QTime(8, 0)), 0, test::idBanco, test::idConta, test::idCredito);
}

} // namespace

class TestTransactionStore : public QObject {
    Q_OBJECT
private slots:
    void insertStoresTheWholeRow_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<Transaction>("typed");
        QTest::addColumn<QVariantMap>("expected");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            // Nothing chosen: codes 0, no payee type, no operation, amount 0 without sign.
            QTest::newRow(qPrintable(n + "every box empty"))
                << int(e) << Transaction {} << row(0, 0, 0, 0, {}, 0, {}, {});
            // The typed amount is positive, and the debit operation stores it negative. The
            // description is upper-cased, FORNECEDOR is stored as type 1, and the branch name
            // resolves to code 2.
            Transaction debit { N::filial, N::banco, N::conta, N::debito, "FORNECEDOR", test::idFornecedor, 1234.56,
                "pago d'água" };
            QTest::newRow(qPrintable(n + "debit")) << int(e) << debit
                                                   << row(2, test::idBanco, test::idConta, test::idFornecedor, 1.0,
                                                          -1234.56, "PAGO D'ÁGUA", double(test::idDebito));
            // A credit keeps the amount positive; FUNCIONARIO is stored as type 3.
            Transaction credit = debit;
            credit.operacao = N::credito;
            credit.tipoPessoa = "FUNCIONARIO";
            credit.iddestinatario = test::idFuncionario;
            QTest::newRow(qPrintable(n + "credit")) << int(e) << credit
                                                    << row(2, test::idBanco, test::idConta, test::idFuncionario, 3.0,
                                                           1234.56, "PAGO D'ÁGUA", double(test::idCredito));
            // The same account description at two banks: the chosen bank's account.
            Transaction other = debit;
            // Only the bank changes, and the account name is looked up among that bank's accounts,
            // which gives idContaOutroBanco.
            other.banco = N::outroBanco;
            QTest::newRow(qPrintable(n + "account of the chosen bank"))
                << int(e) << other
                << row(2, test::idOutroBanco, test::idContaOutroBanco, test::idFornecedor, 1.0, -1234.56, "PAGO D'ÁGUA",
                       double(test::idDebito));
            // Names that match no row leave their codes at 0 and the operation null. Without an
            // operation the amount keeps its typed sign, and CLIENTE still stores type 2.
            Transaction unknown = debit;
            unknown.filial = "9-NENHUMA";
            unknown.banco = "NENHUM";
            unknown.conta = "NENHUMA";
            unknown.operacao = "NENHUMA";
            unknown.tipoPessoa = "CLIENTE";
            unknown.iddestinatario = 0;
            QTest::newRow(qPrintable(n + "names matching nothing"))
                << int(e) << unknown << row(0, 0, 0, 0, 2.0, 1234.56, "PAGO D'ÁGUA", {});
        }
    }
    void insertStoresTheWholeRow()
    {
        QFETCH(int, engine);
        QFETCH(Transaction, typed);
        QFETCH(QVariantMap, expected);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        TransactionStore store(t.db());
        // The next number is shown as twelve zero-padded digits.
        QCOMPARE(store.nextIdText(), QString("000000000001"));
        // insert returns the identifier it stored.
        QCOMPARE(store.insert(typed, saved), 1);
        QCOMPARE(test::storedTransaction(t.db(), 1), expected);
    }

    // The number is taken when saving: a number stored meanwhile is skipped.
    void numberTakenWhenSaving_data() { test::addEngineRows(); }
    void numberTakenWhenSaving()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        TransactionStore store(t.db());
        // Read before another row claims 1, so insert then stores 2, not the number that was
        // shown.
        const QString shown = store.nextIdText();
        test::transaction(t.db(), 1, saved, 5);
        QCOMPARE(shown, QString("000000000001"));
        QCOMPARE(store.insert(Transaction {}, saved), 2);
        // After 99999 the next number is 100000, the highest stored number plus one.
        test::transaction(t.db(), 99999, saved, 5);
        QCOMPARE(store.nextIdText(), QString("000000100000"));
    }

    // A rewrite with another operation changes type and sign together; the date stays.
    void rewriteChangesTypeAndSignKeepsDate_data() { test::addEngineRows(); }
    void rewriteChangesTypeAndSignKeepsDate()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        TransactionStore store(t.db());
        const Transaction debit { N::filial, N::banco, N::conta, N::debito, "FORNECEDOR", test::idFornecedor, 80,
            "ALUGUEL" };
        // The debit is stored first, fixing the date that the rewrite must keep.
        const qint64 id = store.insert(debit, saved);
        Transaction credit = debit;
        credit.operacao = N::credito;
        credit.banco = N::outroBanco;
        credit.valor = 95.5;
        // The rewrite moves to the other bank, so the account is resolved again to
        // idContaOutroBanco, and the credit operation stores 95.5 as positive.
        QVERIFY(store.update(id, credit));
        QCOMPARE(test::storedTransaction(t.db(), id),
            row(2, test::idOutroBanco, test::idContaOutroBanco, test::idFornecedor, 1.0, 95.5, "ALUGUEL",
                double(test::idCredito)));
        // Rewriting an identifier that has no row returns false.
        QVERIFY(!store.update(id + 1, credit));
    }

    void getLoadsWhatTheEntryShows_data() { test::addEngineRows(); }
    void getLoadsWhatTheEntryShows()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        TransactionStore store(t.db());
        // Stored as a debit, so the stored amount is negative, yet get returns 1234.5 without
        // sign. The payee name and document are looked up from the employee.
        const qint64 id = store.insert(
            { N::filial, N::banco, N::outraConta, N::debito, "FUNCIONARIO", test::idFuncionario, 1234.5, "X" }, saved);
        const auto s = store.get(id);
        QVERIFY(s);
        const QStringList got { s->filial, s->banco, s->conta, s->operacao, s->tipoPessoa, s->destinatario,
            s->documento, s->descricao, QString::number(s->iddestinatario), QString::number(s->valor) };
        const QStringList expected { N::filial, N::banco, N::outraConta, N::debito, "FUNCIONARIO", N::funcionario,
            N::cpf, "X", QString::number(test::idFuncionario), "1234.5" };
        QCOMPARE(got, expected);
        QCOMPARE(int(s->kind), int(PayeeKind::Employee));
        QCOMPARE(s->data, saved);
        // A missing identifier gives an empty result.
        QVERIFY(!store.get(id + 1));
    }

    void removeByFullNumber_data() { test::addEngineRows(); }
    void removeByFullNumber()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        seedMarch(t.db());
        TransactionStore store(t.db());
        // Removes the row with exactly that number; a second call finds nothing and returns false.
        QVERIFY(store.remove(12345));
        QVERIFY(!store.remove(12345));
        // Of identifiers 1, 1234 and 12345, only 1 remains.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM transacoes WHERE idtransacoes IN (1, 1234, 12345)").toInt(), 1);
    }

    // Each filter, the period whole days from the first instant to the last second.
    void filters_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<TransactionFilter>("filter");
        QTest::addColumn<QList<qint64>>("ids");
        const QDate from(2026, 3, 1);
        const QDate to(2026, 3, 31);
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            // The listing is ordered by identifier, highest first, not by date: 4 (April 1) comes
            // after 7 (March 20).
            QTest::newRow(qPrintable(n + "everything"))
                << int(e) << TransactionFilter::everything() << QList<qint64> { 12345, 7, 4, 3, 2, 1 };
            // The period keeps 1 (March 1, 00:00) and 2 (March 31, 23:59:59) and drops 3 and 4,
            // each one second outside an end.
            QTest::newRow(qPrintable(n + "period"))
                << int(e) << TransactionFilter::period(from, to) << QList<qint64> { 12345, 7, 2, 1 };
            QTest::newRow(qPrintable(n + "one day"))
                << int(e) << TransactionFilter::period(to, to) << QList<qint64> { 2 };
            // The March credits are 7 and 2; 4 is also a credit but falls in April.
            QTest::newRow(qPrintable(n + "operation type"))
                << int(e) << TransactionFilter::operationType(from, to, N::credito) << QList<qint64> { 7, 2 };
            QTest::newRow(qPrintable(n + "identifier of five digits"))
                << int(e) << TransactionFilter::identifier(12345) << QList<qint64> { 12345 };
            // Identifiers match whole, so 1234 does not find 12345.
            QTest::newRow(qPrintable(n + "identifier cut to four"))
                << int(e) << TransactionFilter::identifier(1234) << QList<qint64> {};
            QTest::newRow(qPrintable(n + "branch"))
                << int(e) << TransactionFilter::branch(2) << QList<qint64> { 12345 };
        }
    }
    void filters()
    {
        QFETCH(int, engine);
        QFETCH(TransactionFilter, filter);
        QFETCH(QList<qint64>, ids);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        seedMarch(t.db());
        QCOMPARE(listedIds(t.db(), filter), ids);
    }

    // The listed identifier is never cut; amounts split into credit and debit, zero in both.
    void listedColumns_data() { test::addEngineRows(); }
    void listedColumns()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        seedMarch(t.db());
        // The March period gives rows 12345, 7, 2 and 1 in listing order.
        const auto s = TransactionStore::listStatement(TransactionFilter::period({ 2026, 3, 1 }, { 2026, 3, 31 }));
        const data::Rows r = data::Rows::fetch(t.db(), s.sql, s.params);
        QStringList got;
        for (int i = 0; i < r.count(); ++i)
            got << QStringList { r.value(i, "idtransacoes").toString(), r.value(i, "banco").toString(),
                r.value(i, "conta").toString(), r.value(i, "tipooperacao").toString(),
                QString::number(r.value(i, "credito").toDouble()), QString::number(r.value(i, "debito").toDouble()) }
                       .join('|');
        // 12345 keeps all five digits while 7, 2 and 1 are padded to four. Debits show in debito
        // with a credit of 0, and row 7's zero amount is 0 in both. Row 2's account at the other
        // bank shows the same description, N::conta.
        const QStringList expected { "12345|" + N::banco + "|" + N::outraConta + "|" + N::debito + "|0|-55.5",
            "0007|" + N::banco + "|" + N::conta + "|" + N::credito + "|0|0",
            "0002|" + N::outroBanco + "|" + N::conta + "|" + N::credito + "|20|0",
            "0001|" + N::banco + "|" + N::conta + "|" + N::debito + "|0|-10" };
        QCOMPARE(got, expected);
    }

    void totalsOfTheListedRows_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<TransactionFilter>("filter");
        QTest::addColumn<QList<double>>("expected"); // rows, credits, debits, balance
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            // March: credits are 20 (row 2); debits are -10 (row 1) + -55.5 (row 12345) = -65.5;
            // balance is 20 - 65.5 = -45.5.
            QTest::newRow(qPrintable(n + "period"))
                << int(e) << TransactionFilter::period({ 2026, 3, 1 }, { 2026, 3, 31 })
                << QList<double> { 4, 20, -65.5, -45.5 };
            // All six rows: credits 20 + 40 = 60; debits -10 - 30 - 55.5 = -95.5; balance -35.5.
            // Row 7's zero adds to neither side.
            QTest::newRow(qPrintable(n + "everything"))
                << int(e) << TransactionFilter::everything() << QList<double> { 6, 60, -95.5, -35.5 };
            // March debits are rows 1 and 12345, so credits are 0 and the balance equals the
            // debits.
            QTest::newRow(qPrintable(n + "operation"))
                << int(e) << TransactionFilter::operationType({ 2026, 3, 1 }, { 2026, 3, 31 }, N::debito)
                << QList<double> { 2, 0, -65.5, -65.5 };
            // There is no row 8, so every total is 0.
            QTest::newRow(qPrintable(n + "nothing"))
                << int(e) << TransactionFilter::identifier(8) << QList<double> { 0, 0, 0, 0 };
        }
    }
    void totalsOfTheListedRows()
    {
        QFETCH(int, engine);
        QFETCH(TransactionFilter, filter);
        QFETCH(QList<double>, expected);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        seedMarch(t.db());
        const finance::TransactionTotals s = TransactionStore(t.db()).totals(filter);
        QCOMPARE((QList<double> { double(s.rows), s.credito, s.debito, s.saldo }), expected);
    }

    // The report's rows: by bank, then account, then newest first; rows without bank first.
    void reportOrder_data() { test::addEngineRows(); }
    void reportOrder()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        seedMarch(t.db());
        // Row 8 has neither bank nor account.
        test::transaction(t.db(), 8, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 1, 0, 0, test::idCredito);
        const auto s = TransactionStore::reportStatement(TransactionFilter::everything());
        const data::Rows r = data::Rows::fetch(t.db(), s.sql, s.params);
        QList<qint64> ids;
        for (int i = 0; i < r.count(); ++i)
            ids << r.value(i, "idtransacao").toLongLong();
        // Row 8, which has no bank, comes first. Next is the first bank's first account with 7, 4,
        // 3, 1, ordered by identifier highest first whatever their dates. Then comes that bank's
        // other account with 12345, and last the other bank's row 2.
        QCOMPARE(ids, (QList<qint64> { 8, 7, 4, 3, 1, 12345, 2 }));
    }

    void payees_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byDocument");
        QTest::addColumn<QStringList>("names");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            // An empty text lists every supplier.
            QTest::newRow(qPrintable(n + "every supplier"))
                << int(e) << int(PayeeKind::Supplier) << "" << false << QStringList { "OUTRO POSTO", N::fornecedor };
            // The name search ignores case, also for the accented letter: lower-case "d'á" finds
            // the upper-case name.
            QTest::newRow(qPrintable(n + "supplier by name, any case"))
                << int(e) << int(PayeeKind::Supplier) << "d'á" << false << QStringList { N::fornecedor };
            // The document search matches part of the document.
            QTest::newRow(qPrintable(n + "supplier by document"))
                << int(e) << int(PayeeKind::Supplier) << "5678" << true << QStringList { N::fornecedor };
            QTest::newRow(qPrintable(n + "employee by document"))
                << int(e) << int(PayeeKind::Employee) << "654" << true << QStringList { N::funcionario };
            // The client kind returns no rows, even with an empty text.
            QTest::newRow(qPrintable(n + "clients have no list"))
                << int(e) << int(PayeeKind::Client) << "" << false << QStringList {};
        }
    }
    void payees()
    {
        QFETCH(int, engine);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, byDocument);
        QFETCH(QStringList, names);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        const data::Rows r = TransactionStore(t.db()).payees(PayeeKind(kind), text, byDocument);
        QStringList got;
        for (int i = 0; i < r.count(); ++i)
            got << r.value(i, "nome").toString();
        QCOMPARE(got, names);
    }

    // An account keeps its agency and number as typed; the entries show them upper-cased.
    // Both the bank entry (new and rewritten) and the fueling entry still find it.
    void accountTypedInLowerCaseIsFound_data() { test::addEngineRows(); }
    void accountTypedInLowerCaseIsFound()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        // Agency and number are stored exactly as typed, lower case included, inside the "AG:...
        // CONTA:..." description.
        const qint64 lower = finance::AccountStore(t.db()).insert({ test::idBanco, "01 a", "00.123 x-9", "TITULAR" });
        const QString stored
            = t.db().scalar("SELECT descricao FROM conta WHERE idconta = :id", { { ":id", lower } }).toString();
        QCOMPARE(stored, QString("AG:01 a CONTA:00.123 x-9"));
        // The entry shows this same description upper-cased.
        const QString shown = stored.toUpper();

        TransactionStore store(t.db());
        Transaction typed { N::filial, N::banco, shown, N::debito, "FORNECEDOR", test::idFornecedor, 10, "X" };
        // The upper-cased name still resolves to the lower-case account, so the lookup ignores
        // case.
        const qint64 id = store.insert(typed, saved);
        QCOMPARE(test::storedTransaction(t.db(), id).value("conta").toLongLong(), lower);
        QVERIFY(store.update(id, typed));
        QCOMPARE(test::storedTransaction(t.db(), id).value("conta").toLongLong(), lower);
        // Looked for among the chosen bank's accounts only.
        typed.banco = N::outroBanco;
        // That account belongs to idBanco, so under the other bank it is not found and the code
        // becomes 0.
        QVERIFY(store.update(id, typed));
        QCOMPARE(test::storedTransaction(t.db(), id).value("conta").toLongLong(), 0);

        fueling::Fueling f;
        f.conta = shown;
        f.operacao = N::debito;
        f.valortotal = 10;
        // The fueling store resolves the same account and also writes a linked transaction
        // carrying idabs; both rows get the account's code.
        const fueling::SavedFueling fuel = fueling::FuelingStore(t.db()).insert(f);
        const data::Params idabs { { ":id", fuel.idabs } };
        QCOMPARE(t.db().scalar("SELECT idconta FROM abastecimento WHERE idabs = :id", idabs).toLongLong(), lower);
        QCOMPARE(t.db().scalar("SELECT conta FROM transacoes WHERE idabs = :id", idabs).toLongLong(), lower);
    }

    void lists_data() { test::addEngineRows(); }
    void lists()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        TransactionStore store(t.db());
        // This order matches the payee type codes stored above: FORNECEDOR 1, CLIENTE 2,
        // FUNCIONARIO 3.
        QCOMPARE(store.payeeKindNames(), (QStringList { "FORNECEDOR", "CLIENTE", "FUNCIONARIO" }));
    }
};

// No GUI application object is created for these tests.
QTEST_GUILESS_MAIN(TestTransactionStore)
#include "tst_transactionstore.moc"
