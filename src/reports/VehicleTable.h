#pragma once

#include "report/Data.h"
#include "report/Definition.h"

#include <QStringList>

#include <vector>

// The pieces of the landscape reports that list vehicles by branch over a period: the
// page header and footer, the table grouped by branch with its totals, and bar charts.
namespace tramonel::reports::vehicletable {

inline const QString money = QStringLiteral("$#,0.00;-$#,0.00");
inline const QString decimal = QStringLiteral("#,0.00;-#,0.00");
inline const QString whole = QStringLiteral("#,0;-#,0");
inline const QString perLitre = QStringLiteral("#,0.00km;-#,0.00km");

// Widest values each kind of column is made for: ten years of a thousand vehicles.
inline const QStringList moneyWidest { QStringLiteral("-R$ 9.999.999.999,99") };
inline const QStringList litresWidest { QStringLiteral("-999.999.999,99") };
inline const QStringList tripsWidest { QStringLiteral("9.999.999") };
inline const QStringList kmWidest { QStringLiteral("-9.999.999.999") };
inline const QStringList averageWidest { QStringLiteral("-99.999,99km") };

// How a column is totalled under each branch and at the end.
enum class Total {
    Sum,
    Average, // of the rows' values, "km" printed after it
    Ratio, // the sum of `dividend` over the sum of `divisor`, not an average of the rows
};

struct Column {
    QString head;
    QString field;
    QString format; // of the detail
    QString totalFormat; // of the totals
    report::Align align = report::Align::Right;
    QStringList widest;
    Total total = Total::Sum;
    QString dividend {}; // of a ratio
    QString divisor {};
    double width = 0; // set by fitted()
};

// The columns with their widths: each as wide as its head and its widest total, the
// first (the vehicle's text, which wraps) what is left of the page.
std::vector<Column> fitted(std::vector<Column> columns);

// Logo, the title, the period read from `periodSource`'s PERIODO, the printing time.
report::Band pageHeader(const QString& title, const QString& periodSource);
report::Band pageFooter();

// The table over `source`, grouped by FILIAL (each branch kept on one page when it fits)
// with the branch's totals and a grand total. Element names: detail fields by column,
// group totals "Totais.<field>", grand totals "TotalGeral.<field>", group heading "Empresa".
report::Section table(const std::vector<Column>& columns, const QString& source);

// One bar chart: a category per line with a value per series.
struct ChartLine {
    QString label;
    std::vector<double> values; // one per series
};
struct Chart {
    QString name; // names its items ("veiculo/R$ por Km/10 - ...")
    QString title;
    QStringList series;
    QString valueFormat; // of the printed values
    std::vector<ChartLine> lines;
};

// The chart on pages of its own, twenty lines a page: bars to the left, their values as
// a small table to the right. Element names: bars "<chart>/<series>/<label>", printed
// values "<chart>/valor/<series>/<label>".
std::vector<report::Section> chartSections(const Chart& chart);

// A4 landscape with the header and footer above, the table first.
report::Report landscape(const QString& documentName, const QString& bodyName, const QString& periodSource,
    report::Section table, const std::vector<Chart>& charts);

// The rows as the table reads them from `source`, a column per name with value(row,
// column), and the period's text as PERIODO of `periodSource`.
template <class Row, class Value>
report::DataSet tableData(const std::vector<Row>& rows, const QStringList& names, Value value, const QString& source,
    const QString& periodSource, const QString& periodo)
{
    report::Rows vehicles;
    vehicles.reserve(qsizetype(rows.size()));
    for (const Row& r : rows) {
        report::Row out;
        for (int c = 0; c < names.size(); ++c)
            out.insert(names[c], value(r, c));
        vehicles << out;
    }
    report::DataSet data;
    data.set(source, vehicles);
    data.set(periodSource, { report::Row { { "PERIODO", periodo } } });
    return data;
}

} // namespace tramonel::reports::vehicletable
