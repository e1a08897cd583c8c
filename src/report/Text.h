#pragma once

#include "report/Definition.h"

#include <QFont>

namespace tramonel::report {

// Space kept between a text and the sides of its rectangle, mm.
constexpr double kTextPadding = 0.5;

QFont toQFont(const Font& font);
int alignmentFlags(Align align, bool wrap);

// Height in mm that a growing text needs in a box: the box's own height while the
// text fits on one line, else what its wrapped lines take.
double neededHeight(const QString& text, const Font& font, const QSizeF& boxMm);

} // namespace tramonel::report
