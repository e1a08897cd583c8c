/*
 * Builds the printed due list. A fixed layout holds a page header, a group per ESTADO with its own
 * heading and item count, and one detail row per item. buildDueListReport turns each DueItem into
 * a Row keyed by the detail fields. It adds a one-row header set carrying the filter text and
 * passes both sets, with the layout, to layOut. Rows keep the order they are given in, and the
 * grouping is by the ESTADO field. The overdue come first because DueList::items sorts them first.
 */
#include "upkeep/DueListReport.h"

#include "data/BrLocale.h"
#include "report/Emblem.h"
#include "report/Layout.h"

namespace tramonel::upkeep {

using namespace report;

namespace {

// Printable width: A4's 210 less the 8 left and right margins set in dueListReport, so 194. Every
// band is drawn within it.
constexpr double width = 210.0 - 2 * 8;
constexpr double row = 4.6;
// Data set names. They must match body.source, the header's .from(headSet) and the DataSet keys in
// buildDueListReport, or the fields find no rows.
const QString itemsSet = QStringLiteral("ITENS");
const QString headSet = QStringLiteral("CABECALHO");

struct Column {
    const char* head;
    const char* field;
    double x;
    double width;
};

// Headings and detail fields are built from this one table, so they line up. Each x starts 1 past
// the previous column's end (0+28 leaves a gap at 28, then 29). The last column takes the rest:
// 194 − 162 = 32. Each field name must match a key of the Row built in buildDueListReport.
const Column columns[] = {
    { "Tipo", "TIPO", 0, 28 },
    { "Filial", "FILIAL", 29, 30 },
    { "Funcionário / Veículo", "SUJEITO", 60, 34 },
    { "Descrição", "DESCRICAO", 95, 47 },
    { "Vencimento", "VENCIMENTO", 143, 18 },
    { "Situação", "SITUACAO", 162, width - 162 },
};

Band pageHeader()
{
    QList<Element> e;
    e << Element::picture({ 0, 0, 13, 13 }, reportEmblem()).named("logo");
    e << Element::label({ 15, 0, 45, 8 }, "Tramonel").bold().size(16);
    e << Element::label({ 55, 2, width - 110, 8 }, "Gerenciamento de Vencimentos")
             .bold()
             .size(14)
             .center()
             .named("titulo");
    e << Element::dataField({ 0, 14, 120, 5 }, "FILTRO").from(headSet).size(9).named("FILTRO");
    e << Element::systemValue({ width - 80, 14, 80, 5 }, SystemValue::PrintDateTime)
             .prefix("Emitido em: ")
             .size(9)
             .right()
             .named("emissao");
    e << Element::line({ 0, 20, width, 0 }).pen(0.4);
    // Band height 21 sits just under the rule drawn at 20.
    return { 21, e };
}

Band stateHeader()
{
    QList<Element> e;
    e << Element::dataField({ 0, 1.5, width, 5 }, "ESTADO").bold().size(10).named("ESTADO");
    for (const Column& c : columns)
        e << Element::label({ c.x, 7, c.width, row }, c.head).bold().size(8);
    e << Element::line({ 0, 7 + row + 0.3, width, 0 });
    // The rule lies at 7 + 4.6 + 0.3 = 11.9 and the band ends at 12.6, just below it.
    return { 7 + row + 1, e };
}

Band detail()
{
    QList<Element> e;
    for (const Column& c : columns)
        e << Element::dataField({ c.x, 0, c.width, row }, c.field).size(7.5).grow().named(c.field);
    return { row, e };
}

Band stateFooter()
{
    QList<Element> e;
    e << Element::line({ 0, 0.5, width, 0 });
    // Sits in the ESTADO group's footer, so its "Itens:" total is the count of that state's rows.
    e << Element::count({ 0, 1, width, row }, {}, "0").prefix("Itens: ").bold().size(8).right().named("quantidade");
    return { row + 3, e };
}

Band pageFooter()
{
    QList<Element> e;
    e << Element::line({ 0, 0.5, width, 0 });
    e << Element::systemValue({ 0, 1.5, width, 4 }, SystemValue::PageSet).size(7).right().named("pagina");
    return { 6, e };
}

Report dueListReport()
{
    Report r;
    r.documentName = QStringLiteral("Gerenciamento de Vencimentos");
    r.page.paper = Paper::A4;
    r.page.margins = { 8, 8, 8, 8 };
    r.pageHeader = pageHeader();
    r.pageFooter = pageFooter();
    r.body.name = "itens";
    r.body.source = itemsSet;
    // A new heading and count start wherever the ESTADO value of the rows changes: "Vencidos" or
    // "A vencer".
    Group state;
    state.name = "estado";
    state.field = "ESTADO";
    state.header = stateHeader();
    state.footer = stateFooter();
    r.body.groups = { state };
    r.body.detail = detail();
    return r;
}

} // namespace

report::LaidOutReport buildDueListReport(
    const std::vector<DueItem>& items, const DueFilter& filter, const QString& filterText, const QDateTime& printedAt)
{
    Rows rows;
    for (const DueItem& i : items)
        rows << Row { { "ESTADO", i.state == DueState::Overdue ? "Vencidos" : "A vencer" },
            { "TIPO", kindName(i.kind) }, { "FILIAL", i.filial }, { "SUJEITO", i.subject }, { "DESCRICAO", i.what },
            { "VENCIMENTO", data::formatDate(i.due) }, { "SITUACAO", dueText(i, filter.today) } };
    // A single row, so the FILTRO field in the page header always has one value to show.
    const Rows head { Row { { "FILTRO", filterText } } };
    return layOut(dueListReport(), DataSet { { itemsSet, rows }, { headSet, head } }, printedAt);
}

} // namespace tramonel::upkeep
