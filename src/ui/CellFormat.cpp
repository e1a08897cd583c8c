/*
 * Draws grid cells and their tooltips by a table of per-column formats. initStyleOption builds
 * every cell's text: unformatted columns get line separators replaced by spaces, formatted ones
 * get the formatCell text of the edit-role value, and number, money and integer columns align
 * right. cutText measures that text against the room the style gives it, and helpEvent uses it to
 * show the whole text as a tooltip. setColumnFormat reuses the view's delegate when it already is
 * a FormatDelegate.
 */
#include "ui/CellFormat.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace tramonel::ui {

QString FormatDelegate::cellText(const QModelIndex& index) const
{
    // A fresh option run through initStyleOption gives the very text that is painted.
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

QString FormatDelegate::cutText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    // The base call keeps the raw line separators: text on several lines always counts as cut and
    // its tooltip shows one line per line.
    QStyledItemDelegate::initStyleOption(&opt, index);
    if (opt.text.contains(QChar::LineSeparator))
        return opt.text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    initStyleOption(&opt, index);
    if (opt.text.isEmpty())
        return {};
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The style keeps this margin on both sides of the text it draws.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Text width 130 px against a 124 px text rectangle with a 3 px margin leaves 118 px of room,
    // so the text counts as cut.
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).width() - 2 * margin;
    return opt.fontMetrics.horizontalAdvance(opt.text) > room ? opt.text : QString();
}

bool FormatDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Only tooltip events on a valid cell whose model gives no tooltip of its own.
    if (event && event->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
        const QString whole = cutText(option, index);
        if (!whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void FormatDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto it = formats_.constFind(index.column());
    if (it == formats_.cend() || *it == CellFormat::Text) {
        // A grid row holds one line; a remark typed on several shows them joined.
        option->text.replace(QChar::LineSeparator, QLatin1Char(' '));
        return;
    }
    // The edit-role value is formatted, so the raw value is used rather than its display text.
    option->text = formatCell(index.data(Qt::EditRole), *it);
    if (*it == CellFormat::Number || *it == CellFormat::Money || *it == CellFormat::Integer)
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void setColumnFormat(QAbstractItemView* view, int column, CellFormat format)
{
    if (!view)
        return;
    // Any delegate that is no FormatDelegate is replaced by a new one.
    auto* delegate = qobject_cast<FormatDelegate*>(view->itemDelegate());
    if (!delegate) {
        delegate = new FormatDelegate(view);
        view->setItemDelegate(delegate);
    }
    delegate->setColumnFormat(column, format);
    view->viewport()->update();
}

} // namespace tramonel::ui
