#pragma once

#include "report/LaidOut.h"

#include <QImage>
#include <QPageLayout>

class QIODevice;
class QPainter;

namespace tramonel::report {

// The sheet of a report without margins of its own: the layout already placed
// everything from the sheet's corner.
QPageLayout pageLayout(const PageSetup& setup);

// Paints one page; the painter's origin is the sheet's top-left corner and its fonts
// resolve against the device's own resolution.
void paintPage(QPainter& painter, const Page& page, double pixelsPerMm);

bool writePdf(const LaidOutReport& report, QIODevice* device);
// Writes the whole file or nothing; `error` gets a message for the user.
bool writePdf(const LaidOutReport& report, const QString& path, QString* error = nullptr);

// One page as a picture with a white background (preview, screenshots).
QImage renderPage(const LaidOutReport& report, int page, double dpi = 96);
bool savePng(const LaidOutReport& report, int page, const QString& path, double dpi = 150);

} // namespace tramonel::report
