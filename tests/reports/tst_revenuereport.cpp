#include "RevenueFixture.h"
#include "app/Screens.h"
#include "finance/FinanceFixture.h"
#include "finance/TransactionReport.h"
#include "report/Layout.h"
#include "report/Paint.h"
#include "report/PreviewWindow.h"
#include "reports/CommandLine.h"
#include "reports/Relatorio.h"
#include "reports/RevenueJob.h"
#include "reports/RevenueReport.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace tramonel;
using namespace tramonel::test::reports;
using report::BandKind;
using report::LaidOutReport;

namespace {

const QDateTime printedAt(QDate(2026, 3, 28), QTime(9, 15));

LaidOutReport layOutMarch(const data::Database& db)
{
    const auto rows = reports::RevenueStore(db).list(march, lateMarch);
    return report::layOut(reports::revenueReport(rows, march), reports::revenueData(rows, march), printedAt);
}

// Texts of the items with this name, in print order.
QStringList texts(const LaidOutReport& r, const QString& name)
{
    QStringList out;
    for (const auto& l : r.named(name))
        out << l.item.text;
    return out;
}

QDateTime at(int month, int day, const QTime& time = QTime(10, 0))
{
    return QDateTime(QDate(2026, month, day), time);
}

// Bank transactions around March 2026: the month's first and last instants inside it, the
// instants just outside it out; one without bank, one paid to a supplier.
void addMarchTransactions(const data::Database& db)
{
    test::seedFinance(db);
    test::transaction(db, 1, at(2, 28, QTime(23, 59, 59)), -999.99);
    test::transaction(db, 2, at(3, 1, QTime(0, 0)), 1234.5, test::idBanco, test::idConta, test::idCredito);
    test::transaction(db, 3, at(3, 15), -25.5, test::idBanco, test::idOutraConta);
    test::transaction(db, 4, at(3, 31, QTime(23, 59, 59)), -40, test::idOutroBanco, test::idContaOutroBanco);
    test::transaction(db, 5, at(4, 1, QTime(0, 0)), -888.88);
    test::transaction(db, 6, at(3, 10), -7, 0, 0);
    db.exec("UPDATE transacoes SET tipodestinatario = 1, iddestinatario = :id WHERE idtransacoes = 2",
        { { ":id", qint64(test::idFornecedor) } });
}

// The data each report of the command line is tried on.
void addReportData(const QString& name, const data::Database& db)
{
    if (name == "transacoes")
        addMarchTransactions(db);
    else
        addMarch(db);
}

// The command for March 2026 writing `option` to `path`; its exit code.
int marchCommand(const QString& name, const QString& option, const QString& path, const test::TestDatabase& t,
    QString* outText = nullptr, QString* errText = nullptr)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    const int code = reports::reportCommand(
        { "tramonel", "--relatorio", name, "--de", "01/03/2026", "--ate", "31/03/2026", option, path }, t.settings(),
        out, err, lateMarch);
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

const report::Item* only(const LaidOutReport& r, const QString& name, int* page = nullptr)
{
    const auto found = r.named(name);
    if (found.size() != 1)
        return nullptr;
    if (page)
        *page = found.front().page;
    static report::Item item;
    item = found.front().item;
    return &item;
}

} // namespace

class TestRevenueReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::Modality::setNonBlocking(true); }

    // One group per branch with its heading and totals, in the report's order; the grand
    // total after the last; the detail in the formats the screen shows.
    void table_data() { test::addEngineRows(); }
    void table()
    {
        QFETCH(int, engine);
        test::TestDatabase t { data::Engine(engine) };
        addMarch(t.db());
        const LaidOutReport r = layOutMarch(t.db());

        QCOMPARE(r.setup.landscape, true);
        QCOMPARE(r.setup.paper, report::Paper::A4);
        QCOMPARE(texts(r, "Empresa"), QStringList({ "Empresa: 1 - MATRIZ", "Empresa: 2 - FILIAL SUL" }));
        QCOMPARE(texts(r, "VEICULO"),
            QStringList({ "1 - CAVALO 1 / AAA0001 / BRANCO", "10 - CAVALO 10 / AAA0010 / BRANCO",
                "2 - CAVALO 2 / AAA0002 / BRANCO", "3 - CAVALO 3 / AAA0003 / BRANCO",
                "4 - CAVALO 4 / AAA0004 / BRANCO" }));
        const std::pair<const char*, QStringList> detail[] = {
            { "QTVIAGEM", { "0", "2", "1", "1", "0" } },
            { "QTDEABS", { "", "", "250,00", "", "0,00" } },
            { "TOTALABS", { "", "", "R$ 1.250,00", "", "R$ 0,00" } },
            { "TOTALDESPESA", { "", "R$ 150,00", "", "", "" } },
            { "KMRODADO", { "", "", "600", "", "200" } },
            { "MEDIA_KM", { "", "", "2,40km", "", "" } },
            { "COMISSAO", { "", "", "R$ 100,00", "R$ 25,00", "" } },
            { "TOTALGASTOS", { "", "R$ 150,00", "R$ 1.350,00", "R$ 25,00", "R$ 0,00" } },
            { "TOTALFRETE", { "", "R$ 4.000,00", "R$ 1.000,00", "R$ 500,00", "" } },
            { "FATURAMENTOLIQ", { "", "R$ 3.850,00", "-R$ 350,00", "R$ 475,00", "R$ 0,00" } },
        };
        for (const auto& [field, wanted] : detail)
            QVERIFY2(texts(r, field) == wanted, qPrintable(QString(field) + ": " + texts(r, field).join(" | ")));

        const std::pair<const char*, QStringList> totals[] = {
            { "QTVIAGEM", { "3", "1", "4" } },
            { "QTDEABS", { "250,00", "0,00", "250,00" } },
            { "TOTALABS", { "R$ 1.250,00", "R$ 0,00", "R$ 1.250,00" } },
            { "TOTALDESPESA", { "R$ 150,00", "R$ 0,00", "R$ 150,00" } },
            { "KMRODADO", { "600", "200", "800" } },
            { "MEDIA_KM", { "2,40", "", "2,40" } },
            { "COMISSAO", { "R$ 100,00", "R$ 25,00", "R$ 125,00" } },
            { "TOTALGASTOS", { "R$ 1.500,00", "R$ 25,00", "R$ 1.525,00" } },
            { "TOTALFRETE", { "R$ 5.000,00", "R$ 500,00", "R$ 5.500,00" } },
            { "FATURAMENTOLIQ", { "R$ 3.500,00", "R$ 475,00", "R$ 3.975,00" } },
        };
        for (const auto& [field, wanted] : totals) {
            const QStringList got = texts(r, QString("Totais.") + field) + texts(r, QString("TotalGeral.") + field);
            QVERIFY2(got == wanted, qPrintable(QString(field) + ": " + got.join(" | ")));
        }
        QCOMPARE(texts(r, "Totais"), QStringList({ "Totais:", "Totais:" }));
        QCOMPARE(texts(r, "TotalGeral"), QStringList({ "Total Geral:" }));
        QCOMPARE(texts(r, "Totais.MEDIA_KM.km"), QStringList({ "km", "km" }));

        // The grand total follows the last group's footer.
        const auto last = r.named("Totais.TOTALFRETE").last();
        const auto grand = r.named("TotalGeral.TOTALFRETE").first();
        QVERIFY(grand.page > last.page || grand.item.rect.top() > last.item.rect.top());

        // Page header and footer on every page.
        for (int p = 0; p < r.pageCount(); ++p) {
            const QStringList onPage = r.texts(p);
            QVERIFY(onPage.contains("Faturamento Por Veiculo"));
            QVERIFY(onPage.contains("Periodo de: 01/03/2026 ate 31/03/2026"));
            QVERIFY(onPage.contains("Relatório Emitidor: 28/03/2026 09:15:00"));
            QVERIFY(onPage.contains("Tramonel / Relatório de Transações Bancária / Desenvolvido por Quensal v1.0"));
        }
        QCOMPARE(r.cutTexts().size(), 0);
    }

    // After the table, a chart per branch and one of the vehicles with most freight, each
    // bar as long as its value, the value printed beside it.
    void charts_data() { test::addEngineRows(); }
    void charts()
    {
        QFETCH(int, engine);
        test::TestDatabase t { data::Engine(engine) };
        addMarch(t.db());
        const LaidOutReport r = layOutMarch(t.db());
        const int tablePage = r.named("TotalGeral.TOTALFRETE").first().page;

        struct Bar {
            QString chart;
            QString series;
            QString label;
            QString value;
            double amount;
        };
        const QString v10 = "10 - CAVALO 10 / AAA0010 / BRANCO", v2 = "2 - CAVALO 2 / AAA0002 / BRANCO",
                      v3 = "3 - CAVALO 3 / AAA0003 / BRANCO";
        const Bar bars[] = {
            { "filial", "Fat.Bruto", "1 - MATRIZ", "R$ 5.000,00", 5000 },
            { "filial", "Total.Gastos", "1 - MATRIZ", "R$ 1.500,00", 1500 },
            { "filial", "Fat. Liquido", "1 - MATRIZ", "R$ 3.500,00", 3500 },
            { "filial", "Fat.Bruto", "2 - FILIAL SUL", "R$ 500,00", 500 },
            { "filial", "Total.Gastos", "2 - FILIAL SUL", "R$ 25,00", 25 },
            { "filial", "Fat. Liquido", "2 - FILIAL SUL", "R$ 475,00", 475 },
            { "veiculo", "Fat.Bruto", v10, "R$ 4.000,00", 4000 },
            { "veiculo", "Fat. Liquido", v2, "-R$ 350,00", -350 },
            { "veiculo", "Fat.Bruto", v3, "R$ 500,00", 500 },
        };
        std::map<QString, double> mmPerReal;
        for (const Bar& b : bars) {
            const QString name = b.chart + '/' + b.series + '/' + b.label;
            int page = -1;
            const report::Item* bar = only(r, name, &page);
            QVERIFY2(bar, qPrintable(name));
            QVERIFY2(page > tablePage, qPrintable(name));
            QCOMPARE(bar->kind, report::Item::Kind::Frame);
            QVERIFY(bar->fill.isValid());
            const double scale = bar->rect.width() / std::abs(b.amount);
            if (!mmPerReal.count(b.chart))
                mmPerReal[b.chart] = scale;
            QVERIFY2(std::abs(scale - mmPerReal[b.chart]) < 1e-6, qPrintable(name));
            const report::Item* value = only(r, b.chart + "/valor/" + b.series + '/' + b.label);
            QVERIFY2(value, qPrintable(name));
            QCOMPARE(value->text, b.value);
        }
        // The vehicle chart lists those with freight, the largest first; none without.
        QCOMPARE(texts(r, "veiculo/rotulo"), QStringList({ v10, v2, v3 }));
        QCOMPARE(texts(r, "filial/titulo"),
            QStringList({ "Faturamento por filial (R$) - Periodo de: 01/03/2026 ate 31/03/2026" }));
        QCOMPARE(r.cutTexts().size(), 0);
    }

    void chartKeepsTheTwentyLargest()
    {
        std::vector<reports::RevenueRow> rows;
        for (int i = 1; i <= 25; ++i) {
            reports::RevenueRow row;
            row.veiculo = QString("V%1").arg(i);
            row.filial = "1 - MATRIZ";
            row.totalfrete = double(i * 10);
            rows.push_back(row);
        }
        rows.push_back(reports::RevenueRow {});
        const reports::Chart c = reports::vehicleChart(rows, march);
        QCOMPARE(int(c.lines.size()), 20);
        QCOMPARE(c.lines.front().label, QString("V25"));
        QCOMPARE(c.lines.back().label, QString("V6"));
    }

    void pdf()
    {
        test::TestDatabase t;
        addMarch(t.db());
        QTemporaryDir dir;
        const QString path = dir.filePath("faturamento.pdf");
        QVERIFY(report::writePdf(layOutMarch(t.db()), path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    // The command line writes the report's rows: the header of column names, one line per
    // vehicle in the report's order, empty fields for empty figures.
    void commandLineCsv_data() { test::addEngineRows(); }
    void commandLineCsv()
    {
        QFETCH(int, engine);
        test::TestDatabase t { data::Engine(engine) };
        addMarch(t.db());
        QTemporaryDir dir;
        const QString path = dir.filePath("marco.csv");
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int code = reports::reportCommand(
            { "tramonel", "--relatorio", "faturamento", "--de", "01/03/2026", "--ate", "31/03/2026", "--csv", path },
            t.settings(), out, err, lateMarch);
        QVERIFY2(code == 0, qPrintable(errText));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);

        const QString p = "Periodo de: 01/03/2026 ate 31/03/2026";
        QCOMPARE(lines,
            QStringList({ "PERIODO;FILIAL;VEICULO;QTVIAGEM;QTDEABS;TOTALABS;TOTALDESPESA;KMRODADO;MEDIA_KM;COMISSAO;"
                          "TOTALFRETE;TOTALGASTOS;FATURAMENTOLIQ",
                p + ";1 - MATRIZ;1 - CAVALO 1 / AAA0001 / BRANCO;0;;;;;;;;;",
                p + ";1 - MATRIZ;10 - CAVALO 10 / AAA0010 / BRANCO;2;;;150,00;;;;4000,00;150,00;3850,00",
                p
                    + ";1 - MATRIZ;2 - CAVALO 2 / AAA0002 / "
                      "BRANCO;1;250,00;1250,00;;600,00;2,40;100,00;1000,00;1350,00;-350,00",
                p + ";2 - FILIAL SUL;3 - CAVALO 3 / AAA0003 / BRANCO;1;;;;;;25,00;500,00;25,00;475,00",
                p + ";2 - FILIAL SUL;4 - CAVALO 4 / AAA0004 / BRANCO;0;0,00;0,00;;200,00;;;;0,00;0,00" }));

        // The same rows as the report lays out, line by line.
        const LaidOutReport r = layOutMarch(t.db());
        const QStringList vehicles = texts(r, "VEICULO");
        QCOMPARE(vehicles.size(), lines.size() - 1);
        for (int i = 0; i < vehicles.size(); ++i)
            QCOMPARE(lines.at(i + 1).section(';', 2, 2), vehicles.at(i));
    }

    void commandLineMistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QStringList base { "tramonel", "--relatorio" };
        QTest::newRow("bank report, bad date")
            << base + QStringList { "transacoes", "--de", "01/03/2026", "--ate", "31/04/2026", "--csv", "x.csv" } << 2
            << "dd/mm/aaaa";
        QTest::newRow("bank report, no folder (csv)")
            << base + QStringList { "transacoes", "--de", "01/03/2026", "--ate", "31/03/2026", "--csv", "falta/x.csv" }
            << 1 << "Não foi possível gravar";
        QTest::newRow("bank report, no folder (pdf)")
            << base + QStringList { "transacoes", "--de", "01/03/2026", "--ate", "31/03/2026", "--pdf", "falta/x.pdf" }
            << 1 << "Não foi possível gravar";
        QTest::newRow("unknown") << base
                + QStringList { "frota", "--de", "01/03/2026", "--ate", "31/03/2026", "--pdf", "x.pdf" }
                                 << 2 << "Relatório desconhecido";
        QTest::newRow("no output") << base + QStringList { "faturamento", "--de", "01/03/2026", "--ate", "31/03/2026" }
                                   << 2 << "arquivo de saída";
        QTest::newRow("two outputs") << base
                + QStringList { "faturamento", "--de", "01/03/2026", "--ate", "31/03/2026", "--pdf", "a.pdf", "--csv",
                      "a.csv" } << 2 << "arquivo de saída";
        QTest::newRow("bad date") << base
                + QStringList { "faturamento", "--de", "31/02/2026", "--ate", "31/03/2026", "--pdf", "x.pdf" }
                                  << 2 << "dd/mm/aaaa";
        QTest::newRow("no period") << base + QStringList { "faturamento", "--pdf", "x.pdf" } << 2 << "--de e --ate";
        for (const char* report : { "faturamento", "transacoes", "custokm" })
            QTest::newRow(qPrintable(QString("%1, period backwards").arg(report)))
                << base + QStringList { report, "--de", "01/04/2026", "--ate", "31/03/2026", "--csv", "x.csv" } << 2
                << "posterior à data final";
        QTest::newRow("password in the address") << base
                + QStringList { "faturamento", "--de", "01/03/2026", "--ate", "31/03/2026", "--csv", "x.csv",
                      "--database", "postgres://ana:s3gr3do@127.0.0.1:1/frota" }
                                                 << 2 << "~/.pgpass";
    }
    void commandLineMistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        test::TestDatabase t;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        QCOMPARE(reports::reportCommand(arguments, t.settings(), out, err, lateMarch), code);
        QVERIFY2(errText.contains(message), qPrintable(errText));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // The other files the command writes, each recognised by its first bytes.
    void commandLineFiles_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("magic");
        for (const QString report : { "faturamento", "transacoes", "custokm" }) {
            QTest::addRow("%s pdf", qPrintable(report)) << report << "--pdf" << QByteArray("%PDF-");
            QTest::addRow("%s xlsx", qPrintable(report)) << report << "--xlsx" << QByteArray("PK\x03\x04");
        }
    }
    void commandLineFiles()
    {
        QFETCH(QString, report);
        QFETCH(QString, option);
        QFETCH(QByteArray, magic);
        test::TestDatabase t;
        addReportData(report, t.db());
        QTemporaryDir dir;
        const QString path = dir.filePath("marco" + option.mid(1).prepend('.'));
        QString outText, errText;
        QVERIFY2(marchCommand(report, option, path, t, &outText, &errText) == 0, qPrintable(errText));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(magic.size()), magic);
        QVERIFY(outText.contains(path));
    }

    // The bank report's rows as the report orders them: rows without a bank first, then by
    // bank and account; the period's days whole, nothing of the days around it.
    void commandLineTransactionsCsv_data() { test::addEngineRows(); }
    void commandLineTransactionsCsv()
    {
        QFETCH(int, engine);
        using N = test::FinanceNames;
        test::TestDatabase t { data::Engine(engine) };
        addMarchTransactions(t.db());
        QTemporaryDir dir;
        const QString path = dir.filePath("transacoes.csv");
        QString errText;
        QVERIFY2(marchCommand("transacoes", "--csv", path, t, nullptr, &errText) == 0, qPrintable(errText));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
        const QString banco = N::banco + ";" + N::conta;
        QCOMPARE(lines,
            QStringList({ "ID;Historico;Data;Banco;Conta;Destinatario;Operação;Credito;Debito;Cred/Deb",
                "0006;TESTE;10/03/2026 10:00:00;;;;" + N::debito + ";0,00;-7,00;-7,00",
                "0002;TESTE;01/03/2026;" + banco + ";" + N::fornecedor + ";" + N::credito + ";1234,50;0,00;1234,50",
                "0003;TESTE;15/03/2026 10:00:00;" + N::banco + ";" + N::outraConta + ";;" + N::debito
                    + ";0,00;-25,50;-25,50",
                "0004;TESTE;31/03/2026 23:59:59;" + N::outroBanco + ";" + N::conta + ";;" + N::debito
                    + ";0,00;-40,00;-40,00" }));

        // The same rows, line by line, as the printed report lays them out.
        const LaidOutReport r = finance::buildTransactionsReport(
            t.db(), finance::TransactionFilter::period(march.de, march.ate), printedAt);
        const QStringList ids = texts(r, "IDTRANSACOES");
        const QStringList amounts = texts(r, "VALOR");
        QCOMPARE(ids.size(), lines.size() - 1);
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(lines.at(i + 1).section(';', 0, 0), ids.at(i));
            QCOMPARE(lines.at(i + 1).section(';', 9, 9), QString(amounts.at(i)).remove('.'));
        }
    }

    // The bank report's PDF holds its headings and totals as text.
    void commandLineTransactionsPdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        using N = test::FinanceNames;
        test::TestDatabase t;
        addMarchTransactions(t.db());
        QTemporaryDir dir;
        const QString path = dir.filePath("transacoes.pdf");
        QString errText;
        QVERIFY2(marchCommand("transacoes", "--pdf", path, t, nullptr, &errText) == 0, qPrintable(errText));
        QProcess p;
        p.start(pdftotext, { "-layout", path, "-" });
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& expected : QStringList { "Transações Bancária", "Banco/Conta:", N::banco + " / " + N::conta,
                 N::banco + " / " + N::outraConta, N::outroBanco + " / " + N::conta, N::fornecedor,
                 "Total Geral:", "1.234,50", "-72,50", "1.162,00" })
            QVERIFY2(text.contains(expected), qPrintable(expected));
        for (const char* outside : { "-999,99", "-888,88" })
            QVERIFY2(!text.contains(QLatin1String(outside)), outside);
    }

    // The screen: its controls, the period of the current month, the run off the GUI
    // thread and the preview with the report's pages.
    void screen()
    {
        test::TestDatabase t;
        addMarch(t.db());
        app::Screens screens(t.db());
        ui::Messages::Recorder messages;
        reports::Tf_Relatorio* s = screens.f_Relatorio();
        QCOMPARE(s->windowTitle(), QString("Relatório"));
        QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(s->findChild<QLabel*>("Label1")->text(), QString("Relaório de Faturamento Por Veiculo"));
        QCOMPARE(s->findChild<QLabel*>("Label2")->text(), QString("X"));
        QCOMPARE(s->findChild<QPushButton*>("SpeedButton1")->text(), QString("Gerar Relatório"));
        auto* de = s->findChild<ui::DateEdit*>("DateTimePicker1");
        auto* ate = s->findChild<ui::DateEdit*>("DateTimePicker2");
        QVERIFY(de && ate);

        ui::Modality::showModal(s);
        const QDate today = QDate::currentDate();
        QCOMPARE(de->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(ate->date(), today);

        de->setDate(march.de);
        ate->setDate(march.ate);
        s->setToday(lateMarch);
        QSignalSpy done(s, &reports::Tf_Relatorio::reportFinished);
        QTest::mouseClick(s->findChild<QPushButton*>("SpeedButton1"), Qt::LeftButton);
        QVERIFY(s->isRunning() || done.count() == 1);
        QVERIFY(done.count() == 1 || done.wait(20000));
        QVERIFY(messages.records().isEmpty());
        report::PreviewWindow* p = s->preview();
        QVERIFY(p);
        QCOMPARE(p->objectName(), QString("ppReport1"));
        QCOMPARE(p->report().named("VEICULO").size(), 5);
        QVERIFY(p->findChild<QPushButton*>("btnExportar"));
        p->close();

        // An empty date is named and nothing runs.
        de->clear();
        QTest::mouseClick(s->findChild<QPushButton*>("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(messages.records().size(), 1);
        QCOMPARE(messages.records().first().caption, QString("Atenção !"));
        QVERIFY(!s->isRunning());

        // Without a title bar the window is dragged by its background.
        const QPoint before = s->pos();
        const QPoint grip(s->width() - 40, s->height() - 20);
        const QPoint global = s->mapToGlobal(grip);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(grip), QPointF(global), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(s, &press);
        QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)), QPointF(global + QPoint(30, 20)),
            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(s, &drag);
        QCOMPARE(s->pos(), before + QPoint(30, 20));

        // Esc closes the borderless window, and so does its "X".
        QTest::keyClick(s, Qt::Key_Escape);
        QVERIFY(!s->isVisible());
        ui::Modality::showModal(s);
        QVERIFY(s->isVisible());
        QTest::mouseClick(s->findChild<QLabel*>("Label2"), Qt::LeftButton);
        QVERIFY(!s->isVisible());
    }

    // A run that is cancelled reports nothing; a later one does.
    void cancelledRunIsDropped()
    {
        test::TestDatabase t;
        addMarch(t.db());
        reports::RevenueJob job;
        int done = 0;
        job.start(t.settings(), march, lateMarch, { [&](reports::RevenueJob::Result) { ++done; }, {} });
        job.cancel();
        QVERIFY(!job.isRunning());
        std::vector<reports::RevenueRow> rows;
        job.start(t.settings(), march, lateMarch,
            { [&](reports::RevenueJob::Result r) {
                 ++done;
                 rows = std::move(r.rows);
             },
                {} });
        QTRY_VERIFY_WITH_TIMEOUT(!job.isRunning(), 20000);
        QTest::qWait(50);
        QCOMPARE(done, 1);
        QCOMPARE(int(rows.size()), 5);
    }
};

QTEST_MAIN(TestRevenueReport)
#include "tst_revenuereport.moc"
