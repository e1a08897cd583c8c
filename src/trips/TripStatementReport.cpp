#include "trips/TripStatementReport.h"

namespace tramonel::trips {

using report::Band;
using report::Element;
using report::Row;
using report::Rows;
using report::Section;

namespace {

constexpr double W = 215.9 - 2 * 6.35; // printable width of a Letter sheet
constexpr double kLine = 6; // one line of the heading blocks
const QString money = QStringLiteral("$#,0.00;($#,0.00)");
const QString signedMoney = QStringLiteral("$#,0.00;-$#,0.00");
const QString number = QStringLiteral("#,0.00;-#,0.00");

QVariant opt(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant opt(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Heading texts sit a little in from their frame.
constexpr double kInset = 1.5;

Element sectionTitle(double y, const QString& caption)
{
    return Element::label({ 0, y, W, kLine }, caption).bold().size(10).center().framed();
}

// "Caption: value" inside a framed cell.
void captioned(QList<Element>& out, double x, double y, double width, double captionWidth, const QString& caption,
    const Element& value)
{
    out << Element::frame({ x, y, width, kLine });
    out << Element::label({ x + kInset, y, captionWidth, kLine }, caption).bold();
    Element v = value;
    v.rect = { x + kInset + captionWidth, y, width - captionWidth - 2 * kInset, kLine };
    out << v;
}

Element field(const QString& source, const QString& name, const QString& format = {})
{
    return Element::dataField({}, name, format).from(source);
}

// Heads over values, one framed column each.
void table(QList<Element>& out, double y, const QStringList& heads, const QList<Element>& values)
{
    const double width = W / heads.size();
    for (int i = 0; i < heads.size(); ++i) {
        const double x = i * width;
        out << Element::label({ x, y, width, kLine }, heads[i]).bold().center().framed();
        Element v = values[i];
        v.rect = { x, y + kLine, width, kLine };
        out << v.center().framed();
    }
}

Band pageHeader()
{
    QList<Element> e;
    e << Element::calculated({ 0, 0, W, 9 },
        [](const report::Context& c) { return statementTitle(c.value("pp_Viagem", "IDVIAGEMFORMATADO").toString()); })
             .bold()
             .size(16)
             .center()
             .named("Variable1");
    e << Element::systemValue({ 0, 9, 60, 5 }, report::SystemValue::PageSet).prefix("Pagina: ").bold().size(8);

    double y = 15;
    const double half = W / 2;
    e << sectionTitle(y, "Detalhe da viagem");
    y += kLine;
    captioned(e, 0, y, half, 18, "Veículo:", field("pp_Viagem", "VEICULO"));
    captioned(e, half, y, half, 20, "Motorista:", field("pp_Viagem", "NOME"));
    y += kLine;
    captioned(e, 0, y, half, 18, "Data:", field("pp_Viagem", "DATASAIDA"));
    captioned(e, half, y, half, 20, "Rota:", field("pp_Viagem", "ROTA"));
    y += kLine;
    captioned(e, 0, y, half, 33,
        "Data de impressão:", Element::systemValue({}, report::SystemValue::PrintDateTime).named("printedAt"));
    e << Element::frame({ half, y, half, kLine });
    y += kLine + 2;

    e << sectionTitle(y, "Frete");
    y += kLine;
    table(e, y, { "Valor Frete", "%Comissão", "Valor da Comissão" },
        { field("pp_Viagem", "VLFRETE", money), field("pp_Viagem", "PERCOMISAO", "0.00 %"),
            field("pp_Viagem", "VLCOMISAO", money) });
    y += 2 * kLine + 2;

    e << sectionTitle(y, "Observação");
    y += kLine;
    e << Element::frame({ 0, y, W, 14 }).stretched();
    e << Element::dataField({ kInset, y, W - 2 * kInset, 14 }, "OBS").from("pp_Viagem").grow();
    y += 14 + 2;

    e << sectionTitle(y, "Adiantamento");
    y += kLine;
    table(e, y, { "Valor Adiantado", "Valor Gasto", "Valor Restante", "Observação", "Data do acerto" },
        { field("pp_adiantamento", "VALORADIANTAMENTO", money), field("pp_adiantamento", "VLTOTALGASTO", signedMoney),
            field("pp_adiantamento", "VLRESTANTE", signedMoney), field("pp_adiantamento", "OBS"),
            field("pp_adiantamento", "DATAACERTO") });
    y += 2 * kLine + 2;

    e << sectionTitle(y, "Movimentação de portaria");
    y += kLine;
    e << Element::label({ 0, y, half, kLine }, "Saída").bold().center().framed();
    e << Element::label({ half, y, half, kLine }, "Entrada").bold().center().framed();
    y += kLine;
    const struct {
        const char* caption;
        const char* exit;
        const char* entry;
        QString format;
    } lines[] = { { "Portaria:", "PORTARIASAIDA", "PORTARIAENTRADA", {} }, { "Data:", "DATASAIDA", "DATAENTRADA", {} },
        { "Hodômetro:", "KMSAIDA", "KMENTRADA", number } };
    for (const auto& l : lines) {
        captioned(e, 0, y, half, 22, l.caption, field("pp_Mov", l.exit, l.format));
        captioned(e, half, y, half, 22, l.caption, field("pp_Mov", l.entry, l.format));
        y += kLine;
    }
    captioned(e, 0, y, W, 40, "Distância percorrida:", field("pp_Mov", "DISTANCIA", number));
    y += kLine + 3;
    return { y, e };
}

struct Column {
    const char* head;
    const char* head2; // second line of a two-line head
    double width;
    const char* field;
    QString format;
    report::Align align;
};

// A list with its title, framed column heads and one framed line per row; the last
// column is the "paid with the advance" box.
Section list(const QString& name, const QString& source, const QString& title, const QList<Column>& columns,
    const QString& checkBoxName)
{
    Section s;
    s.name = name;
    s.source = source;
    QList<Element> t;
    t << Element::label({ 0, 2, W, 7 }, title).bold().size(11).center();
    QList<Element> d;
    double x = 0;
    const double headTop = 10;
    const double headHeight = 9;
    const double rowHeight = 5.5;
    for (const Column& c : columns) {
        if (c.head2) {
            t << Element::frame({ x, headTop, c.width, headHeight });
            t << Element::label({ x, headTop + 0.5, c.width, headHeight / 2 - 0.5 }, c.head).bold().size(8).center();
            t << Element::label({ x, headTop + headHeight / 2, c.width, headHeight / 2 - 0.5 }, c.head2)
                     .bold()
                     .size(8)
                     .center();
        } else {
            t << Element::label({ x, headTop, c.width, headHeight }, c.head).bold().size(8).center().framed();
        }
        if (c.field) {
            d << Element::frame({ x, 0, c.width, rowHeight });
            Element v
                = Element::dataField({ x + kInset / 2, 0, c.width - kInset, rowHeight }, c.field, c.format).size(8);
            v.align = c.align;
            d << v;
        } else {
            d << Element::frame({ x, 0, c.width, rowHeight });
            d << Element::checkBox({ x, 0, c.width, rowHeight }, [](const report::Context& ctx) {
                return ctx.value("PAGOADIANTAMENTO").toString().trimmed() == QLatin1String("S");
            }).named(checkBoxName);
        }
        x += c.width;
    }
    s.title = { headTop + headHeight, t };
    s.detail = { rowHeight, d };
    return s;
}

Section fuelings()
{
    using A = report::Align;
    const double paid = 20;
    const double fixed = 19 + 22 + 24 + 17 + 21 + paid;
    Section s = list("abastecimentos", "pp_Abastecimento", "Controle de abastecimentos",
        { { "Data", nullptr, 19, "DATA", {}, A::Center }, { "Hodômetro", nullptr, 22, "HODOMETRO", number, A::Right },
            { "Combustível", nullptr, 24, "COMBUSTIVAL", {}, A::Left },
            { "Qtde", nullptr, 17, "QTDE", number, A::Right },
            { "Valor Total", nullptr, 21, "VALORTOTAL", number, A::Right },
            { "Fornecedor", nullptr, W - fixed, "FANTASIA", {}, A::Left },
            { "Pago com", "Adiantamento", paid, nullptr, {}, A::Center } },
        "CheckBox1");
    s.summary = { 7, { Element::dataField({ 0, 0, W, 6 }, "CONSUMO").bold().size(8).framed().named("CONSUMO") } };
    return s;
}

Section expenses()
{
    using A = report::Align;
    const double paid = 20;
    const double fixed = 19 + 45 + 17 + 21 + paid;
    return list("despesas", "pp_Despesa", "Controle de despesa",
        { { "Data", nullptr, 19, "DATA", {}, A::Center }, { "Item", nullptr, 45, "ITEM", {}, A::Left },
            { "Qtde", nullptr, 17, "QTDE", number, A::Right },
            { "Valor Total", nullptr, 21, "VALOR", number, A::Right },
            { "Fornecedor", nullptr, W - fixed, "FANTASIA", {}, A::Left },
            { "Pago com", "Adiantamento", paid, nullptr, {}, A::Center } },
        "CheckBox2");
}

Band pageFooter()
{
    QList<Element> e;
    e << Element::label({ 0, 0, W, 5 }, "Totais").italic().size(8).center();
    e << Element::line({ 0, 5, W, 0 });
    const struct {
        const char* caption;
        const char* field;
    } totals[] = { { "R$ Frete:", "VLFRETE" }, { "R$ Comissão:", "VLCOMISSAO" },
        { "R$ Abastecimento:", "VLABASTECIMENTO" }, { "R$ Despesa:", "VLDESPESA" },
        { "R$ Troco Adiantamento:", "RESTOADIANTAMENTO" }, { "R$ Saldo:", "SALDO" } };
    double y = 6;
    const double valueWidth = 32;
    const double captionWidth = 40;
    for (const auto& t : totals) {
        const bool last = QLatin1String(t.field) == QLatin1String("SALDO");
        e << Element::label({ W - valueWidth - captionWidth, y, captionWidth, 4.5 }, t.caption)
                 .size(8)
                 .right()
                 .bold(last);
        e << Element::dataField({ W - valueWidth, y, valueWidth, 4.5 }, t.field, signedMoney)
                 .from("pp_Totais")
                 .size(8)
                 .right()
                 .bold(last)
                 .named(t.field);
        y += 4.5;
    }
    y += 9;
    const double sign = 90;
    e << Element::line({ (W - sign) / 2, y, sign, 0 });
    e << Element::dataField({ (W - sign) / 2, y + 0.5, sign, 5 }, "NOME")
             .from("pp_Viagem")
             .size(9)
             .center()
             .named("assinatura");
    return { y + 6, e };
}

Row headerRow(const StatementHeader& h)
{
    return { { "VEICULO", h.veiculo }, { "DATASAIDA", opt(h.datasaida) }, { "NOME", h.nome }, { "ROTA", h.rota },
        { "OBS", h.obs }, { "IDVIAGEMFORMATADO", h.idviagemformatado }, { "VLFRETE", h.vlfrete },
        { "PERCOMISAO", opt(h.percomisao) }, { "VLCOMISAO", opt(h.vlcomisao) } };
}

Row advanceRow(const TripAdvance& a)
{
    return { { "VALORADIANTAMENTO", opt(a.valoradiantamento) }, { "VLTOTALGASTO", a.vltotalgasto },
        { "VLRESTANTE", opt(a.vlrestante) }, { "DATAACERTO", opt(a.dataacerto) }, { "OBS", a.obs } };
}

Row movementRow(const TripMovement& m)
{
    return { { "PORTARIASAIDA", m.portariasaida }, { "PORTARIAENTRADA", m.portariaentrada },
        { "DATASAIDA", opt(m.datasaida) }, { "DATAENTRADA", opt(m.dataentrada) }, { "KMSAIDA", opt(m.kmsaida) },
        { "KMENTRADA", opt(m.kmentrada) }, { "DISTANCIA", opt(m.distancia) } };
}

} // namespace

report::Report tripStatementReport()
{
    report::Report r;
    r.documentName = QStringLiteral("Extrato de viagem");
    r.page.paper = report::Paper::Letter;
    r.page.landscape = false;
    r.page.margins = { 6.35, 6.35, 6.35, 6.35 };
    r.pageHeader = pageHeader();
    r.pageFooter = pageFooter();
    // The totals and the signature line print from the second page on (see
    // layOutTripStatement for a statement of one page).
    r.pageFooterOnFirstPage = false;
    r.body.name = QStringLiteral("extrato");
    r.body.subreports = { fuelings(), expenses() };
    return r;
}

report::DataSet tripStatementData(const TripStatement& s)
{
    report::DataSet data;
    data.set("pp_Viagem", s.header ? Rows { headerRow(*s.header) } : Rows {});
    data.set("pp_adiantamento", s.advance ? Rows { advanceRow(*s.advance) } : Rows {});
    data.set("pp_Mov", s.movement ? Rows { movementRow(*s.movement) } : Rows {});
    Rows fuelings;
    for (const StatementFueling& f : s.fuelings)
        fuelings.append({ { "DATA", opt(f.data) }, { "HODOMETRO", opt(f.hodometro) }, { "COMBUSTIVAL", f.combustival },
            { "QTDE", opt(f.qtde) }, { "VALORTOTAL", opt(f.valortotal) }, { "FANTASIA", f.fantasia },
            { "PAGOADIANTAMENTO", f.pagoadiantamento }, { "CONSUMO", s.consumo } });
    data.set("pp_Abastecimento", fuelings);
    Rows expenses;
    for (const StatementExpense& x : s.expenses)
        expenses.append({ { "DATA", opt(x.data) }, { "ITEM", x.item }, { "QTDE", opt(x.qtde) },
            { "VALOR", opt(x.valor) }, { "FANTASIA", x.fantasia }, { "PAGOADIANTAMENTO", x.pagoadiantamento } });
    data.set("pp_Despesa", expenses);
    const StatementTotals& t = s.totals;
    data.set("pp_Totais",
        { { { "VLFRETE", t.vlfrete }, { "VLCOMISSAO", opt(t.vlcomissao) }, { "VLABASTECIMENTO", t.vlabastecimento },
            { "VLDESPESA", t.vldespesa }, { "RESTOADIANTAMENTO", t.restoadiantamento }, { "SALDO", t.saldo } } });
    return data;
}

report::LaidOutReport layOutTripStatement(const TripStatement& statement, const QDateTime& printedAt)
{
    static const report::Report definition = tripStatementReport();
    const report::DataSet data = tripStatementData(statement);
    report::LaidOutReport out = report::layOut(definition, data, printedAt);
    // A statement of one page would otherwise leave out the totals, the balance and the
    // signature line, which are what the driver signs for.
    if (out.pageCount() == 1) {
        report::Report onePage = definition;
        onePage.pageFooterOnFirstPage = true;
        out = report::layOut(onePage, data, printedAt);
    }
    if (statement.header)
        out.documentName = statementTitle(statement.header->idviagemformatado);
    return out;
}

} // namespace tramonel::trips
