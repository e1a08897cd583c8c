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
            if (view->hasFocus() || !current.isValid())
                run(current);
        });
}

} // namespace tramonel::ui
