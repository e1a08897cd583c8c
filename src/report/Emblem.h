#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace tramonel::report {

// The program's emblem: a road running to the horizon inside a ring. Drawn, not loaded,
// so the program ships no image files; the login, the menu and the printed reports show it.
void paintEmblem(QPainter& p, const QRectF& box, const QColor& color);
// The emblem as the printed reports' headings show it: dark blue on a clear square.
QImage reportEmblem();

} // namespace tramonel::report
