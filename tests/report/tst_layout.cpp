/*
 * Tests layOut, which places a Report's bands on pages using a DataSet of named row lists and
 * returns a LaidOutReport whose pages hold positioned Items. Each test builds a small report, lays
 * it out at the fixed print time, and finds items by element name, text, band or section to check
 * their page, rectangle in millimetres and text. The cases cover group breaks and sums,
 * keep-together, page headers and footers with page counts, chained subreports, growing text,
 * checkboxes, rows read from an SQL query, paper sizes and margins, and the cutTexts check for
 * text that does not fit its rectangle.
 */
#include "report/Layout.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace tramonel::report;

// Lets an Element travel through a QTest data column, as cutTexts_data needs.
Q_DECLARE_METATYPE(Element)

namespace {

// A fixed print time gives the date and time system values a known text.
const QDateTime kPrinted(QDate(2026, 12, 12), QTime(21, 30, 0));

// Builds one Row per value list, pairing fields with values by position; a value list shorter than
// fields leaves the remaining fields as empty QVariants.
Rows makeRows(const QStringList& fields, const QList<QVariantList>& values)
{
    Rows rows;
    for (const QVariantList& v : values) {
        Row row;
        for (int i = 0; i < fields.size(); ++i)
            row.insert(fields.at(i), v.value(i));
        rows.append(row);
    }
    return rows;
}

// Builds n rows with GRUPO set to group and N running from 1 to n, so the sum of N is n(n+1)/2,
// for example 55 for n = 10.
Rows numbered(int n, const QString& group = "G")
{
    Rows rows;
    for (int i = 1; i <= n; ++i)
        rows.append({ { "GRUPO", group }, { "N", i } });
    return rows;
}

// Collects every item of the given band, in page order, together with its page index; an empty
// section matches items of any section.
QList<Located> inBand(const LaidOutReport& r, BandKind band, const QString& section = {})
{
    QList<Located> out;
    for (int p = 0; p < r.pageCount(); ++p) {
        for (const Item& item : r.pages.at(p).items) {
            if (item.band == band && (section.isEmpty() || item.section == section))
                out.append({ p, item });
        }
    }
    return out;
}

// A4 portrait, 6.35 mm margins: 284.3 mm of printable height.
Report listing(double detailHeight = 10)
{
    // The detail has one field named n, so out.named("n") yields one item per printed row.
    Report r;
    r.body.source = "ROWS";
    r.body.detail = { detailHeight, { Element::dataField({ 0, 0, 40, detailHeight }, "N").named("n") } };
    return r;
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void nestedGroupsWithSums()
    {
        // Groups follow the order of the rows: bank 1 comes back after bank 2.
        const Rows rows = makeRows({ "BANCO", "CONTA", "VALOR", "MEDIA" },
            {
                { 1, "C1", 10.0, 4.0 },
                { 1, "C1", 20.5, QVariant() },
                { 1, "C2", -5.0, 8.0 },
                { 2, "C9", 100.0, 1.0 },
                { 1, "C1", 1.0, 2.0 },
            });
        // The groups nest as bank, then account, each with a header and a footer; the last Group
        // field is the keep-together flag that keepTogether toggles.
        Report r;
        r.body.source = "LANC";
        r.body.title = { 8, { Element::label({ 0, 0, 100, 8 }, "Transações") } };
        Group bank { "banco", "BANCO", {}, {}, {}, true };
        bank.header = { 6, { Element::dataField({ 0, 0, 60, 6 }, "BANCO").prefix("Banco: ") } };
        bank.footer = { 6,
            { Element::sum({ 100, 0, 40, 6 }, "VALOR", "#,0.00;-#,0.00").prefix("Totais: ").named("bankSum"),
                Element::count({ 140, 0, 20, 6 }).prefix("n=") } };
        Group account { "conta", "CONTA", {}, {}, {}, true };
        account.header = { 6, { Element::dataField({ 0, 0, 60, 6 }, "CONTA").prefix("Conta: ") } };
        // The over("banco") sum shows the whole current bank group's total in each account footer:
        // 25,50 even after C1, when only 30,50 had been read, as the expected texts show.
        account.footer = { 6,
            { Element::sum({ 100, 0, 40, 6 }, "VALOR", "#,0.00;-#,0.00").prefix("Conta: "),
                Element::sum({ 140, 0, 40, 6 }, "VALOR", "#,0.00").over("banco").prefix("Banco até aqui: ") } };
        r.body.groups = { bank, account };
        r.body.detail = { 5, { Element::dataField({ 100, 0, 40, 5 }, "VALOR", "#,0.00;-#,0.00").right() } };
        // The summary sum is 10 + 20.5 - 5 + 100 + 1 = 126.5, printed with the money format that
        // puts negatives in parentheses.
        r.body.summary = { 6,
            { Element::sum({ 100, 0, 40, 6 }, "VALOR", "$#,0.00;($#,0.00)").prefix("Geral: "),
                Element::average({ 140, 0, 40, 6 }, "MEDIA", "#,0.00").prefix("Média: "),
                Element::ratio({ 180, 0, 40, 6 }, "VALOR", "MEDIA", "#,0.00").prefix("Razão: ") } };

        const LaidOutReport out = layOut(r, { { "LANC", rows } }, kPrinted);
        QCOMPARE(out.pageCount(), 1);
        const QStringList expected {
            "Transações", "Banco: 1", "Conta: C1", "10,00", "20,50", "Conta: 30,50", "Banco até aqui: 25,50",
            "Conta: C2", "-5,00", "Conta: -5,00", "Banco até aqui: 25,50", "Totais: 25,50", "n=3", "Banco: 2",
            "Conta: C9", "100,00", "Conta: 100,00", "Banco até aqui: 100,00", "Totais: 100,00", "n=1", "Banco: 1",
            "Conta: C1", "1,00", "Conta: 1,00", "Banco até aqui: 1,00", "Totais: 1,00", "n=1", "Geral: R$ 126,50",
            "Média: 3,75", // the empty value is left out: (4 + 8 + 1 + 2) / 4
            "Razão: 8,43", // of the sums: 126,50 / 15, not an average of each row's
        };
        QCOMPARE(out.texts(0), expected);

        // Bank 1 comes back after bank 2, so its group opens twice; the bank footer therefore
        // prints three times, once for each run of equal BANCO values.
        const QList<Located> sums = out.named("bankSum");
        QCOMPARE(sums.size(), 3);
        QCOMPARE(sums.first().item.band, BandKind::GroupFooter);
        QCOMPARE(sums.first().item.group, QString("banco"));
        // Bands stack: title 8 + header 6 + header 6 + two details 10 + footer 6 = 36 mm below the margin.
        QCOMPARE(out.withText("Conta: C2").first().item.rect.top(), 6.35 + 36);
    }

    void keepTogether_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("secondGroupPage");
        QTest::addColumn<int>("secondGroupDetailsOnFirstPage");
        QTest::newRow("kept together") << true << 1 << 0;
        // In the split case, 64.3 mm remain after the first group; header B takes 10 mm, and 5
        // rows of 10 mm fit in the 54.3 mm left.
        QTest::newRow("split") << false << 0 << 5;
    }
    void keepTogether()
    {
        QFETCH(bool, keep);
        QFETCH(int, secondGroupPage);
        QFETCH(int, secondGroupDetailsOnFirstPage);
        // First group: 10 + 20 x 10 + 10 = 220 mm; 64.3 mm remain, the second needs 120.
        Report r = listing();
        // keep sets the group's keep-together flag: when it is set, group B, which cannot fit in
        // the room left, starts at the top of page 1.
        Group g { "g", "GRUPO", {}, {}, {}, keep };
        g.header = { 10, { Element::dataField({ 0, 0, 60, 10 }, "GRUPO").named("header") } };
        g.footer = { 10, { Element::sum({ 0, 0, 60, 10 }, "N").named("footer") } };
        r.body.groups = { g };
        const LaidOutReport out = layOut(r, { { "ROWS", numbered(20, "A") + numbered(10, "B") } }, kPrinted);

        QCOMPARE(out.pageCount(), 2);
        const QList<Located> headers = out.named("header");
        QCOMPARE(headers.size(), 2);
        QCOMPARE(headers.at(1).item.text, QString("B"));
        QCOMPARE(headers.at(1).page, secondGroupPage);
        if (keep)
            QCOMPARE(headers.at(1).item.rect.top(), 6.35);
        int onFirst = 0;
        // Counts rows printed under B's header on page 0; when B has moved to page 1 the header
        // check fails and the count stays 0.
        for (const Located& l : out.named("n"))
            onFirst += l.page == 0 && l.item.rect.top() > headers.at(1).item.rect.top() && headers.at(1).page == 0;
        QCOMPARE(onFirst, secondGroupDetailsOnFirstPage);
        QCOMPARE(out.named("n").size(), 30);
        // Group B's footer sums N over 1..10 = 55, wherever its rows were printed.
        QCOMPARE(out.named("footer").at(1).item.text, QString("55"));
    }

