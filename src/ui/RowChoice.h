#pragma once

#include <functional>

class QModelIndex;
class QObject;
class QTableView;

namespace tramonel::ui {

// Calls `chosen` with the row the user chooses in a grid: by a click, or by moving the
// current row with the keys (arrows, PgUp/PgDn, Home/End) while the grid has the caret.
// A row the program makes current while the caret is elsewhere (a list read again) is
// no choice; losing the current row (a list emptied or filtered) calls it with an
// invalid index, so what a choice enabled can be turned off:
//   ui::onRowChosen(cxGrid1, this, [this](const QModelIndex&) { refreshButtons(); });
// Call it after the grid's model is set.
void onRowChosen(QTableView* view, QObject* context, std::function<void(const QModelIndex& index)> chosen);

} // namespace tramonel::ui
