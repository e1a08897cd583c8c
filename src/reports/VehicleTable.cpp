/*
 * Builds the layout shared by landscape A4 vehicle reports: page header and footer, a table
 * grouped on FILIAL with per-branch and grand totals, and pages of horizontal bar charts. fitted
 * measures each column's heading and widest sample and leaves the remaining width to the first
 * column. Every band then places its cells left to right at these widths, so headings, details and
 * totals line up. landscape puts the table first and each chart's pages after it, and every chart
 * page starts on a new page. Lengths are in millimetres, like the page margins.
 */
#include "reports/VehicleTable.h"

#include "report/Emblem.h"
#include "report/Format.h"
#include "report/Text.h"

#include <algorithm>
#include <cmath>

namespace tramonel::reports::vehicletable {

using namespace report;

namespace {

// That is 284.3 mm, the A4 long side less two 6.35 mm margins; every band spans this width.
constexpr double width = 297.0 - 2 * 6.35; // landscape A4 inside the margins
constexpr double row = 4.5;
// Glyphs printed at the device's resolution may come out a hair wider than measured.
constexpr double slack = 0.8;

const Font valueFont { 7 };
const Font totalFont { 7, true };
const Font headFont { 7.5, true };
const Font chartFont { 6.5 };

Band groupHeader(const std::vector<Column>& columns)
{
    QList<Element> e;
    // The branch heading is named Empresa and prefixed "Empresa: ", and it is marked to grow with
    // long branch texts.
    e << Element::dataField({ 0, 1.5, width, 5.5 }, "FILIAL")
             .prefix("Empresa: ")
             .bold()
             .size(9)
             .grow()
             .named("Empresa");
    double x = 0;
    for (const Column& c : columns) {
        e << Element::label({ x, 8, c.width, 5 }, c.head)
                 .bold()
                 .size(headFont.size)
                 .center()
                 .framed()
                 .grow()
                 .stretched()
                 .named("cabecalho." + c.field);
        x += c.width;
    }
    // The height of 13 is the heading line (1.5 to 7) plus the column heads (8 to 13).
    return { 13, e };
}

Element aligned(Element e, Align align)
{
    switch (align) {
    case Align::Left:
        return e.left();
    case Align::Center:
        return e.center();
    case Align::Right:
        return e.right();
    }
    // Reached only for a value outside the three cases, which leaves the element as given.
    return e;
}

Band detail(const std::vector<Column>& columns)
{
    QList<Element> e;
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        Element cell = aligned(
            Element::dataField({ x, 0, c.width, row }, c.field, c.format).size(valueFont.size).named(c.field), c.align);
        // Only the first, vehicle cell is marked to grow.
        e << (i == 0 ? cell.grow() : cell);
        x += c.width;
    }
    return { row, e };
}

// The totals line: the footer of each branch, or the grand total under the last one.
Band totals(const std::vector<Column>& columns, const QString& caption, const QString& prefix)
{
    QList<Element> e;
    // The grand total's rule is heavier (0.5) than a branch footer's (0.2).
    e << Element::line({ 0, 0.5, width, 0 }).pen(prefix == "TotalGeral" ? 0.5 : 0.2);
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        const QRectF cell { x, 1, c.width, 5 };
        const QString name = prefix + '.' + c.field;
        if (i == 0) {
            // The first column carries the caption instead of a figure, so the vehicle column is
            // never totaled.
            e << Element::label(cell, caption).bold().size(totalFont.size).named(prefix);
        } else if (c.total == Total::Average) {
            // The average cell is narrowed by the width of "km", so the unit sits right after the
            // figure within the same column.
            const double km = boxWidthFor({ "km" }, totalFont);
            e << Element::average({ x, 1, c.width - km, 5 }, c.field, c.totalFormat)
                     .bold()
                     .size(totalFont.size)
                     .right()
                     .named(name);
            e << Element::label({ x + c.width - km, 1, km, 5 }, "km").bold().size(totalFont.size).named(name + ".km");
        } else if (c.total == Total::Ratio) {
            // A ratio total is built from the column's dividend and divisor fields rather than
            // from its own field.
            e << aligned(
                Element::ratio(cell, c.dividend, c.divisor, c.totalFormat).bold().size(totalFont.size).named(name),
                c.align);
        } else {
            e << aligned(Element::sum(cell, c.field, c.totalFormat).bold().size(totalFont.size).named(name), c.align);
        }
        x += c.width;
    }
    return { 7, e };
}

// Charts ----------------------------------------------------------------------------

constexpr int linesPerPage = 20;
constexpr double chartHeight = 166;
const QColor seriesColors[] = { QColor(0x2b, 0x6c, 0xb0), QColor(0xd9, 0x6b, 0x2b), QColor(0x3a, 0x9a, 0x4a) };

