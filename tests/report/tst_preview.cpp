#include "report/Layout.h"
#include "report/PreviewWindow.h"
#include "report/Printing.h"
#include "ui/Messages.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel;
using namespace tramonel::report;

namespace {

LaidOutReport pages(int rows)
{
    Report r;
    r.documentName = "Transações Bancária";
    r.page.landscape = true;
    r.body.source = "ROWS";
    r.body.detail = { 10, { Element::dataField({ 0, 0, 40, 10 }, "N") } };
    Rows data;
    for (int i = 0; i < rows; ++i)
        data.append({ { "N", i } });
    return layOut(r, { { "ROWS", data } });
}

int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

QLabel* sheetOf(const PreviewWindow& w)
{
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->pixmap().isNull())
            return l;
    }
    return nullptr;
}

QSizeF sheetSize(const PreviewWindow& w)
{
    const QLabel* sheet = sheetOf(w);
    return sheet ? sheet->pixmap().deviceIndependentSize() : QSizeF();
}

QPushButton* buttonWithTip(const PreviewWindow& w, const QString& tip)
{
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (b->toolTip() == tip)
            return b;
    }
    return nullptr;
}

// A portrait page taller than the window.
LaidOutReport portraitPage()
{
    Report r;
    r.page.paper = Paper::Letter;
    r.pageFooter = { 6, { Element::label({ 0, 0, 60, 6 }, "assinatura") } };
    return layOut(r, {});
}

QLabel* pageLabel(const PreviewWindow& w)
{
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->text().startsWith("Página"))
            return l;
    }
    return nullptr;
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void navigationAndZoom()
    {
        const LaidOutReport report = pages(45); // 19 rows a page on landscape A4
        QCOMPARE(report.pageCount(), 3);
        PreviewWindow w(report);
        w.show();
        QLabel* label = pageLabel(w);
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Página 1 de 3"));

        const QString tips[] = { "Primeira página", "Página anterior", "Próxima página", "Última página" };
        QPushButton* buttons[4] = {};
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            for (int i = 0; i < 4; ++i)
                buttons[i] = b->toolTip() == tips[i] ? b : buttons[i];
        }
        for (QPushButton* b : buttons)
            QVERIFY(b);
        QVERIFY(!buttons[1]->isEnabled());
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(w.currentPage(), 1);
        QTest::mouseClick(buttons[3], Qt::LeftButton);
        QCOMPARE(w.currentPage(), 2);
        QCOMPARE(label->text(), QString("Página 3 de 3"));
        QVERIFY(!buttons[2]->isEnabled());
        w.showPage(7);
        QCOMPARE(w.currentPage(), 2);
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(w.currentPage(), 0);

        QLabel* sheet = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            sheet = !l->pixmap().isNull() ? l : sheet;
        QVERIFY(sheet);
        w.setZoom(1.0);
        const double width = sheet->pixmap().deviceIndependentSize().width();
        QVERIFY(width > sheet->pixmap().deviceIndependentSize().height()); // landscape
        w.setZoom(2.0);
        QVERIFY(qAbs(sheet->pixmap().deviceIndependentSize().width() - 2 * width) <= 2);
        QCOMPARE(w.printButton()->text(), QString("Imprimir"));
        QCOMPARE(w.savePdfButton()->text(), QString("Salvar PDF"));
    }

    // The whole page shows at first; zoom steps up and down from there, and "Página
    // inteira" (or Ctrl+0) brings the whole page back.
    void opensWithTheWholePage_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("buttons") << false;
        QTest::newRow("keys") << true;
    }
    void opensWithTheWholePage()
    {
        QFETCH(bool, keyboard);
        PreviewWindow w(portraitPage());
        w.resize(700, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* scroll = w.findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(w.fitsPage());

        const QSizeF fitted = sheetSize(w);
        const QSize viewport = scroll->viewport()->size();
        QVERIFY2(fitted.width() <= viewport.width() && fitted.height() <= viewport.height(),
            qPrintable(QString("page %1x%2 in %3x%4")
                           .arg(fitted.width())
                           .arg(fitted.height())
                           .arg(viewport.width())
                           .arg(viewport.height())));
        QVERIFY(fitted.height() >= viewport.height() - 20); // a portrait page fills the height
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QVERIFY(w.zoom() < 1.0);

        const auto act = [&](const QString& tip, QKeyCombination key) {
            if (keyboard) {
                QTest::keyClick(&w, key.key(), key.keyboardModifiers());
            } else {
                QPushButton* b = buttonWithTip(w, tip);
                QVERIFY2(b, qPrintable(tip));
                QTest::mouseClick(b, Qt::LeftButton);
            }
        };
        if (keyboard) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }

        const double fittedZoom = w.zoom();
        act("Ampliar", Qt::CTRL | Qt::Key_Plus);
        QVERIFY(!w.fitsPage());
        QVERIFY(w.zoom() > fittedZoom);
        QVERIFY(sheetSize(w).height() > fitted.height());
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible()); // shown once the layout settles

        act("Reduzir", Qt::CTRL | Qt::Key_Minus);
        act("Reduzir", Qt::CTRL | Qt::Key_Minus);
        QVERIFY(w.zoom() < fittedZoom);
        QVERIFY(sheetSize(w).height() < fitted.height());

        act("Página inteira", Qt::CTRL | Qt::Key_0);
        QVERIFY(w.fitsPage());
        QCOMPARE(sheetSize(w), fitted);

        // Fitted, it follows the window's size.
        w.resize(700, 800);
        QTRY_VERIFY(sheetSize(w).height() > fitted.height());
        QVERIFY(sheetSize(w).height() <= scroll->viewport()->height());
    }

    // A report's own button goes before "Imprimir" in the bar.
    void addedButton()
    {
        PreviewWindow w(portraitPage());
        QPushButton* b = w.addButton("Exportar", "btnExportar");
        QCOMPARE(w.findChild<QPushButton*>("btnExportar"), b);
        QCOMPARE(b->text(), QString("Exportar"));
        w.show();
        QVERIFY(b->isVisible());
        QVERIFY(b->geometry().right() < w.printButton()->geometry().left());
        QCOMPARE(b->parentWidget(), w.printButton()->parentWidget());
    }

    void savePdf()
    {
        ui::Messages::Recorder recorder;
        PreviewWindow w(pages(30));
        QTemporaryDir dir;
        const QString path = dir.filePath("transacoes.pdf");
        QVERIFY(w.savePdf(path));
        QCOMPARE(pdfPages(path), 2);
        QVERIFY(recorder.records().isEmpty());

        QVERIFY(!w.savePdf("/nonexistent/folder/x.pdf"));
        QCOMPARE(recorder.records().size(), 1);
        QCOMPARE(recorder.records().first().caption, QString("Atenção !"));
        QVERIFY(recorder.records().first().text.contains("/nonexistent/folder/x.pdf"));
    }

    void printerGetsTheChosenPages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("printed");
        QTest::newRow("all") << 0 << 0 << 3;
        QTest::newRow("range") << 2 << 3 << 2;
        QTest::newRow("past the end") << 3 << 9 << 1;
    }
    void printerGetsTheChosenPages()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, printed);
        const LaidOutReport report = pages(45);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(report, printer);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("impresso.pdf"));
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        } else {
            printer.setPrintRange(QPrinter::AllPages);
        }
        QVERIFY(printReport(report, printer));
        QCOMPARE(pdfPages(dir.filePath("impresso.pdf")), printed);
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
