/*
 * Lays a type-to-filter box over a table view and hides the view's rows that do not match the
 * box's text. The constructor wires every text change, and every model reset, row insertion or
 * layout change, to apply. apply compares the key with each row through matches, which reads only
 * the columns the view shows. The event filter catches Down, Return and Enter in the box and hands
 * focus to the grid, making its first shown row current when no shown row already is.
 */
#include "ui/ListFilter.h"

#include "ui/UpperCase.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace tramonel::ui {

// The filter is parented to the view, so it is deleted with the grid, while the box belongs to
// boxParent.
ListFilter::ListFilter(QTableView* view, QWidget* boxParent)
    : QObject(view)
    , view_(view)
    , box_(new QLineEdit(boxParent))
{
    setObjectName(QStringLiteral("listFilter"));
    box_->setObjectName(QStringLiteral("filterBox"));
    box_->setPlaceholderText(QStringLiteral("Filtrar…"));
    box_->setToolTip(QStringLiteral("Mostra as linhas que contêm o texto digitado (↓ ou Enter vai à lista)"));
    box_->setClearButtonEnabled(true);
    box_->installEventFilter(this);
    QWidget::setTabOrder(box_, view_);
    connect(box_, &QLineEdit::textChanged, this, &ListFilter::apply);
    QAbstractItemModel* model = view_->model();
    // Reloaded or added rows start out shown; applying again keeps them under the typed text.
    connect(model, &QAbstractItemModel::modelReset, this, &ListFilter::apply);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListFilter::apply);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListFilter::apply);
}

bool ListFilter::matches(int row, const QString& key) const
{
    const QAbstractItemModel* model = view_->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (!view_->isColumnHidden(column) && matchKey(model->index(row, column).data().toString()).contains(key))
            return true;
    return false;
}

void ListFilter::apply()
{
    // The key goes through the same matchKey as the cells, and blanks around it are ignored, so an
    // empty or all-blank box shows every row.
    const QString key = matchKey(box_->text().trimmed());
    const int rows = view_->model()->rowCount();
    for (int row = 0; row < rows; ++row)
        view_->setRowHidden(row, !key.isEmpty() && !matches(row, key));
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && view_->isRowHidden(current.row())) {
        view_->selectionModel()->clearSelection();
        view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

int ListFilter::firstShownRow() const
{
    const int rows = view_->model()->rowCount();
    for (int row = 0; row < rows; ++row)
        if (!view_->isRowHidden(row))
            return row;
    return -1;
}

bool ListFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool onward = key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Keypad Enter counts as plain Enter, while Shift+Enter or Ctrl+Down stay with the box.
    if (!onward || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    view_->setFocus(Qt::TabFocusReason);
    const QModelIndex current = view_->currentIndex();
    // A current row that is still shown is kept. Otherwise the first shown cell becomes current:
    // with column 0 hidden and column 1 shown, column becomes 1. The loop stops at the last column
    // even if that one is hidden.
    if (const int first = firstShownRow(); first >= 0 && (!current.isValid() || view_->isRowHidden(current.row()))) {
        int column = 0;
        while (column < view_->model()->columnCount() - 1 && view_->isColumnHidden(column))
            ++column;
        view_->selectionModel()->setCurrentIndex(
            view_->model()->index(first, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Consuming the key keeps the box from also acting on it.
    return true;
}

} // namespace tramonel::ui
