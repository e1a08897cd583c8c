#pragma once

#include "data/CellFormat.h"

#include <QHash>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace tramonel::ui {

// The formats come with the lists from the data layer; grids show them.
using data::CellFormat;
using data::cellNumber;
using data::formatCell;
using data::readCellNumber;

// Shows chosen columns of a grid in a Brazilian format (numbers to the right).
class FormatDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setColumnFormat(int column, CellFormat format) { formats_[column] = format; }
    CellFormat columnFormat(int column) const { return formats_.value(column, CellFormat::Text); }
    const QHash<int, CellFormat>& columnFormats() const { return formats_; }
    void setColumnFormats(const QHash<int, CellFormat>& formats) { formats_ = formats; }
    // The text the cell shows.
    QString cellText(const QModelIndex& index) const;
    // The cell's whole text when the cell shows it cut (elided or on several lines), else "".
    QString cutText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // A cut text shows whole as the cell's tooltip, unless the model gives its own.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QHash<int, CellFormat> formats_;
};

// Gives a column of the view a format, installing a FormatDelegate when the view has none
// (a zebra delegate is one).
void setColumnFormat(QAbstractItemView* view, int column, CellFormat format);

} // namespace tramonel::ui
