/*
 * Builds the bank-transactions report from a seeded test database and checks the laid-out result
 * through the names and texts of its placed items. Each test seeds the finance lookups, adds
 * transactions, calls finance::buildTransactionsReport with a filter and a fixed print time, then
 * inspects page count, named items and cut texts. The last test also writes the report to PDF and
 * reads it back with pdftotext. groupsAndTotals runs once per database engine through its data
 * rows.
 */
#include "FinanceFixture.h"
#include "finance/TransactionReport.h"
#include "report/Paint.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel;
using data::Engine;
using finance::TransactionFilter;
using report::LaidOutReport;
using N = test::FinanceNames;

namespace {

// Fixed print time, so the footer stamp compares as the literal "02/04/2026 09:30:00" on every
// page.
const QDateTime printed(QDate(2026, 4, 2), QTime(9, 30));

// Every seeded row falls at 10:00 on a March 2026 day, inside the March period filter used below.
QDateTime march(int day)
{
    return QDateTime(QDate(2026, 3, day), QTime(10, 0));
}

// Rows whose listing order (newest first) alternates banks and accounts.
void seedInterleaved(const data::Database& db)
{
    // Rows 1 and 3 share one account of the first bank, 4 sits in that bank's other account, and 2
    // is at the other bank.
    test::transaction(db, 1, march(1), 100, test::idBanco, test::idConta, test::idCredito);
    test::transaction(db, 2, march(2), -40, test::idOutroBanco, test::idContaOutroBanco);
    test::transaction(db, 3, march(3), -25.5, test::idBanco, test::idConta);
    test::transaction(db, 4, march(4), 1000, test::idBanco, test::idOutraConta, test::idCredito);
    // Bank and account 0: this row forms the " / " group, which is listed first.
    test::transaction(db, 5, march(5), -7, 0, 0);
}

QStringList textsOf(const QList<report::Located>& items)
{
    QStringList texts;
    for (const report::Located& l : items)
        texts << l.item.text;
    return texts;
}

} // namespace

