#include "report/Layout.h"
#include "report/Paint.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel::report;

namespace {

LaidOutReport twoPages(Paper paper, bool landscape)
{
    Report r;
    r.documentName = "Teste";
    r.page.paper = paper;
    r.page.landscape = landscape;
    r.pageHeader = { 10,
        { Element::label({ 0, 0, 100, 10 }, "Relatório de teste").bold().size(14),
            Element::systemValue({ 100, 0, 60, 10 }, SystemValue::PageSet).prefix("Pagina: ") } };
    r.body.source = "ROWS";
    r.body.detail = { 8,
        { Element::dataField({ 0, 0, 60, 8 }, "N", "#,0.00;-#,0.00").right().framed(),
            Element::checkBox({ 60, 0, 8, 8 }, "PAGO"), Element::line({ 0, 8, 100, 0 }) } };
    Rows rows;
    for (int i = 0; i < 40; ++i)
        rows.append({ { "N", i * 1000.5 }, { "PAGO", i % 2 ? "S" : "N" } });
    return layOut(r, { { "ROWS", rows } });
}

int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace

class TestOutput : public QObject {
    Q_OBJECT
private slots:
    void pdf_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("pointSize");
        QTest::newRow("A4 portrait") << int(Paper::A4) << false << "595 x 842";
        QTest::newRow("Letter portrait") << int(Paper::Letter) << false << "612 x 792";
        QTest::newRow("A4 landscape") << int(Paper::A4) << true << "842 x 595";
    }
    void pdf()
    {
        QFETCH(int, paper);
        QFETCH(bool, landscape);
        QFETCH(QString, pointSize);
        const LaidOutReport report = twoPages(Paper(paper), landscape);
        QCOMPARE(report.pageCount(), 2);

        QTemporaryDir dir;
        const QString path = dir.filePath("relatorio.pdf");
        QString error;
        QVERIFY2(writePdf(report, path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(pdfPageCount(bytes), report.pageCount());

        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        if (!pdfinfo.isEmpty()) {
            QProcess p;
            p.start(pdfinfo, { path });
            QVERIFY(p.waitForFinished());
            const QString info = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(info.contains(QRegularExpression(QString(R"(Pages:\s+%1\n)").arg(report.pageCount()))),
                qPrintable(info));
            QVERIFY2(info.contains(QRegularExpression(R"(Page size:\s+)" + QRegularExpression::escape(pointSize))),
                qPrintable(info));
            QVERIFY2(info.contains(QRegularExpression(R"(Title:\s+Teste\n)")), qPrintable(info));
        }
    }

    void pdfToAnUnwritablePlaceFails()
    {
        QString error;
        QVERIFY(!writePdf(twoPages(Paper::A4, false), "/nonexistent/folder/x.pdf", &error));
        QVERIFY(error.startsWith("Não foi possível gravar o arquivo \"/nonexistent/folder/x.pdf\""));
    }

    void pageImage()
    {
        const LaidOutReport report = twoPages(Paper::A4, false);
        const QImage image = renderPage(report, 0, 50);
        QCOMPARE(image.size(), QSize(qRound(210 * 50 / 25.4), qRound(297 * 50 / 25.4)));
        // Ink where the first row's frame and line are, paper in the right margin.
        const auto dark = [&](double xMm, double yMm) {
            return qGray(image.pixel(qRound(xMm * 50 / 25.4), qRound(yMm * 50 / 25.4))) < 160;
        };
        QVERIFY(dark(6.35 + 30, 6.35 + 10 + 8));
        QVERIFY(!dark(205, 150));

        // A filled frame is painted inside in its colour.
        Report filled;
        filled.body.detail = { 20, { Element::frame({ 10, 0, 40, 20 }).filled(QColor(0, 0, 255)) } };
        const QImage bar = renderPage(layOut(filled, {}), 0, 50);
        const QRgb inside = bar.pixel(qRound((6.35 + 30) * 50 / 25.4), qRound((6.35 + 10) * 50 / 25.4));
        QVERIFY(qBlue(inside) > 200 && qRed(inside) < 60);

        QTemporaryDir dir;
        const QString png = dir.filePath("p2.png");
        QVERIFY(savePng(report, 1, png, 40));
        QImage loaded(png);
        QCOMPARE(loaded.width(), qRound(210 * 40 / 25.4));
    }
};

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
