#pragma once

#include "report/Data.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

namespace tramonel::report {

// A report is plain data: bands of elements, groups and sections, laid out by layOut()
// (Layout.h) over named row sets, then painted (Paint.h) or previewed (PreviewWindow.h).
// Every length is in millimetres from the band's top-left corner; font sizes in points.
//
//   Report r;
//   r.page = { Paper::A4, true };                                  // landscape
//   r.pageHeader = { 12, { Element::label({ 0, 0, 284, 8 }, "Transações Bancária").bold().size(14).center() } };
//   r.pageFooter = { 6, { Element::systemValue({ 0, 0, 60, 6 }, SystemValue::PageSet).prefix("Pagina: ") } };
//   r.body.source = "LANC";
//   Group bank { "banco", "IDBANCO" };
//   bank.keepTogether = true;
//   bank.footer = { 6, { Element::sum({ 200, 0, 30, 6 }, "VALOR", "#,0.00;-#,0.00").right() } };
//   r.body.groups = { bank };
//   r.body.detail = { 5, { Element::dataField({ 0, 0, 30, 5 }, "DATA", "dd/mm/yyyy"),
//                          Element::dataField({ 200, 0, 30, 5 }, "VALOR", "#,0.00;-#,0.00").right() } };
//   LaidOutReport pages = layOut(r, { { "LANC", rowsFromQuery(query) } });

enum class Align { Left, Center, Right };

struct Font {
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString family = QStringLiteral("Arial");

    bool operator==(const Font&) const = default;
};

enum class SystemValue {
    PageNumber, // "1"
    PageCount, // "2"
    PageSet, // "1 de 2"
    PrintDateTime, // "12/12/2026 21:30:00"
    PrintDate, // "12/12/2026"
};

enum class Aggregate { Sum, Average, Count, Ratio };

using Expression = std::function<QVariant(const Context&)>;

// One thing printed in a band, placed by its rectangle inside the band. Built with the
// static functions and refined with the chained ones:
//   Element::field({150, 0, 30, 5}, "VALOR", "#,0.00;-#,0.00").right().bold()
struct Element {
    enum class Kind { Text, Field, Calculated, Line, Frame, CheckBox, System, Aggregate, Image };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text; // static text; for values, printed in front of them
    QString field;
    QString source; // named row set read instead of the running section's row
    Expression expression;
    QString format;
    Font font;
    Align align = Align::Left;
    bool border = false;
    bool canGrow = false; // wraps, grows to show all of it and pushes down what lies below
    bool stretch = false; // grows with the texts of its row (lines, frames, bordered cells)
    QString checkedValue; // a check box is ticked when its field equals this
    SystemValue system = SystemValue::PageNumber;
    Aggregate aggregate = Aggregate::Sum;
    QString group; // aggregate over this group's run of rows
    QString divisor; // of a ratio: the field whose sum divides the field's sum
    QImage image;
    QString name;
    double penWidth = 0.2;
    QColor fill; // painted inside a frame; none when invalid

    static Element label(const QRectF& rect, const QString& text);
    static Element dataField(const QRectF& rect, const QString& field, const QString& format = {});
    static Element calculated(const QRectF& rect, Expression expression, const QString& format = {});
    static Element line(const QRectF& rect); // horizontal when flat, vertical when thin
    static Element frame(const QRectF& rect);
    static Element checkBox(
        const QRectF& rect, const QString& field, const QString& checkedValue = QStringLiteral("S"));
    // Ticked when the expression gives true.
    static Element checkBox(const QRectF& rect, Expression ticked);
    static Element systemValue(const QRectF& rect, SystemValue value, const QString& format = {});
    // Over the enclosing group in a group band, over the section's rows elsewhere, over
    // a whole named set with from(), over an outer group with over().
    static Element sum(const QRectF& rect, const QString& field, const QString& format = {});
    static Element average(const QRectF& rect, const QString& field, const QString& format = {});
    static Element count(const QRectF& rect, const QString& field = {}, const QString& format = {});
    // The sum of `field` over the sum of `divisor` (cost per km of a group, not the
    // average of its rows' costs per km); empty when the divisor sums to 0.
    static Element ratio(const QRectF& rect, const QString& field, const QString& divisor, const QString& format = {});
    static Element picture(const QRectF& rect, const QImage& image);

    Element bold(bool on = true) const;
    Element italic(bool on = true) const;
    Element underline(bool on = true) const;
    Element size(double points) const;
    Element family(const QString& name) const;
    Element left() const;
    Element center() const;
    Element right() const;
    Element framed() const;
    Element grow() const;
    Element stretched() const;
    Element prefix(const QString& text) const;
    Element from(const QString& sourceName) const;
    Element over(const QString& groupName) const;
    Element named(const QString& elementName) const;
    Element pen(double widthMm) const;
    Element filled(const QColor& color) const; // a frame painted inside (chart bars)
};

struct Band {
    double height = 0;
    QList<Element> elements;

    bool isEmpty() const { return height <= 0 && elements.isEmpty(); }
};

// Rows with the same value of `field` (or of `key`) in a run form one group; the group
// breaks each time the value changes from one row to the next (rows are not sorted).
struct Group {
    QString name;
    QString field;
    Expression key;
    Band header;
    Band footer;
    bool keepTogether = false; // starts on a new page rather than split, when it fits one
};

// A report body: the main report, or a subreport printed after each row of its parent
// (subreports of one detail print one below the other, each over its own rows).
struct Section {
    QString name;
    QString source; // empty: the detail prints once
    Band title; // on top of the section (of the first page for the main report)
    std::vector<Group> groups; // outermost first
    Band detail;
    std::vector<Section> subreports;
    Band summary;
    bool newPage = false; // starts on a page of its own when something is printed before it
};

enum class Paper { A4, Letter };

struct PageSetup {
    Paper paper = Paper::A4;
    bool landscape = false;
    QMarginsF margins { 6.35, 6.35, 6.35, 6.35 };

    QSizeF size() const; // of the sheet as it lies, mm
    QRectF printable() const; // inside the margins, mm from the sheet's corner
};

struct Report {
    QString documentName; // PDF title and file name offered
    PageSetup page;
    Band pageHeader;
    Band pageFooter; // sits at the bottom of the page
    bool pageFooterOnFirstPage = true;
    Section body;
};

} // namespace tramonel::report
