#include "ui/RowChoice.h"

#include "ui/Guard.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace tramonel::ui {

void onRowChosen(QTableView* view, QObject* context, std::function<void(const QModelIndex& index)> chosen)
{
    const auto run = [view, chosen](const QModelIndex& index) { guarded(view->window(), [&] { chosen(index); }); };
    QObject::connect(view, &QTableView::clicked, context, run);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, context,
        [view, run](const QModelIndex& current) {
            if (!view->hasFocus() && current.isValid())
                return;
            // The row a choice acts on is the one shown chosen: entering the grid with Tab
            // makes a row current without selecting it.
            if (current.isValid() && !view->selectionModel()->isRowSelected(current.row(), current.parent()))
                view->selectionModel()->select(
                    current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            run(current);
        });
}

} // namespace tramonel::ui