    // Group B needs 10 + 40 x 10 = 410 mm, more than a page, so keep-together moves it once and
    // then it splits. Page 1 holds its header and 27 rows (280 mm), and page 2 holds the last 13.
    void groupLongerThanAPageStillPrintsEveryRow()
    {
        Report r = listing();
        Group g { "g", "GRUPO", {}, { 10, { Element::dataField({ 0, 0, 60, 10 }, "GRUPO").named("header") } }, {},
            true };
        r.body.groups = { g };
        const LaidOutReport out = layOut(r, { { "ROWS", numbered(3, "A") + numbered(40, "B") } }, kPrinted);
        QCOMPARE(out.named("n").size(), 43);
        QCOMPARE(out.named("header").at(1).page, 1); // moved once, then split
        QCOMPARE(out.pageCount(), 3);
        // No item may end below the bottom margin at 297 - 6.35 mm; 1e-9 absorbs rounding.
        for (const Page& page : out.pages) {
            for (const Item& item : page.items)
                QVERIFY(item.rect.bottom() <= 297 - 6.35 + 1e-9);
        }
    }

    void pageFooterOnFirstPage_data()
    {
        QTest::addColumn<bool>("onFirst");
        QTest::addColumn<QList<int>>("footerPages");
        QTest::addColumn<int>("rowsOnFirstPage");
        QTest::newRow("every page") << true << QList<int> { 0, 1 } << 27; // (284.3 - 12) / 10
        QTest::newRow("not on the first") << false << QList<int> { 1 } << 28;
    }
    void pageFooterOnFirstPage()
    {
        QFETCH(bool, onFirst);
        QFETCH(QList<int>, footerPages);
        QFETCH(int, rowsOnFirstPage);
        Report r = listing();
        r.pageFooter = { 12, { Element::label({ 0, 2, 100, 6 }, "Rodapé").named("footer") } };
        r.pageFooterOnFirstPage = onFirst;
        const LaidOutReport out = layOut(r, { { "ROWS", numbered(40) } }, kPrinted);

        QCOMPARE(out.pageCount(), 2);
        QList<int> pages;
        for (const Located& l : out.named("footer")) {
            pages.append(l.page);
            // The footer band sits at the foot of the printable area, at 297 - 6.35 - 12, and the
            // label lies 2 mm into it.
            QCOMPARE(l.item.rect.top(), 297 - 6.35 - 12 + 2);
            QCOMPARE(l.item.band, BandKind::PageFooter);
        }
        QCOMPARE(pages, footerPages);
        int first = 0;
        for (const Located& l : out.named("n"))
            first += l.page == 0;
        QCOMPARE(first, rowsOnFirstPage);
    }

