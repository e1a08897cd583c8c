#pragma once

#include "report/Definition.h"

#include <QFont>

namespace tramonel::report {

struct Item;

// Space kept between a text and the sides of its rectangle, mm.
constexpr double kTextPadding = 0.5;

QFont toQFont(const Font& font);
int alignmentFlags(Align align);

// Width in mm of the text on one line, padding not included.
double textWidth(const QString& text, const Font& font);

// Width in mm of a box that shows the widest of these texts on one line, padding included.
double boxWidthFor(const QStringList& texts, const Font& font);

// A text broken into lines that fit `widthMm`: at word boundaries, and inside a word
// only when the word alone is wider than that.
QStringList breakLines(const QString& text, const Font& font, double widthMm);

// Height in mm that a growing text needs in a box: the box's own height while the
// text takes one line, else what its lines take.
double neededHeight(const QStringList& lines, const Font& font, const QSizeF& boxMm);

// Whether a text item shows all of its text inside its rectangle, as painted: on one
// line, or on the lines the layout broke a growing text into.
bool textFits(const Item& item);

} // namespace tramonel::report
