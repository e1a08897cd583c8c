#include "ui/CellFormat.h"

#include "data/BrLocale.h"
#include "data/SqlValues.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace tramonel::ui {

QString formatCell(const QVariant& value, CellFormat format)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (format) {
    case CellFormat::Text:
        return value.toString();
    case CellFormat::Number:
        return data::formatNumber(cellNumber(value));
    case CellFormat::Money:
        return data::formatMoney(cellNumber(value));
    case CellFormat::Integer:
        return data::formatNumber(cellNumber(value), 0);
    case CellFormat::Date:
        return data::formatDate(data::toDate(value));
    case CellFormat::DateTime: {
        const QDateTime dt = data::toDateTime(value);
        if (!dt.isValid())
            return {};
        return dt.time() == QTime(0, 0) ? data::formatDate(dt.date()) : dt.toString("dd/MM/yyyy HH:mm:ss");
    }
    }
    return value.toString();
}

double cellNumber(const QVariant& value)
{
    return readCellNumber(value).value_or(0.0);
}

std::optional<double> readCellNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        return ok ? d : data::parseNumber(value.toString());
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

QString FormatDelegate::cellText(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

QString FormatDelegate::cutText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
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
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).width() - 2 * margin;
    return opt.fontMetrics.horizontalAdvance(opt.text) > room ? opt.text : QString();
}

bool FormatDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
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
    option->text = formatCell(index.data(Qt::EditRole), *it);
    if (*it == CellFormat::Number || *it == CellFormat::Money || *it == CellFormat::Integer)
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void setColumnFormat(QAbstractItemView* view, int column, CellFormat format)
{
    if (!view)
        return;
    auto* delegate = qobject_cast<FormatDelegate*>(view->itemDelegate());
    if (!delegate) {
        delegate = new FormatDelegate(view);
        view->setItemDelegate(delegate);
    }
    delegate->setColumnFormat(column, format);
    view->viewport()->update();
}

} // namespace tramonel::ui