    // Page count and 'page of pages' text must already be right on page 1. A 10 mm header and a 5
    // mm footer leave 269.3 mm, which holds 26 rows, so row 27 opens page 2.
    void systemValuesKnowThePageCount()
    {
        Report r = listing();
        r.pageHeader = { 10,
            { Element::systemValue({ 0, 0, 40, 5 }, SystemValue::PageSet).prefix("Pagina: ").named("set"),
                Element::systemValue({ 40, 0, 60, 5 }, SystemValue::PrintDateTime).named("printed") } };
        r.pageFooter = { 5,
            { Element::systemValue({ 0, 0, 20, 5 }, SystemValue::PageNumber).named("number"),
                Element::systemValue({ 20, 0, 20, 5 }, SystemValue::PageCount).named("count"),
                Element::systemValue({ 40, 0, 40, 5 }, SystemValue::PrintDate).named("date") } };
        const LaidOutReport out = layOut(r, { { "ROWS", numbered(30) } }, kPrinted);

        QCOMPARE(out.pageCount(), 2);
        const auto texts = [&](const QString& name) {
            QStringList t;
            for (const Located& l : out.named(name))
                t.append(l.item.text);
            return t;
        };
        QCOMPARE(texts("set"), QStringList({ "Pagina: 1 de 2", "Pagina: 2 de 2" }));
        QCOMPARE(texts("number"), QStringList({ "1", "2" }));
        QCOMPARE(texts("count"), QStringList({ "2", "2" }));
        QCOMPARE(texts("printed"), QStringList({ "12/12/2026 21:30:00", "12/12/2026 21:30:00" }));
        QCOMPARE(texts("date"), QStringList({ "12/12/2026", "12/12/2026" }));
        // Rows start under the header on both pages.
        QCOMPARE(out.named("n").first().item.rect.top(), 6.35 + 10);
        QCOMPARE(out.withText("27").first().page, 1);
        QCOMPARE(out.withText("27").first().item.rect.top(), 6.35 + 10);
    }

