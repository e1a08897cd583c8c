/*
 * Lays out the trip statement on Letter paper, in millimetres. The page header holds the trip
 * detail, freight, observation, advance and gate movement, and the body holds the fueling and
 * expense lists as subreports. The footer holds the totals and a signature line with the driver's
 * name. Elements read fields by name from row sets keyed by the statementset names, and
 * tripStatementData fills those sets from a loaded TripStatement. Column widths are measured from
 * the widest sample text. The last column of each list is kept for the "paid from advance" check
 * box.
 */
#include "trips/TripStatementReport.h"

#include "report/Text.h"

namespace tramonel::trips {

using namespace report;

namespace {

// Letter is 215.9 mm wide: 215.9 − 2 × 6.35 = 203.2, matching the margins set in
// tripStatementReport.
constexpr double width = 203.2; // Letter less 6.35 mm on each side
constexpr double half = width / 2;
constexpr double row = 5;
constexpr double cellInset = 1; // between a list cell's frame and its text
// Glyphs printed at the device's resolution may come out a hair wider than measured.
constexpr double slack = 0.6;

const QString moneyParens = QStringLiteral("$#,0.00;($#,0.00)");
const QString moneyMinus = QStringLiteral("$#,0.00;-$#,0.00");
const QString decimal = QStringLiteral("#,0.00;-#,0.00");

// Widest values the columns are made for: any date, amounts up to 9.999.999,99.
const QStringList dates { QStringLiteral("00/00/0000") };
// The samples are written with a dot for thousands and a comma for decimals, so they are measured
// in the printed shape.
const QStringList amounts { QStringLiteral("9.999.999,99") };
// Both the plain and the bracketed negative shapes are measured, since either may be the wider.
const QStringList moneyInParens { QStringLiteral("R$ 9.999.999,99"), QStringLiteral("(R$ 9.999.999,99)") };
const QStringList moneyWithMinus { QStringLiteral("-R$ 9.999.999,99") };

const Font textFont {};
const Font headFont { 9, true };

// Room for a head on one line and for its values, each in a framed cell.
double columnWidth(const QString& head, const QStringList& values, double inset = 0)
{
    // The width is whichever is larger, the head or the widest value plus its inset on both sides,
    // plus slack. Example: head 20, values 18, inset 1 → max(20, 20) + 0.6 = 20.6.
    return std::max(boxWidthFor({ head }, headFont), boxWidthFor(values, textFont) + 2 * inset) + slack;
}

Element sectionTitle(double y, const QString& text)
{
    // A full-width title 6 mm tall. The rows below start 6 mm lower, for example a title at 13 and
    // rows at 19.
    return Element::label({ 0, y, width, 6 }, text).bold().size(10).center().framed().grow();
}

// A field of a named row set: its first row in the page bands.
Element value(const QRectF& rect, const QString& source, const QString& field, const QString& format = {})
{
    // from(source) ties the element to that set's first row, unlike listValue, which follows the
    // row being printed.
    return Element::dataField(rect, field, format).named(source + '.' + field).from(source);
}

// A field of the row a list is printing.
Element listValue(const QRectF& rect, const QString& source, const QString& field, const QString& format = {})
{
    return Element::dataField(rect, field, format).named(source + '.' + field);
}

// The captions of the framed "Caption: value" cells share one width, that of the longest.
double captionWidth()
{
    // Measured once, on the first call, and then reused.
    static const double w
        = boxWidthFor(
              { "Veículo:", "Motorista:", "Data:", "Rota:", "Data de impressão:", "Portaria:", "Hodômetro:" }, headFont)
        + slack;
    return w;
}

// A framed cell reading "Caption: value"; a long value wraps and the row grows.
void labelled(QList<Element>& out, const QRectF& cell, const QString& caption, const QString& source,
    const QString& field, const QString& format = {}, double captionRoom = captionWidth())
{
    out << Element::frame(cell).stretched();
    // The caption starts 1 mm inside the frame. The value follows it and stops 1 mm short of the
    // right edge, hence the −2.
    out << Element::label({ cell.x() + 1, cell.y(), captionRoom, cell.height() }, caption).bold().grow();
    out << value(
        { cell.x() + 1 + captionRoom, cell.y(), cell.width() - captionRoom - 2, cell.height() }, source, field, format)
               .grow();
}

struct Column {
    QString head;
    double width;
    QString field;
    QString format;
    bool wraps = false; // a text of any length: it goes on as many lines as it needs
};

// Framed heads in a row, their values centred in the row below.
void columns(QList<Element>& out, double y, const QString& source, const std::vector<Column>& list)
{
    // Columns are placed left to right with no check against width. Callers pick widths that fill
    // the row, for example three × width/3 for the freight.
    double x = 0;
    for (const Column& c : list) {
        out << Element::label({ x, y, c.width, row }, c.head).bold().center().framed().grow().stretched();
        const Element cell
            = value({ x, y + row, c.width, row }, source, c.field, c.format).center().framed().stretched();
        // Only wrapping columns grow; the others keep one line.
        out << (c.wraps ? cell.grow() : cell);
        x += c.width;
    }
}

Band pageHeader()
{
    QList<Element> e;
    // Computed from the viagem set's formatted number, for example "Viagem - 00000042".
    e << Element::calculated({ 0, 0, width, 8 },
        [](const Context& c) {
            return QVariant(statementTitle(c.value(statementset::viagem, "IDVIAGEMFORMATADO").toString()));
        })
             .named("Variable1")
             .bold()
             .size(16)
             .center()
             .grow();
    e << Element::systemValue({ 0, 8, 60, 5 }, SystemValue::PageSet).prefix("Pagina: ").bold().size(8);

    e << sectionTitle(13, "Detalhe da viagem");
    labelled(e, { 0, 19, half, row }, "Veículo:", statementset::viagem, "VEICULO");
    labelled(e, { half, 19, half, row }, "Motorista:", statementset::viagem, "NOME");
    labelled(e, { 0, 24, half, row }, "Data:", statementset::viagem, "DATASAIDA");
    labelled(e, { half, 24, half, row }, "Rota:", statementset::viagem, "ROTA");
    // The print-date cell is built by hand because its value is a system value, not a data field.
    // The empty right-hand frame keeps the grid closed.
    e << Element::frame({ 0, 29, half, row }).stretched();
    e << Element::label({ 1, 29, captionWidth(), row }, "Data de impressão:").bold().grow();
    e << Element::systemValue({ 1 + captionWidth(), 29, half - captionWidth() - 2, row }, SystemValue::PrintDateTime)
             .named("impressao");
    e << Element::frame({ half, 29, half, row }).stretched();

    e << sectionTitle(34, "Frete");
    columns(e, 40, statementset::viagem,
        { { "Valor Frete", width / 3, "VLFRETE", moneyParens }, { "%Comissão", width / 3, "PERCOMISAO", "0.00 %" },
            { "Valor da Comissão", width / 3, "VLCOMISAO", moneyParens } });

    e << sectionTitle(50, "Observação");
    e << value({ 1, 56, width - 2, 14 }, statementset::viagem, "OBS").grow();
    e << Element::frame({ 0, 56, width, 14 }).stretched();

    e << sectionTitle(70, "Adiantamento");
    // Four advance columns are measured from their samples, and the observation column takes what
    // they leave.
    const double given = columnWidth("Valor Adiantado", moneyInParens);
    const double spent = columnWidth("Valor Gasto", moneyWithMinus);
    const double left = columnWidth("Valor Restante", moneyWithMinus);
    const double settled = columnWidth("Data do acerto", dates);
    columns(e, 76, statementset::adiantamento,
        { { "Valor Adiantado", given, "VALORADIANTAMENTO", moneyParens },
            { "Valor Gasto", spent, "VLTOTALGASTO", moneyMinus }, { "Valor Restante", left, "VLRESTANTE", moneyMinus },
            { "Observação", width - given - spent - left - settled, "OBS", {}, true },
            { "Data do acerto", settled, "DATAACERTO", {} } });

    e << sectionTitle(86, "Movimentação de portaria");
    e << Element::label({ 0, 92, half, row }, "Saída").bold().center().framed().grow().stretched();
    e << Element::label({ half, 92, half, row }, "Entrada").bold().center().framed().grow().stretched();
    labelled(e, { 0, 97, half, row }, "Portaria:", statementset::mov, "PORTARIASAIDA");
    labelled(e, { half, 97, half, row }, "Portaria:", statementset::mov, "PORTARIAENTRADA");
    labelled(e, { 0, 102, half, row }, "Data:", statementset::mov, "DATASAIDA");
    labelled(e, { half, 102, half, row }, "Data:", statementset::mov, "DATAENTRADA");
    labelled(e, { 0, 107, half, row }, "Hodômetro:", statementset::mov, "KMSAIDA", decimal);
    labelled(e, { half, 107, half, row }, "Hodômetro:", statementset::mov, "KMENTRADA", decimal);
    // This caption is longer than the shared captions, so it gets its own measured room on a
    // full-width row.
    labelled(e, { 0, 112, width, row }, "Distância percorrida:", statementset::mov, "DISTANCIA", decimal,
        boxWidthFor({ "Distância percorrida:" }, headFont) + slack);
    // The band ends 2 mm below the last row, which runs from 112 to 117.
    return { 119, e };
}

// Width of the last column of a list, headed "Pago com" over "Adiantamento".
double paidColumnWidth()
{
    return boxWidthFor({ "Pago com", "Adiantamento" }, headFont) + slack;
}

// A list column for values of a known widest shape (dates, amounts).
Column sized(const QString& head, const QString& field, const QString& format, const QStringList& widest)
{
    return { head, columnWidth(head, widest, cellInset), field, format };
}

// A list column for names: at least as wide as its head; names wrap.
Column nameColumn(const QString& head, const QString& field, double atLeast = 0)
{
    return { head, std::max(atLeast, columnWidth(head, {})), field, {}, true };
}

// The list's columns with `rest` given what the others and the last column leave.
std::vector<Column> withRest(std::vector<Column> list, size_t rest)
{
    // Starts with the check-box column already reserved.
    double taken = paidColumnWidth();
    for (size_t i = 0; i < list.size(); ++i)
        taken += i == rest ? 0 : list[i].width;
    // The chosen column gets the rest, so the columns plus the check-box column add up to the full
    // width.
    list[rest].width = width - taken;
    return list;
}

// A list's title band: caption, then the framed heads (the last one on two lines).
Band listTitle(const QString& caption, const std::vector<Column>& list)
{
    QList<Element> e;
    e << Element::label({ 0, 2, width, 7 }, caption).bold().size(11).center().grow();
    double x = 0;
    for (const Column& c : list) {
        e << Element::frame({ x, 9, c.width, 9 }).stretched();
        e << Element::label({ x, 9, c.width, 9 }, c.head).bold().center().grow();
        x += c.width;
    }
    // The remaining width is the check-box column, equal to paidColumnWidth when the list came
    // from withRest.
    e << Element::frame({ x, 9, width - x, 9 }).stretched();
    // Two labels 4.5 mm tall stack into the 9 mm head.
    e << Element::label({ x, 9, width - x, 4.5 }, "Pago com").bold().center().grow();
    e << Element::label({ x, 13.5, width - x, 4.5 }, "Adiantamento").bold().center().grow();
    return { 18, e };
}

// One framed line per row, as tall as its longest name; the check box tells whether the
// row was paid from the advance.
Band listDetail(const QString& source, const std::vector<Column>& list, const QString& checkBox)
{
    QList<Element> e;
    double x = 0;
    for (const Column& c : list) {
        e << Element::frame({ x, 0, c.width, row }).stretched();
        const QRectF inside { x + cellInset, 0, c.width - 2 * cellInset, row };
        const Element cell = listValue(inside, source, c.field, c.format);
        // Wrapping names grow, formatted numbers are right-aligned, and unformatted values such as
        // dates keep the default alignment.
        e << (c.wraps ? cell.grow() : c.format.isEmpty() ? cell : cell.right());
        x += c.width;
    }
    e << Element::frame({ x, 0, width - x, row }).stretched();
    // A 3.5 mm box centred in the last column: its middle less 1.75, and 0.75 from the top, since
    // (5 − 3.5) / 2 = 0.75. It is ticked when PAGOADIANTAMENTO is "S".
    e << Element::checkBox({ x + (width - x) / 2 - 1.75, 0.75, 3.5, 3.5 }, "PAGOADIANTAMENTO", "S").named(checkBox);
    return { row, e };
}

Section fuelingList()
{
    // Supplier names are the longest texts of the lists: they get what is left.
    const std::vector<Column> list
        = withRest({ sized("Data", "DATA", {}, dates), sized("Hodômetro", "HODOMETRO", decimal, amounts),
                       nameColumn("Combustível", "COMBUSTIVAL"), sized("Qtde", "QTDE", decimal, amounts),
                       sized("Valor Total", "VALORTOTAL", decimal, amounts), nameColumn("Fornecedor", "FANTASIA") },
            5);
    Section s;
    s.name = "abastecimentos";
    s.source = statementset::abastecimento;
    s.title = listTitle("Controle de abastecimentos", list);
    s.detail = listDetail(statementset::abastecimento, list, "CheckBox1");
    // The summary prints CONSUMO from the current row. tripStatementData copies the same text into
    // every fueling row, so the same text prints whichever row is current.
    s.summary = { row,
        { Element::frame({ 0, 0, width, row }).stretched(),
            listValue({ 1, 0, width - 2, row }, statementset::abastecimento, "CONSUMO").grow() } };
    return s;
}

Section expenseList()
{
    // Index 4 is the supplier. The item column is at least 45 mm wide.
    const std::vector<Column> list = withRest(
        { sized("Data", "DATA", {}, dates), nameColumn("Item", "ITEM", 45), sized("Qtde", "QTDE", decimal, amounts),
            sized("Valor Total", "VALOR", decimal, amounts), nameColumn("Fornecedor", "FANTASIA") },
        4);
    Section s;
    s.name = "despesas";
    s.source = statementset::despesa;
    s.title = listTitle("Controle de despesa", list);
    s.detail = listDetail(statementset::despesa, list, "CheckBox2");
    return s;
}

Band pageFooter()
{
    QList<Element> e;
    e << Element::label({ 0, 0, width, 4.5 }, "Totais").italic().size(8).center();
    e << Element::line({ 0, 4.6, width, 0 });
    const std::pair<const char*, const char*> totals[] = { { "R$ Frete:", "VLFRETE" }, { "R$ Comissão:", "VLCOMISSAO" },
        { "R$ Abastecimento:", "VLABASTECIMENTO" }, { "R$ Despesa:", "VLDESPESA" },
        { "R$ Troco Adiantamento:", "RESTOADIANTAMENTO" }, { "R$ Saldo:", "SALDO" } };
    // Six totals 4.5 mm apart starting at 6 leave y at 33.
    double y = 6;
    for (const auto& [caption, field] : totals) {
        e << Element::label({ width - 90, y, 54, 4.5 }, caption).size(8).right().grow();
        e << value({ width - 35, y, 35, 4.5 }, statementset::totais, field, moneyMinus).size(8).right();
        y += 4.5;
    }
    // The signature line is 90 mm long, centred, 8 mm below the totals, with the driver's name
    // under it. The band is y + 13 tall, 46 mm.
    e << Element::line({ half - 45, y + 8, 90, 0 });
    e << value({ half - 45, y + 8.5, 90, 4.5 }, statementset::viagem, "NOME")
             .named("assinatura")
             .size(8)
             .center()
             .grow();
    return { y + 13, e };
}

// An empty optional becomes a null variant, so the field prints blank rather than 0.
QVariant number(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant();
}

// An invalid date becomes null, so the field prints blank.
QVariant day(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

Report tripStatementReport()
{
    Report r;
    r.documentName = QStringLiteral("Extrato de viagem");
    r.page.paper = Paper::Letter;
    r.page.landscape = false;
    r.page.margins = { 6.35, 6.35, 6.35, 6.35 };
    r.pageHeader = pageHeader();
    r.pageFooter = pageFooter();
    // The totals footer is printed on the first page as well.
    r.pageFooterOnFirstPage = true;
    r.body.name = "extrato";
    // The fueling list prints before the expense list.
    r.body.subreports = { fuelingList(), expenseList() };
    return r;
}

DataSet tripStatementData(const TripStatement& s)
{
    DataSet data;
    Rows trip;
    // Without a header the viagem set stays empty, and the fields that read it print nothing.
    if (const auto& h = s.header)
        trip << Row { { "IDVIAGEM", h->idviagem }, { "CODFILIAL", h->codfilial ? QVariant(*h->codfilial) : QVariant() },
            { "FANTASIA", h->fantasia }, { "PLACA", h->placa }, { "VEICULO", h->veiculo }, { "NOME", h->nome },
            { "ROTA", h->rota }, { "SITUACAO", h->situacao }, { "DATASAIDA", day(h->datasaida) }, { "OBS", h->obs },
            { "IDVIAGEMFORMATADO", h->idviagemformatado }, { "VLFRETE", h->vlfrete },
            { "PERCOMISAO", number(h->percomisao) }, { "VLCOMISAO", number(h->vlcomisao) } };
    data.set(statementset::viagem, trip);

    Rows advance;
    // The advance and movement sets hold at most one row each, matching value's use of the first
    // row.
    if (const auto& a = s.advance)
        advance << Row { { "IDVIAGEM", a->idviagem }, { "VALORADIANTAMENTO", number(a->valoradiantamento) },
            { "DATAADIANTAMENTO", day(a->dataadiantamento) }, { "OBS", a->obs },
            { "VLRESTANTE", number(a->vlrestante) }, { "DATAACERTO", day(a->dataacerto) },
            { "VLABASTECIMENTO", a->vlabastecimento }, { "VLDESPESA", a->vldespesa },
            { "VLTOTALGASTO", a->vltotalgasto } };
    data.set(statementset::adiantamento, advance);

    Rows movement;
    if (const auto& m = s.movement)
        movement << Row { { "PORTARIASAIDA", m->portariasaida }, { "PORTARIAENTRADA", m->portariaentrada },
            { "DATASAIDA", day(m->datasaida) }, { "DATAENTRADA", day(m->dataentrada) },
            { "KMSAIDA", number(m->kmsaida) }, { "KMENTRADA", number(m->kmentrada) },
            { "DISTANCIA", number(m->distancia) } };
    data.set(statementset::mov, movement);

    Rows fuelings;
    // One row per fueling, in the statement's order.
    for (const FuelingRow& f : s.fuelings)
        fuelings << Row { { "DATA", day(f.data) }, { "HODOMETRO", number(f.hodometro) },
            { "COMBUSTIVAL", f.combustivel }, { "QTDE", number(f.qtde) }, { "VALORTOTAL", number(f.valortotal) },
            { "FANTASIA", f.fornecedor2 }, { "PAGOADIANTAMENTO", f.pagoadiantamento }, { "CONSUMO", s.consumo } };
    data.set(statementset::abastecimento, fuelings);

    Rows expenses;
    for (const ExpenseRow& x : s.expenses)
        expenses << Row { { "DATA", day(x.data) }, { "ITEM", x.item }, { "QTDE", number(x.qtde) },
            { "VALOR", number(x.valor) }, { "FANTASIA", x.fantasia }, { "PAGOADIANTAMENTO", x.pagoadiantamento } };
    data.set(statementset::despesa, expenses);

    const StatementTotals& t = s.totals;
    // The totals set always holds exactly one row, even when the trip was not found.
    data.set(statementset::totais,
        { Row { { "VLFRETE", t.vlfrete }, { "VLCOMISSAO", number(t.vlcomissao) },
            { "VLABASTECIMENTO", t.vlabastecimento }, { "VLDESPESA", t.vldespesa },
            { "RESTOADIANTAMENTO", t.restoadiantamento }, { "SALDO", t.saldo } } });
    return data;
}

} // namespace tramonel::trips
