#pragma once

#include "report/Definition.h"

namespace tramonel::report {

enum class BandKind { PageHeader, Title, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// One positioned thing on a page, ready to paint. Rectangles are in millimetres from
// the sheet's top-left corner.
struct Item {
    enum class Kind { Text, Line, Frame, CheckBox, Image };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    Font font;
    Align align = Align::Left;
    bool border = false;
    bool wrap = false;
    QStringList lines; // a wrapping text as the layout broke it; painted as it stands
    bool checked = false;
    QImage image;
    double penWidth = 0.2;
    QColor fill; // inside a frame

    // Where it came from, for tests and tools.
    QString name;
    BandKind band = BandKind::Detail;
    QString section;
    QString group;
};

struct Page {
    QList<Item> items;
};

struct Located {
    int page = 0; // from 0
    Item item;
};

struct LaidOutReport {
    QString documentName;
    PageSetup setup;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // Texts of a page in print order.
    QStringList texts(int page) const;
    // Every item with this element name, in print order.
    QList<Located> named(const QString& name) const;
    // Every text item that reads exactly `text`.
    QList<Located> withText(const QString& text) const;
    // Every text item that its rectangle cuts: too wide for one line, or wrapped into
    // more lines than the rectangle is tall. Nothing on a sound report.
    QList<Located> cutTexts() const;
};

} // namespace tramonel::report
