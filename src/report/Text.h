#pragma once

#include "report/Definition.h"

#include <QFont>

namespace tramonel::report {

struct Item;

// Space kept between a text and the sides of its rectangle, mm.
constexpr double kTextPadding = 0.5;

QFont toQFont(const Font& font);
int alignmentFlags(Align align, bool wrap);

// Width in mm of the text on one line, padding not included.
double textWidth(const QString& text, const Font& font);

// Width in mm of a box that shows the widest of these texts on one line, padding included.
double boxWidthFor(const QStringList& texts, const Font& font);

// Height in mm that a growing text needs in a box: the box's own height while the
// text fits on one line, else what its wrapped lines take.
double neededHeight(const QString& text, const Font& font, const QSizeF& boxMm);

// Whether a text item shows all of its text inside its rectangle, as painted: on one
// line, or wrapped at word boundaries for a growing text.
bool textFits(const Item& item);

} // namespace tramonel::report
