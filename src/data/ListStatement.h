#pragma once

#include "data/CellFormat.h"
#include "data/Database.h"

#include <QList>
#include <QString>

namespace tramonel::data {

// One field a listing selects: its title over a grid column and in an exported file, and
// how its values read. A hidden field is read (a key, a code) but neither shown nor exported.
struct ListColumn {
    QString title {};
    CellFormat format = CellFormat::Text;
    bool hidden = false;
};

// How a store hands a list to a screen: the statement, its bound values and, in the
// order the statement selects them, its fields' titles and formats (fewer entries than
// fields leave the rest under their own names, as text). Screens read it through
// QueryModel, at once or page by page; the trip list's worker reads it the same way.
struct ListStatement {
    QString sql {};
    Params params {};
    QList<ListColumn> columns {};
};

} // namespace tramonel::data