double niceStep(double span)
{
    if (span <= 0)
        return 1;
    // The step is the span rounded up to 1, 2, 2.5, 5 or 10 times a power of ten. For example,
    // 2250 has magnitude 1000, so 1000 and 2000 are too small and 2500 is chosen.
    const double magnitude = std::pow(10.0, std::floor(std::log10(span)));
    for (const double m : { 1.0, 2.0, 2.5, 5.0, 10.0 })
        if (m * magnitude >= span)
            return m * magnitude;
    return 10 * magnitude;
}

// One page of a chart: bars to the left, their values as a small table to the right.
Band chartPage(const Chart& chart, const std::vector<ChartLine>& lines)
{
    QList<Element> e;
    e << Element::label({ 0, 1, width, 7 }, chart.title).bold().size(11).center().named(chart.name + "/titulo");

    const QStringList& series = chart.series;
    const int count = int(series.size());
    // Each value column is as wide as the widest money text, or as the bold series heading plus 4
    // for its swatch, whichever is wider.
    double valueWidth = boxWidthFor(moneyWidest, chartFont) + slack;
    for (const QString& s : series)
        valueWidth = std::max(valueWidth, boxWidthFor({ s }, Font { chartFont.size, true }) + 4 + slack);
    // The value columns sit flush right, and the plot fills the space from the label column to 6
    // before them.
    const double valuesX = width - count * valueWidth;
    const double labelWidth = 62;
    const double plotX = labelWidth + 2;
    const double plotRight = valuesX - 6;
    const double top = 16;
    // Rows share the plot height, at most 14 each. With 20 lines that is (166 - 16 - 8) / 20 =
    // 7.1, and with one line it is 14. max(…, 1) avoids a division by zero on an empty chart.
    const double rowHeight = std::min(14.0, (chartHeight - top - 8) / double(std::max<size_t>(lines.size(), 1)));
    const double plotBottom = top + rowHeight * double(lines.size());

    for (int k = 0; k < count; ++k) {
        const double x = valuesX + k * valueWidth;
        const double head = boxWidthFor({ series[k] }, Font { chartFont.size, true }) + slack;
        // The swatch sits 4 to the left of the right-aligned heading of its series.
        e << Element::frame({ x + valueWidth - head - 4, 10.2, 3, 3 })
                 .filled(seriesColors[k % 3])
                 .named(chart.name + "/legenda/" + series[k]);
        e << Element::label({ x + valueWidth - head, 9, head, 5 }, series[k]).bold().size(chartFont.size).right();
    }

    // Starting both ends at 0 keeps zero inside the scale, so bars always grow from a visible
    // zero.
    double lo = 0, hi = 0;
    for (const ChartLine& l : lines)
        for (const double v : l.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // The range is split into four and rounded to a step that reads well. For values from 0 to
    // 9000, the step is 2500, lo is 0 and hi is 10000.
    const double step = niceStep((hi - lo) / 4);
    lo = std::floor(lo / step) * step;
    // lo + step keeps hi above lo when every value is 0, so xOf never divides by zero.
    hi = std::max(std::ceil(hi / step) * step, lo + step);
    const auto xOf = [&](double v) { return plotX + (v - lo) / (hi - lo) * (plotRight - plotX); };
    // A scale of small steps shows their decimals.
    const QString scaleFormat = step < 1 ? decimal : whole;

    // The half-step tolerance keeps the last tick despite floating-point drift in t.
    for (double t = lo; t <= hi + step / 2; t += step) {
        const double x = xOf(t);
        // The tick at zero is drawn heavier than the grid lines.
        e << Element::line({ x, top, 0, plotBottom - top }).pen(std::abs(t) < step / 2 ? 0.3 : 0.05);
        e << Element::label({ x - 13, plotBottom + 0.5, 26, 4 }, displayNumber(t, scaleFormat))
                 .size(6)
                 .center()
                 .named(chart.name + "/escala");
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        const ChartLine& l = lines[i];
        const double y = top + rowHeight * double(i);
        e << Element::label({ 0, y, labelWidth, rowHeight }, l.label)
                 .size(chartFont.size)
                 .right()
                 .grow()
                 .named(chart.name + "/rotulo");
        // A fifth of each row is left as a gap, and the rest is split evenly among the series
        // bars.
        const double gap = rowHeight * 0.2;
        const double bar = (rowHeight - gap) / count;
        for (int k = 0; k < count; ++k) {
            const double v = l.values.at(size_t(k));
            // Bars run from zero toward the value, so a negative value extends left of the zero
            // tick.
            const double x0 = xOf(std::min(0.0, v));
            const double x1 = xOf(std::max(0.0, v));
            e << Element::frame({ x0, y + gap / 2 + bar * k, x1 - x0, bar })
                     .filled(seriesColors[k % 3])
                     .pen(0.05)
                     .named(chart.name + '/' + series[k] + '/' + l.label);
            e << Element::label(
                { valuesX + k * valueWidth, y, valueWidth, rowHeight }, displayNumber(v, chart.valueFormat))
                     .size(chartFont.size)
                     .right()
                     .named(chart.name + "/valor/" + series[k] + '/' + l.label);
        }
    }
    // The plot frame is added after the bars, so it is drawn over their edges.
    e << Element::frame({ plotX, top, plotRight - plotX, plotBottom - top }).pen(0.2);
    return { chartHeight, e };
}

} // namespace

