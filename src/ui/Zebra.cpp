#include "ui/Zebra.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace tramonel::ui {

namespace {

// The row's place among the rows shown, so the stripes keep alternating over a filter's
// hidden rows.
int shownRow(const QWidget* widget, int row)
{
    const auto* table = qobject_cast<const QTableView*>(widget);
    const QHeaderView* rows = table ? table->verticalHeader() : nullptr;
    if (!rows || rows->hiddenSectionCount() == 0)
        return row;
    int shown = row;
    for (int r = 0; r < row; ++r)
        shown -= rows->isSectionHidden(r) ? 1 : 0;
    return shown;
}

} // namespace

void ZebraDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    // Row numbers count from 1, so the first row is an odd one.
    const QVariant mark = index.data(RowMarkRole);
    const QColor zebra = shownRow(opt.widget, index.row()) % 2 == 0 ? oddRow : evenRow;
    const QColor background = selected ? selectedBackground : (mark.isValid() ? qvariant_cast<QColor>(mark) : zebra);
    const QColor font = selected ? selectedText : text;

    painter->fillRect(opt.rect, background);
    // The style must not paint its own highlight over ours, nor, when whole rows are
    // selected, tint the current cell with a focus frame.
    opt.state &= ~QStyle::State_Selected;
    const auto* view = qobject_cast<const QAbstractItemView*>(opt.widget);
    if (view && view->selectionBehavior() == QAbstractItemView::SelectRows)
        opt.state &= ~QStyle::State_HasFocus;
    opt.backgroundBrush = background;
    opt.palette.setColor(QPalette::Text, font);
    opt.palette.setColor(QPalette::HighlightedText, font);
    opt.palette.setColor(QPalette::WindowText, font);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

void ZebrarGrid(QAbstractItemView* view)
{
    if (!view)
        return;
    auto* zebra = new ZebraDelegate(view);
    auto* old = qobject_cast<FormatDelegate*>(view->itemDelegate());
    if (old)
        zebra->setColumnFormats(old->columnFormats());
    view->setItemDelegate(zebra);
    if (old && old->parent() == view)
        old->deleteLater();
    view->setAlternatingRowColors(false);
}

} // namespace tramonel::ui
