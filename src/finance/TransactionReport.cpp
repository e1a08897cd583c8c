/*
 * Describes the bank transactions report as data for the report engine and supplies its rows.
 * transactionsReport assembles page header and footer, two nested groups (bank, then account
 * inside it) and a detail band. The detail fields come from the same column table the account
 * heading uses, so headings and values line up by x and width. transactionsReportData runs the
 * store's report statement and files its rows under transactionsSet, the set the body reads.
 * buildTransactionsReport joins the two through layOut. Every position shares the units of the
 * page margins and is measured from the left margin.
 */
#include "finance/TransactionReport.h"

#include "report/Layout.h"
#include "report/Text.h"

#include <QPainter>
#include <QPainterPath>

namespace tramonel::finance {

using namespace report;

namespace {

// Printable width: the A4 long side (297) minus the left and right margins of 6.35 set in
// transactionsReport, i.e. 284.3; change both together.
constexpr double width = 297.0 - 2 * 6.35;
constexpr double row = 4.6;
// Pattern for money fields: grouped thousands and two decimals, with a separate section for
// negative amounts.
const QString amount = QStringLiteral("#,0.00;-#,0.00");
const Font headFont { 8, true };
const Font rowFont { 7.5 };

// One report column: heading text, source field, left edge, width and alignment; format stays
// empty for plain text and holds the amount pattern for money.
struct Column {
    const char* head;
    const char* field;
    double x;
    double width;
    bool right;
    QString format;
};

// The columns under the account heading; amounts on the right, texts take what is left.
const std::vector<Column>& columns()
{
    // Columns leave small gaps between them; the last takes what remains, 284.3 − 263 = 21.3, so
    // it ends exactly at the right margin.
    static const std::vector<Column> list {
        { "ID", "IDTRANSACOES", 0, 15, true, {} },
        { "Data", "DATA", 17, 27, false, {} },
        { "Historico", "DESCRICAO", 46, 60, false, {} },
        { "Destinatario", "DESTINATARIO", 108, 66, false, {} },
        { "Operação", "TIPOOPERACAO", 176, 46, false, {} },
        { "Credito", "CREDITO", 223, 20, true, amount },
        { "Debito", "DEBITO", 243, 20, true, amount },
        { "Cred/Deb", "VALOR", 263, width - 263, true, amount },
    };
    return list;
}

// Looks a column up by field name; an unknown name yields the first (ID) column, so a misspelt
// field places its element at x 0.
const Column& column(const char* field)
{
    for (const Column& c : columns())
        if (qstrcmp(c.field, field) == 0)
            return c;
    return columns().front();
}

Element aligned(Element e, bool right)
{
    // right() gives the right-aligned variant; left-aligned elements pass through unchanged.
    return right ? e.right() : e;
}

// The product's mark: a road running to the horizon inside a ring.
QImage logo()
{
    // Filled transparent first because a new QImage's pixels are uninitialised.
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(28, 78, 138);
    // Thick ring first, then the road shape filled without outline, then a dashed white centre
    // line drawn over the road.
    p.setPen(QPen(blue, 12));
    p.drawEllipse(QRectF(8, 8, 144, 144));
    QPainterPath road;
    road.moveTo(52, 140);
    road.lineTo(76, 52);
    road.lineTo(84, 52);
    road.lineTo(108, 140);
    road.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(road);
    p.setPen(QPen(Qt::white, 4, Qt::DashLine));
    p.drawLine(QPointF(80, 136), QPointF(80, 58));
    return image;
}

Band pageHeader()
{
    QList<Element> e;
    // The logo fills the top-left 15×15 box; the band is 18 high and its rule at 16 runs just
    // below the logo.
    e << Element::picture({ 0, 0, 15, 15 }, logo()).named("logo");
    e << Element::label({ 17, 0, 60, 9 }, "Tramonel").bold().size(18);
    e << Element::label({ 17, 9, 60, 4 }, "Tramonel").size(7);
    // Starts 70 from the left and is 140 narrower than the page, so its centred text is centred on
    // the page.
    e << Element::label({ 70, 3, width - 140, 9 }, "Transações Bancária").bold().size(14).center().named("titulo");
    // Right-hand texts start 62 before the right edge and are right-aligned, so they end at the
    // margin.
    e << Element::label({ width - 62, 0, 62, 7 }, "Vorda Sistemas").bold().size(14).right();
    e << Element::label({ width - 62, 8, 62, 4 }, "Gestão de frotas e transportes").italic().size(7).right();
    e << Element::line({ 0, 16, width, 0 });
    return { 18, e };
}

Band accountHeader()
{
    QList<Element> e;
    e << Element::label({ 0, 1, 22, 5 }, "Banco/Conta:").bold().size(9);
    // Evaluated from the current row, e.g. bank "X" with account "Y" shows "X / Y".
    e << Element::calculated({ 23, 1, width - 23, 5 },
        [](const Context& c) { return QVariant(c.value("BANCO").toString() + " / " + c.value("CONTA").toString()); })
             .named("Variable1")
             .bold()
             .size(9);
    e << Element::line({ 0, 6.5, width, 0 });
    for (const Column& c : columns()) {
        // Headings take the same x and width as the detail fields under them.
        Element head = Element::label({ c.x, 7, c.width, row }, c.head);
        head.font = headFont;
        e << aligned(head, c.right);
    }
    e << Element::line({ 0, 7 + row + 0.3, width, 0 });
    // Height 7 + 4.6 + 1 = 12.6, just past the rule at 11.9.
    return { 7 + row + 1, e };
}

Band detail()
{
    QList<Element> e;
    for (const Column& c : columns()) {
        Element value = Element::dataField({ c.x, 0, c.width, row }, c.field, c.format).named(c.field);
        value.font = rowFont;
        // Names and histories of any length wrap; the line grows.
        e << (c.right ? value.right() : value.grow());
    }
    return { row, e };
}

// "Totais:" (or the grand total's caption) and the sums under the amount columns.
Band totals(const QString& caption, const QString& prefix, bool grand)
{
    QList<Element> e;
    // The grand total's rule is twice as heavy (0.4 against 0.2).
    e << Element::line({ 0, 0.5, width, 0 }).pen(grand ? 0.4 : 0.2);
    // Right-aligned in a 38-wide box starting at the operation column (176), so the caption ends
    // at 214, before the credit sums.
    e << Element::label({ column("TIPOOPERACAO").x, 1, 38, row }, caption).bold().size(8).right();
    const std::pair<const char*, QString> sums[]
        = { { "CREDITO", prefix + "Credito" }, { "DEBITO", prefix + "Debito" }, { "VALOR", prefix + "Valor" } };
    for (const auto& [field, name] : sums) {
        const Column& c = column(field);
        // Each sum box reaches 4 further left than its column to give bold totals room; names join
        // prefix and title, e.g. "Total" + "Credito" gives "TotalCredito".
        e << Element::sum({ c.x - 4, 1, c.width + 4, row }, field, amount).named(name).bold().size(8).right();
    }
    return { row + 2, e };
}

Band pageFooter()
{
    QList<Element> e;
    e << Element::line({ 0, 0.5, width, 0 });
    e << Element::label(
        { 0, 1.5, width, 4 }, "Tramonel / Relatório de Transações Bancária / Desenvolvido por Quensal v1.0")
             .size(7)
             .center();
    // The centred line spans the whole width, so this caption and the print time beside it at 26
    // share its row on the left.
    e << Element::label({ 0, 1.5, 26, 4 }, "Relatório Emitidor:").size(7);
    e << Element::systemValue({ 26, 1.5, 40, 4 }, SystemValue::PrintDateTime).size(7).named("impressao");
    return { 6, e };
}

} // namespace

Report transactionsReport()
{
    Report r;
    r.documentName = QStringLiteral("Transações Bancária");
    r.page.paper = Paper::A4;
    r.page.landscape = true;
    r.page.margins = { 6.35, 6.35, 6.35, 6.35 };
    r.pageHeader = pageHeader();
    r.pageFooter = pageFooter();
    r.pageFooterOnFirstPage = true;
    r.body.name = "transacoes";
    r.body.source = transactionsSet;

    // Listing bank before account nests accounts inside banks: the bank footer sums all of that
    // bank's accounts, and each account opens with its heading. Both rely on reportStatement
    // sorting by bank, then account.
    Group bank;
    bank.name = "banco";
    bank.field = "IDBANCO";
    bank.keepTogether = true;
    bank.footer = totals("Totais:", "Total", false);
    Group account;
    account.name = "conta";
    account.field = "IDCONTA";
    account.keepTogether = true;
    account.header = accountHeader();
    r.body.groups = { bank, account };
    r.body.detail = detail();
    // Same builder as the bank footer, with the heavier rule and the "Geral" names, summing every
    // row.
    r.body.summary = totals("Total Geral:", "Geral", true);
    return r;
}

DataSet transactionsReportData(const data::Database& db, const TransactionFilter& filter)
{
    const data::ListStatement s = TransactionStore::reportStatement(filter);
    QSqlQuery q = db.query(s.sql, s.params);
    // Filed under transactionsSet so that body.source finds the rows.
    return DataSet { { transactionsSet, rowsFromQuery(q) } };
}

LaidOutReport buildTransactionsReport(
    const data::Database& db, const TransactionFilter& filter, const QDateTime& printedAt)
{
    // printedAt is handed to layOut; the footer shows a print date-time value.
    return layOut(transactionsReport(), transactionsReportData(db, filter), printedAt);
}

} // namespace tramonel::finance
