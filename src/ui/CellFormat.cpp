#include "ui/CellFormat.h"

#include "data/BrLocale.h"
#include "data/SqlValues.h"

#include <QAbstractItemView>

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
    if (value.isNull() || !value.isValid())
        return 0.0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        return ok ? d : data::parseNumber(value.toString()).value_or(0.0);
    }
    return value.toDouble();
}

QString FormatDelegate::cellText(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

void FormatDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto it = formats_.constFind(index.column());
    if (it == formats_.cend() || *it == CellFormat::Text)
        return;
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