class TestTransactionsReport : public QObject {
    Q_OBJECT
private slots:
    // Each bank once, its accounts inside it, the listing's order inside an account;
    // a total per bank and a grand total.
    void groupsAndTotals_data() { test::addEngineRows(); }
    void groupsAndTotals()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFinance(t.db());
        seedInterleaved(t.db());
        const LaidOutReport r = finance::buildTransactionsReport(
            t.db(), TransactionFilter::period({ 2026, 3, 1 }, { 2026, 3, 31 }), printed);
        // The five rows fit on one page.
        QCOMPARE(r.pageCount(), 1);
        // There is one heading per account (four here), while the totals below come once per bank
        // (three).
        QCOMPARE(textsOf(r.named("Variable1")),
            (QStringList { " / ", N::banco + " / " + N::conta, N::banco + " / " + N::outraConta,
                N::outroBanco + " / " + N::conta }));
        // Identifiers are padded to four digits. Inside the first bank's first account, 3 comes
        // before 1, and then the other account's 4 follows.
        QCOMPARE(textsOf(r.named("IDTRANSACOES")), (QStringList { "0005", "0003", "0001", "0004", "0002" }));
        // Amounts use Brazilian format, with a dot for thousands and a comma for decimals.
        QCOMPARE(textsOf(r.named("VALOR")), (QStringList { "-7,00", "-25,50", "100,00", "1.000,00", "-40,00" }));
        // Per bank group, in order: no bank, first bank, other bank. For the first bank, credits
        // are 100 + 1000 = 1100, the debit is -25.50, and the total is 1074.50. The other two
        // groups hold a single debit each.
        QCOMPARE(textsOf(r.named("TotalCredito")), (QStringList { "0,00", "1.100,00", "0,00" }));
        QCOMPARE(textsOf(r.named("TotalDebito")), (QStringList { "-7,00", "-25,50", "-40,00" }));
        QCOMPARE(textsOf(r.named("TotalValor")), (QStringList { "-7,00", "1.074,50", "-40,00" }));
        // Grand totals: credit 1100; debit -7 - 25.50 - 40 = -72.50; value 1100 - 72.50 = 1027.50.
        QCOMPARE(textsOf(r.named("GeralCredito")), QStringList { "1.100,00" });
        QCOMPARE(textsOf(r.named("GeralDebito")), QStringList { "-72,50" });
        QCOMPARE(textsOf(r.named("GeralValor")), QStringList { "1.027,50" });
        // There is one "Totais:" label per bank group and a single "Total Geral:" label.
        QCOMPARE(r.withText("Totais:").size(), 3);
        QCOMPARE(r.withText("Total Geral:").size(), 1);
        // The grand total closes the report: below the last bank's total.
        QVERIFY(r.named("GeralValor").first().item.rect.top() > r.named("TotalValor").last().item.rect.bottom());
        // No item had its text cut to fit its box.
        QVERIFY(r.cutTexts().isEmpty());
    }

    // Every page carries the heading and the footer; the headings of the columns are the
    // report's own.
    void pagesCarryHeaderAndFooter()
    {
        // Runs on the default engine only.
        test::TestDatabase t;
        test::seedFinance(t.db());
        // Ninety rows, enough for at least two pages. The expression 1 + i % 28 cycles through
        // days 2 to 28 and then 1; odd identifiers get positive amounts and even ones negative.
        for (int i = 1; i <= 90; ++i)
            test::transaction(t.db(), i, march(1 + i % 28), i % 2 ? i : -i);
        const LaidOutReport r = finance::buildTransactionsReport(t.db(), TransactionFilter::everything(), printed);
        QVERIFY(r.pageCount() >= 2);
        for (int p = 0; p < r.pageCount(); ++p) {
            const QStringList texts = r.texts(p);
            // The heading, company, footer line and print stamp must appear on each page.
            for (const QString& expected : QStringList { "Transações Bancária", "Tramonel",
                     "Tramonel / Relatório de Transações Bancária / Desenvolvido por Quensal v1.0",
                     "Relatório Emitidor:", "02/04/2026 09:30:00" })
                QVERIFY2(texts.contains(expected), qPrintable(QString("page %1: %2").arg(p + 1).arg(expected)));
        }
        // Column headings are checked on the first page only.
        const QStringList first = r.texts(0);
        for (const QString& head : QStringList { "Banco/Conta:", "ID", "Data", "Historico", "Destinatario", "Operação",
                 "Credito", "Debito", "Cred/Deb" })
            QVERIFY2(first.contains(head), qPrintable(head));
        QCOMPARE(r.named("IDTRANSACOES").size(), 90);
        QVERIFY(r.cutTexts().isEmpty());
    }

    // The longest payee names, histories and operation names wrap inside their columns.
    void longTextsWrap()
    {
        test::TestDatabase t;
        test::seedFinance(t.db());
        // A 100-character payee name: the 34-character phrase repeated three times gives 102
        // characters, cut to 100.
        const QString name = QString("POSTO DE SERVICOS DO CAMINHONEIRO ").repeated(3).left(100);
        test::Fixture(t.db()).supplier(77).name(name);
        // Operation 903 has sign "-" and a 100-character name; the only transaction below uses it.
        test::Fixture(t.db())
            .operation(903)
            .name(QString("TRANSFERENCIA ENTRE CONTAS ").repeated(4).left(100))
            .sign("-");
        // The widest amount, which the grand total prints as -12.345.678,90.
        test::transaction(t.db(), 1, march(1), -12345678.9, test::idBanco, test::idConta, 903);
        // There is no WHERE clause, so this sets payee type 1, supplier 77 and a 200-character
        // history on the only stored transaction.
        t.db().exec("UPDATE transacoes SET tipodestinatario = 1, iddestinatario = 77, descricao = :d",
            { { ":d", QString("PAGAMENTO DE PEDAGIO ").repeated(10).left(200) } });
        const LaidOutReport r = finance::buildTransactionsReport(t.db(), TransactionFilter::everything(), printed);
        QCOMPARE(textsOf(r.named("DESTINATARIO")).size(), 1);
        // More than one line means the payee name wrapped inside its column.
        QVERIFY(r.named("DESTINATARIO").first().item.lines.size() > 1);
        QCOMPARE(textsOf(r.named("GeralValor")), QStringList { "-12.345.678,90" });
        // Any cut item's name and text are logged before the check fails, showing which column
        // overflowed.
        for (const report::Located& cut : r.cutTexts())
            qWarning() << cut.item.name << cut.item.text;
        QVERIFY(r.cutTexts().isEmpty());
    }

    // The PDF holds the report's texts as text.
    void pdfIsReadable()
    {
        // pdftotext is looked up on the executable path; if it is absent, the test is skipped
        // rather than failed.
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::TestDatabase t;
        test::seedFinance(t.db());
        seedInterleaved(t.db());
        const LaidOutReport r = finance::buildTransactionsReport(t.db(), TransactionFilter::everything(), printed);
        QTemporaryDir dir;
        const QString path = dir.filePath("transacoes.pdf");
        QString error;
        QVERIFY2(report::writePdf(r, path, &error), qPrintable(error));
        QProcess p;
        // -layout keeps the column layout; "-" sends the extracted text to standard output.
        p.start(pdftotext, { "-layout", path, "-" });
        // Waits at most 30 seconds for pdftotext to finish.
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& expected : QStringList { "Transações Bancária", "Banco/Conta:", N::banco + " / " + N::conta,
                 "Totais:", "Total Geral:", "1.074,50", "1.027,50", "Relatório Emitidor:" })
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }
};

// QTEST_MAIN creates a full application object, unlike the store test's QTEST_GUILESS_MAIN.
QTEST_MAIN(TestTransactionsReport)
#include "tst_transactionsreport.moc"