std::vector<Column> fitted(std::vector<Column> list)
{
    // Column 0 is skipped here and gets the remainder. For example, if the ten others take 200, it
    // gets 84.3. The list must not be empty.
    double taken = 0;
    for (size_t i = 1; i < list.size(); ++i) {
        Column& c = list[i];
        c.width = std::max(boxWidthFor({ c.head }, headFont), boxWidthFor(c.widest, totalFont)) + slack;
        taken += c.width;
    }
    list[0].width = width - taken;
    return list;
}

Band pageHeader(const QString& title, const QString& periodSource)
{
    QList<Element> e;
    e << Element::picture({ 0, 0, 13, 13 }, reportEmblem()).named("logo");
    e << Element::label({ 15, 0, 45, 8 }, "Tramonel").bold().size(16).named("produto");
    e << Element::label({ 15, 8, 45, 4 }, "Tramonel").size(7).named("produto-pequeno");
    // The title is centred in the space left between 70 from each edge.
    e << Element::label({ 70, 2, width - 140, 8 }, title).bold().size(14).center().named("titulo");
    const Font brand { 11, true };
    // Both words are measured so they sit side by side, right-aligned, with the bold word ending
    // where the plain one starts.
    const double sistemas = boxWidthFor({ "Sistemas" }, Font { 11 }) + slack;
    const double vorda = boxWidthFor({ "Vorda" }, brand) + slack;
    e << Element::label({ width - sistemas - vorda, 0, vorda, 7 }, "Vorda").bold().size(11).right().named("marca");
    e << Element::label({ width - sistemas, 0, sistemas, 7 }, "Sistemas").size(11).named("marca2");
    e << Element::label({ width - 70, 7, 70, 4.5 }, "Gestão de frotas e transportes")
             .italic()
             .size(7)
             .right()
             .named("slogan");
    // PERIODO is read from the one-row set named by periodSource, not from the detail rows.
    e << Element::dataField({ 0, 14, 140, 5 }, "PERIODO").from(periodSource).size(9).named("PERIODO");
    e << Element::systemValue({ width - 100, 14, 100, 5 }, SystemValue::PrintDateTime)
             .prefix("Relatório Emitidor: ")
             .size(9)
             .right()
             .named("emissao");
    e << Element::line({ 0, 20, width, 0 }).pen(0.4);
    return { 21, e };
}

Band pageFooter()
{
    return { 6,
        { Element::line({ 0, 0.5, width, 0 }),
            Element::label(
                { 0, 1, width, 4.5 }, "Tramonel / Relatório de Transações Bancária / Desenvolvido por Quensal v1.0")
                .size(7)
                .center()
                .named("rodape") } };
}

Section table(const std::vector<Column>& columns, const QString& source)
{
    Section s;
    s.name = "veiculos";
    s.source = source;
    Group filial;
    filial.name = "FILIAL";
    filial.field = "FILIAL";
    // Rows are grouped on the FILIAL text as they arrive, so they must already be sorted by
    // branch.
    filial.keepTogether = true;
    filial.header = groupHeader(columns);
    // The prefixes Totais and TotalGeral also name the cells, as in Totais.TOTALFRETE.
    filial.footer = totals(columns, "Totais:", "Totais");
    s.groups = { filial };
    s.detail = detail(columns);
    s.summary = totals(columns, "Total Geral:", "TotalGeral");
    return s;
}

std::vector<Section> chartSections(const Chart& chart)
{
    std::vector<Section> pages;
    // Each chart is split into pages of 20 lines; for example, 45 lines give pages of 20, 20 and
    // 5. A chart with no lines gives no section.
    for (size_t first = 0; first < chart.lines.size(); first += linesPerPage) {
        const auto begin = chart.lines.begin() + qsizetype(first);
        const auto end = chart.lines.begin() + qsizetype(std::min(chart.lines.size(), first + linesPerPage));
        Section s;
        s.name = "grafico-" + chart.name;
        s.newPage = true;
        s.detail = chartPage(chart, { begin, end });
        pages.push_back(std::move(s));
    }
    return pages;
}

Report landscape(const QString& documentName, const QString& bodyName, const QString& periodSource, Section table,
    const std::vector<Chart>& charts)
{
    Report r;
    r.documentName = documentName;
    r.page.paper = Paper::A4;
    r.page.landscape = true;
    r.page.margins = { 6.35, 6.35, 6.35, 6.35 };
    r.pageHeader = pageHeader(documentName, periodSource);
    r.pageFooter = pageFooter();
    r.body.name = bodyName;
    r.body.subreports.push_back(std::move(table));
    // Each chart's sections are appended in order after the table, so chart pages keep the order
    // of charts.
    for (const Chart& chart : charts)
        for (Section& s : chartSections(chart))
            r.body.subreports.push_back(std::move(s));
    return r;
}

} // namespace tramonel::reports::vehicletable
