#pragma once

#include "report/Definition.h"

#include <QFont>

namespace tramonel::report {

// Space kept between a text and the sides of its rectangle, mm.
constexpr double kTextPadding = 0.5;

QFont toQFont(const Font& font);
int alignmentFlags(Align align, bool wrap);

// Height in mm that a text needs when wrapped into `widthMm`.
double wrappedHeight(const QString& text, const Font& font, double widthMm);

} // namespace tramonel::report