    // The body has no source, so its detail prints once (one 'Corpo'). Each subreport follows in
    // order, using its own source, while the page header and footer read other sources through a
    // calculated element and from().
    void subreportsFollowEachOther()
    {
        DataSet data {
            { "VIAGEM", makeRows({ "IDVIAGEMFORMATADO", "NOME" }, { { "00000042", "JOSE" } }) },
            { "ABS", makeRows({ "VALORTOTAL" }, { { 100.0 }, { 150.0 }, { 50.0 } }) },
            { "DESP", makeRows({ "VALOR" }, { { 20.0 }, { 30.0 } }) },
            { "VAZIO", {} },
        };
        Report r;
        r.pageHeader = { 10, { Element::calculated({ 0, 0, 100, 10 }, [](const Context& c) {
                            return "Viagem - " + c.value("VIAGEM", "IDVIAGEMFORMATADO").toString();
                        }).named("title") } };
        r.pageFooter = { 8,
            { Element::dataField({ 0, 0, 60, 8 }, "NOME").from("VIAGEM").named("driver"),
                Element::sum({ 60, 0, 60, 8 }, "VALORTOTAL", "#,0.00").from("ABS").named("fuelTotal") } };
        r.body.detail = { 20, { Element::label({ 0, 0, 100, 20 }, "Corpo") } };

        const auto list = [](const QString& name, const QString& source, const QString& caption, const QString& field,
                              bool summary) {
            Section s;
            s.name = name;
            s.source = source;
            s.title = { 7, { Element::label({ 0, 0, 100, 7 }, caption).bold().size(11).center() } };
            s.detail = { 5, { Element::dataField({ 0, 0, 40, 5 }, field, "#,0.00;-#,0.00").named(name) } };
            if (summary)
                s.summary = { 6, { Element::sum({ 0, 0, 40, 6 }, field, "#,0.00;-#,0.00").prefix("Total: ") } };
            return s;
        };
        // The empty VAZIO source still prints its title and its summary, with a zero total, but no
        // detail.
        r.body.subreports = { list("abs", "ABS", "Controle de abastecimentos", "VALORTOTAL", true),
            list("desp", "DESP", "Controle de despesa", "VALOR", false),
            list("vazio", "VAZIO", "Nada", "VALOR", true) };

        const LaidOutReport out = layOut(r, data, kPrinted);
        QCOMPARE(out.pageCount(), 1);
        // Page footer texts come after the body's in the page's item order, and the footer sum
        // over ABS gives 100 + 150 + 50 = 300,00.
        QCOMPARE(out.texts(0),
            QStringList({ "Viagem - 00000042", "Corpo", "Controle de abastecimentos", "100,00", "150,00", "50,00",
                "Total: 300,00", "Controle de despesa", "20,00", "30,00", "Nada", "Total: 0,00", "JOSE", "300,00" }));
        // Each subreport starts where the one before ended.
        const double top = 6.35 + 10 + 20;
        // abs begins below the 10 mm header and 20 mm body detail. desp follows after abs's 7 mm
        // title, three 5 mm rows and 6 mm summary, 28 mm in all. vazio follows after desp's title
        // and two rows, since desp has no summary.
        QCOMPARE(inBand(out, BandKind::Title, "abs").first().item.rect.top(), top);
        QCOMPARE(inBand(out, BandKind::Title, "desp").first().item.rect.top(), top + 7 + 3 * 5 + 6);
        QCOMPARE(inBand(out, BandKind::Title, "vazio").first().item.rect.top(), top + 28 + 7 + 2 * 5);
        QVERIFY(inBand(out, BandKind::Detail, "vazio").isEmpty());
    }

