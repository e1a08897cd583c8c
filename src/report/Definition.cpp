/*
 * Builds report Elements. Each static constructor starts from make(), which sets only the kind and
 * the rectangle, then fills the members its kind reads, so the rest keep their declared defaults.
 * The chained modifiers each copy the element and change one member, so they can be strung
 * together and the element they start from is left unchanged. PageSetup turns the paper choice,
 * orientation and margins into the sheet size and printable area in millimetres.
 */
#include "report/Definition.h"

namespace tramonel::report {

namespace {

// Every member other than kind and rect keeps the default from Element's declaration.
Element make(Element::Kind kind, const QRectF& rect)
{
    Element e;
    e.kind = kind;
    e.rect = rect;
    return e;
}

// This is shared by sum, average, count and ratio. ratio sets its divisor afterwards.
Element aggregateOf(Aggregate how, const QRectF& rect, const QString& field, const QString& format)
{
    Element e = make(Element::Kind::Aggregate, rect);
    e.aggregate = how;
    e.field = field;
    e.format = format;
    return e;
}

} // namespace

Element Element::label(const QRectF& rect, const QString& text)
{
    Element e = make(Kind::Text, rect);
    e.text = text;
    return e;
}

Element Element::dataField(const QRectF& rect, const QString& field, const QString& format)
{
    Element e = make(Kind::Field, rect);
    e.field = field;
    e.format = format;
    return e;
}

// The expression is moved in, so the caller's copy is consumed.
Element Element::calculated(const QRectF& rect, Expression expression, const QString& format)
{
    Element e = make(Kind::Calculated, rect);
    e.expression = std::move(expression);
    e.format = format;
    return e;
}

Element Element::line(const QRectF& rect)
{
    return make(Kind::Line, rect);
}

Element Element::frame(const QRectF& rect)
{
    return make(Kind::Frame, rect);
}

// This form keeps the field and the value it must equal to be ticked.
Element Element::checkBox(const QRectF& rect, const QString& field, const QString& checkedValue)
{
    Element e = make(Kind::CheckBox, rect);
    e.field = field;
    e.checkedValue = checkedValue;
    return e;
}

// This form stores an expression in place of a field, and checkedValue stays empty.
Element Element::checkBox(const QRectF& rect, Expression ticked)
{
    Element e = make(Kind::CheckBox, rect);
    e.expression = std::move(ticked);
    return e;
}

Element Element::systemValue(const QRectF& rect, SystemValue value, const QString& format)
{
    Element e = make(Kind::System, rect);
    e.system = value;
    e.format = format;
    return e;
}

Element Element::sum(const QRectF& rect, const QString& field, const QString& format)
{
    return aggregateOf(Aggregate::Sum, rect, field, format);
}

Element Element::average(const QRectF& rect, const QString& field, const QString& format)
{
    return aggregateOf(Aggregate::Average, rect, field, format);
}

// The divisor is set after the shared aggregate fields are filled.
Element Element::ratio(const QRectF& rect, const QString& field, const QString& divisor, const QString& format)
{
    Element e = aggregateOf(Aggregate::Ratio, rect, field, format);
    e.divisor = divisor;
    return e;
}

// With the default empty field, only the aggregate kind and the format tell this element apart.
Element Element::count(const QRectF& rect, const QString& field, const QString& format)
{
    return aggregateOf(Aggregate::Count, rect, field, format);
}

Element Element::picture(const QRectF& rect, const QImage& image)
{
    Element e = make(Kind::Image, rect);
    e.image = image;
    return e;
}

// clang-format off
Element Element::bold(bool on) const { Element e = *this; e.font.bold = on; return e; }
// Like bold above, each of these modifiers changes one member of a copy and returns it.
Element Element::italic(bool on) const { Element e = *this; e.font.italic = on; return e; }
Element Element::underline(bool on) const { Element e = *this; e.font.underline = on; return e; }
Element Element::size(double points) const { Element e = *this; e.font.size = points; return e; }
Element Element::family(const QString& name) const { Element e = *this; e.font.family = name; return e; }
Element Element::left() const { Element e = *this; e.align = Align::Left; return e; }
Element Element::center() const { Element e = *this; e.align = Align::Center; return e; }
Element Element::right() const { Element e = *this; e.align = Align::Right; return e; }
Element Element::framed() const { Element e = *this; e.border = true; return e; }
Element Element::grow() const { Element e = *this; e.canGrow = true; return e; }
Element Element::stretched() const { Element e = *this; e.stretch = true; return e; }
// This overwrites text, which for a label is the label's whole text rather than something printed
// in front of it.
Element Element::prefix(const QString& text) const { Element e = *this; e.text = text; return e; }
Element Element::from(const QString& sourceName) const { Element e = *this; e.source = sourceName; return e; }
Element Element::over(const QString& groupName) const { Element e = *this; e.group = groupName; return e; }
Element Element::named(const QString& elementName) const { Element e = *this; e.name = elementName; return e; }
Element Element::pen(double widthMm) const { Element e = *this; e.penWidth = widthMm; return e; }
// clang-format on

QSizeF PageSetup::size() const
{
    // Letter is 215.9 × 279.4 mm and A4 is 210 × 297 mm. Landscape swaps the two sides, so
    // landscape A4 is 297 × 210.
    const QSizeF portrait = paper == Paper::Letter ? QSizeF(215.9, 279.4) : QSizeF(210.0, 297.0);
    return landscape ? portrait.transposed() : portrait;
}

// The margins are subtracted from the sheet as it lies. For portrait A4 with the default 6.35 mm
// margins, this gives a rectangle at (6.35, 6.35) that is 197.3 × 284.3 mm.
QRectF PageSetup::printable() const
{
    const QSizeF s = size();
    return QRectF(margins.left(), margins.top(), s.width() - margins.left() - margins.right(),
        s.height() - margins.top() - margins.bottom());
}

// Until this is called, fill stays a default-constructed, invalid QColor.
Element Element::filled(const QColor& color) const
{
    Element e = *this;
    e.fill = color;
    return e;
}

} // namespace tramonel::report