    // A section that asks for a page of its own gets one, unless nothing came before it.
    void sectionOnANewPage_data()
    {
        QTest::addColumn<bool>("listFirst");
        QTest::addColumn<int>("chartPage");
        QTest::newRow("after a list") << true << 1;
        QTest::newRow("first thing printed") << false << 0;
    }
    // The chart section has no source, yet its detail prints once; after a list it opens page 1 at
    // the top margin.
    void sectionOnANewPage()
    {
        QFETCH(bool, listFirst);
        QFETCH(int, chartPage);
        Section list;
        list.name = "list";
        list.source = "ROWS";
        list.detail = { 5, { Element::dataField({ 0, 0, 40, 5 }, "N").named("n") } };
        Section chart;
        chart.name = "chart";
        chart.newPage = true;
        chart.detail = { 20, { Element::frame({ 0, 0, 30, 10 }).filled(Qt::blue).named("bar") } };
        Report r;
        r.body.subreports = listFirst ? std::vector<Section> { list, chart } : std::vector<Section> { chart };
        const LaidOutReport out = layOut(r, { { "ROWS", numbered(3) } }, kPrinted);
        QCOMPARE(out.pageCount(), chartPage + 1);
        const QList<Located> bars = out.named("bar");
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.first().page, chartPage);
        QCOMPARE(bars.first().item.rect.top(), 6.35);
        QCOMPARE(bars.first().item.fill, QColor(Qt::blue));
    }

    void subreportContinuesOnTheNextPage()
    {
        Rows many;
        for (int i = 0; i < 60; ++i)
            many.append({ { "V", i } });
        Report r;
        r.pageHeader = { 10, { Element::label({ 0, 0, 100, 10 }, "Cabeçalho").named("head") } };
        r.body.detail = { 20, { Element::label({ 0, 0, 100, 20 }, "Corpo") } };
        Section a { "a", "A", { 7, { Element::label({ 0, 0, 50, 7 }, "A") } }, {},
            { 5, { Element::dataField({ 0, 0, 40, 5 }, "V").named("a") } }, {}, {} };
        Section b { "b", "B", { 7, { Element::label({ 0, 0, 50, 7 }, "B").named("bTitle") } }, {},
            { 5, { Element::dataField({ 0, 0, 40, 5 }, "V") } }, {}, {} };
        r.body.subreports = { a, b };
        const LaidOutReport out = layOut(r, { { "A", many }, { "B", many.mid(0, 2) } }, kPrinted);

        QCOMPARE(out.pageCount(), 2);
        // The page header repeats on the continuation page, and A's rows resume just below it.
        QCOMPARE(out.named("head").size(), 2);
        // 284.3 - 10 - 20 - 7 = 247.3 mm hold 49 rows of A; the rest and B follow on page 2.
        const QList<Located> rowsOfA = out.named("a");
        QCOMPARE(rowsOfA.at(48).page, 0);
        QCOMPARE(rowsOfA.at(49).page, 1);
        QCOMPARE(rowsOfA.at(49).item.rect.top(), 6.35 + 10);
        const Located bTitle = out.named("bTitle").first();
        QCOMPARE(bTitle.page, 1);
        // Page 2 holds the remaining 11 rows of A (55 mm), then B's title.
        QCOMPARE(bTitle.item.rect.top(), 6.35 + 10 + 11 * 5);
    }

    // Only the exact text S ticks a box; lower case s, empty and null do not. The field-bound box
    // and the one driven by the script that makes the same test agree on every row.
    void checkBoxes_data()
    {
        QTest::addColumn<QVariant>("paid");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("S") << QVariant("S") << true;
        QTest::newRow("N") << QVariant("N") << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("lower case s") << QVariant("s") << false;
    }
    void checkBoxes()
    {
        QFETCH(QVariant, paid);
        QFETCH(bool, ticked);
        Report r;
        r.body.source = "ABS";
        r.body.detail = { 5,
            { Element::checkBox({ 0, 0, 8, 5 }, "PAGOADIANTAMENTO").framed().named("byField"),
                Element::checkBox({ 10, 0, 8, 5 }, [](const Context& c) {
                    return c.value("PAGOADIANTAMENTO").toString() == "S";
                }).named("byScript") } };
        const LaidOutReport out = layOut(r, { { "ABS", { { { "PAGOADIANTAMENTO", paid } } } } }, kPrinted);
        for (const QString name : { "byField", "byScript" }) {
            const QList<Located> boxes = out.named(name);
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first().item.kind, Item::Kind::CheckBox);
            QCOMPARE(boxes.first().item.checked, ticked);
        }
        QVERIFY(out.named("byField").first().item.border);
    }

    // The growing field in the first row takes more than 10 mm, and the stretched frame in the
    // same band takes that same height. The next row starts right below it, while a short value
    // keeps its row at 5 mm, as does the non-growing field beside it.
    void growingBandPushesTheNextOne()
    {
        const QString longText = QString("TRANSPORTADORA DE CARGAS PESADAS DO INTERIOR ").repeated(4);
        Report r;
        r.body.source = "V";
        r.body.detail = { 5,
            { Element::dataField({ 0, 0, 40, 5 }, "VEICULO").grow().named("text"),
                Element::frame({ 0, 0, 100, 5 }).stretched().named("box"),
                Element::dataField({ 50, 0, 20, 5 }, "N").named("n") } };
        const LaidOutReport out
            = layOut(r, { { "V", makeRows({ "VEICULO", "N" }, { { longText, 1 }, { "CURTO", 2 } }) } }, kPrinted);

        const QList<Located> texts = out.named("text");
        const QList<Located> boxes = out.named("box");
        const double grown = texts.at(0).item.rect.height();
        QVERIFY2(grown > 10, qPrintable(QString::number(grown)));
        QCOMPARE(boxes.at(0).item.rect.height(), grown);
        QCOMPARE(texts.at(1).item.rect.top(), texts.at(0).item.rect.top() + grown);
        QCOMPARE(boxes.at(1).item.rect.height(), 5.0);
        QCOMPARE(out.named("n").at(0).item.rect.height(), 5.0);
    }

    // What lies below a growing text moves down with it; what lies beside it stays, and
    // the stretched cells of its row grow with it.
    void growingTextPushesWhatIsBelow()
    {
        const QString longText = QString("TRANSPORTADORA DE CARGAS PESADAS DO INTERIOR ").repeated(3);
        Report r;
        r.body.source = "V";
        r.body.detail = { 10,
            { Element::label({ 0, 0, 100, 5 }, "Fornecedor:").named("beside"),
                Element::dataField({ 100, 0, 40, 5 }, "NOME").grow().named("name"),
                Element::frame({ 100, 0, 40, 5 }).stretched().named("cell"),
                Element::frame({ 0, 0, 100, 5 }).stretched().named("neighbour"),
                Element::label({ 0, 5, 140, 5 }, "abaixo").named("below") } };
        const LaidOutReport out = layOut(r, { { "V", makeRows({ "NOME" }, { { longText } }) } }, kPrinted);

        const QRectF name = out.named("name").first().item.rect;
        // grown is how far the name field rose beyond its 5 mm.
        const double grown = name.height() - 5;
        QVERIFY2(grown > 5, qPrintable(QString::number(grown)));
        // The label beside the name keeps 5 mm, and the stretched frame on the name's spot matches
        // it exactly. The stretched frame beside it reaches the name's bottom, and the label below
        // moves down to start there.
        QCOMPARE(out.named("beside").first().item.rect.height(), 5.0);
        QCOMPARE(out.named("cell").first().item.rect, name);
        QCOMPARE(out.named("neighbour").first().item.rect.bottom(), name.bottom());
        QCOMPARE(out.named("below").first().item.rect.top(), name.bottom());
        QCOMPARE(out.named("below").first().item.rect.height(), 5.0);
        QVERIFY(out.cutTexts().isEmpty());
    }

    // A list whose title fits at the foot of a page but its first row does not starts
    // on the next page, title and all.
    void titleKeepsWithItsFirstRow_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("titlePage");
        QTest::newRow("both fit") << 26 << 0; // 260 mm used, 18 needed of 24.3
        QTest::newRow("title alone would fit") << 27 << 1; // 14.3 mm left: 8 for the title, not 10 more
    }
    // The second section's title (8 mm) and first row (10 mm) need 18 mm together; after 27 rows
    // of 10 mm only 14.3 mm remain, so both go to page 1.
    void titleKeepsWithItsFirstRow()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, titlePage);
        Section first;
        first.name = "first";
        first.source = "A";
        first.detail = listing().body.detail;
        Section second;
        second.name = "second";
        second.source = "B";
        second.title = { 8, { Element::label({ 0, 0, 60, 8 }, "Controle de despesa").named("title") } };
        second.detail = { 10, { Element::dataField({ 0, 0, 40, 10 }, "N").named("row") } };
        Report r;
        r.body.subreports = { first, second };
        const LaidOutReport out = layOut(r, { { "A", numbered(rowsBefore) }, { "B", numbered(2) } }, kPrinted);
        QCOMPARE(out.named("title").first().page, titlePage);
        QCOMPARE(out.named("row").first().page, titlePage);
    }

    // A footer that grows takes its room from the body: no row prints under it.
    void growingFooterKeepsTheBodyAbove()
    {
        // A 30 mm wide label holding three copies of the text grows past 10 mm, and the body on
        // each page must end above the footer's top.
        Report r = listing();
        r.pageFooter = { 5,
            { Element::label({ 0, 0, 30, 5 }, QString("ASSINATURA DO MOTORISTA RESPONSAVEL ").repeated(3))
                    .grow()
                    .named("footer") } };
        const LaidOutReport out = layOut(r, { { "ROWS", numbered(60) } }, kPrinted);
        QVERIFY(out.pageCount() >= 3);
        for (int p = 0; p < out.pageCount(); ++p) {
            double footerTop = 1e9;
            double bodyBottom = 0;
            for (const Item& item : out.pages.at(p).items) {
                if (item.band == BandKind::PageFooter)
                    footerTop = std::min(footerTop, item.rect.top());
                else
                    bodyBottom = std::max(bodyBottom, item.rect.bottom());
            }
            QVERIFY2(bodyBottom <= footerTop + 1e-6, qPrintable(QString("page %1").arg(p + 1)));
            // Each page holds more than the footer alone, so the taller footer never leaves a page
            // without rows.
            QVERIFY(out.pages.at(p).items.size() > 1);
        }
        // The grown footer still ends at the foot of the printable area, so its extra height comes
        // out of the body's room above it.
        QCOMPARE(out.named("footer").first().item.rect.bottom(), out.setup.printable().bottom());
        QVERIFY(out.named("footer").first().item.rect.height() > 10);
        QVERIFY(out.cutTexts().isEmpty());
    }

    // The check finds every text its rectangle cuts, and only those.
    void cutTexts_data()
    {
        // Growing texts that wrap fit, even a word wider than the column, which is broken; a
        // growing label narrower than one letter is cut. Fixed texts are cut when too wide, when
        // too low for their font size, or when holding two lines.
        QTest::addColumn<Element>("element");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << Element::label({ 0, 0, 40, 5 }, "PEDAGIO") << false;
        QTest::newRow("empty in no room") << Element::label({ 0, 0, 0.5, 0.5 }, "") << false;
        QTest::newRow("date in a narrow column") << Element::label({ 0, 0, 12, 5 }, "05/11/2026") << true;
        QTest::newRow("too wide for one line") << Element::label({ 0, 0, 20, 5 }, "TRANSPORTADORA BOA VIAGEM") << true;
        QTest::newRow("big font in a low row") << Element::label({ 0, 0, 80, 3 }, "Viagem").size(16) << true;
        QTest::newRow("two lines on one") << Element::label({ 0, 0, 80, 5 }, "Pago com\nAdiantamento") << true;
        QTest::newRow("growing: wraps") << Element::label({ 0, 0, 20, 5 }, "TRANSPORTADORA BOA VIAGEM").grow() << false;
        QTest::newRow("growing: long word broken")
            << Element::label({ 0, 0, 15, 5 }, "AUTOPOSTOBOAVIAGEMLTDA").grow() << false;
        QTest::newRow("growing: narrower than a letter") << Element::label({ 0, 0, 1.2, 5 }, "WW").grow() << true;
    }
    void cutTexts()
    {
        QFETCH(Element, element);
        QFETCH(bool, cut);
        Report r;
        // The probe shares the title band with a frame, and only the probe may be reported, so the
        // frame must not count as cut text.
        r.body.title = { 5, { element.named("probe"), Element::frame({ 0, 0, 100, 5 }).named("box") } };
        const LaidOutReport out = layOut(r, {}, kPrinted);
        const QList<Located> found = out.cutTexts();
        QCOMPARE(found.size(), cut ? 1 : 0);
        if (cut)
            QCOMPARE(found.first().item.name, QString("probe"));
    }

    // Lines the painter would print without part of the text are cut whatever their size.
    void cutTextsCatchesLostLines()
    {
        // This wrapped item is 20 mm tall and has room, yet its lines omit VIAGEM, so it counts as
        // cut until that line is added.
        Item item;
        item.rect = { 0, 0, 100, 20 };
        item.text = "TRANSPORTADORA BOA VIAGEM";
        item.wrap = true;
        item.lines = QStringList { "TRANSPORTADORA BOA" };
        LaidOutReport out;
        out.pages = { Page { { item } } };
        QCOMPARE(out.cutTexts().size(), 1);
        out.pages[0].items[0].lines << "VIAGEM";
        QVERIFY(out.cutTexts().isEmpty());
    }

    // The inner block lets db and q go out of scope before removeDatabase, which Qt requires so
    // that no connection is still in use.
    void rowsFromAQuery()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rows");
            db.setDatabaseName(":memory:");
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Lower-case names as PostgreSQL returns them; NULL stays empty.
            QVERIFY(q.exec("select 'ABC-1234' as placa, 1234.5 as vlfrete, null as obs union all "
                           "select 'XYZ-9876', -2, 'ok' order by 1"));
            const Rows rows = rowsFromQuery(q);
            QCOMPARE(rows.size(), 2);
            // Column names come back upper-cased, and the keys are listed in alphabetical order.
            QCOMPARE(rows.first().keys(), QStringList({ "OBS", "PLACA", "VLFRETE" }));

            Report r;
            r.body.source = "Q";
            // The lower-case field name vlfrete still finds VLFRETE, the NULL obs prints empty,
            // and -2 takes the parentheses section.
            r.body.detail = { 5,
                { Element::dataField({ 0, 0, 30, 5 }, "PLACA"),
                    Element::dataField({ 30, 0, 30, 5 }, "vlfrete", "$#,0.00;($#,0.00)"),
                    Element::dataField({ 60, 0, 30, 5 }, "OBS") } };
            QCOMPARE(layOut(r, { { "Q", rows } }, kPrinted).texts(0),
                QStringList({ "ABC-1234", "R$ 1.234,50", "", "XYZ-9876", "(R$ 2,00)", "ok" }));
        }
        QSqlDatabase::removeDatabase("rows");
    }

    void paperAndMargins_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("A4 portrait") << int(Paper::A4) << false << QSizeF(210, 297);
        QTest::newRow("A4 landscape") << int(Paper::A4) << true << QSizeF(297, 210);
        // Letter paper measures 215.9 x 279.4 mm, and landscape swaps width and height.
        QTest::newRow("Letter portrait") << int(Paper::Letter) << false << QSizeF(215.9, 279.4);
    }
    void paperAndMargins()
    {
        QFETCH(int, paper);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, size);
        Report r = listing();
        r.page.paper = Paper(paper);
        r.page.landscape = landscape;
        // The first row at (10, 15) and the footer ending at height - 20 show that the first,
        // second and fourth margins are left, top and bottom.
        r.page.margins = { 10, 15, 10, 20 };
        r.pageFooter = { 5, { Element::label({ 0, 0, 50, 5 }, "fim").right().named("footer") } };
        const LaidOutReport out = layOut(r, { { "ROWS", numbered(1) } }, kPrinted);
        QCOMPARE(out.setup.size(), size);
        QCOMPARE(out.named("n").first().item.rect.topLeft(), QPointF(10, 15));
        QCOMPARE(out.named("footer").first().item.rect.bottom(), size.height() - 20);
        QCOMPARE(out.named("footer").first().item.align, Align::Right);
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
