#pragma once

#include <QHash>
#include <QStyledItemDelegate>
#include <QVariant>

#include <optional>

class QAbstractItemView;

namespace tramonel::ui {

enum class CellFormat {
    Text,
    Number, // "1.234,50"
    Money, // "R$ 1.234,50"
    Integer, // "1.235"
    Date, // "12/03/2024"
    DateTime, // "12/03/2024 14:05:00", or the date alone at midnight
};

// A stored value as the grids show it; null shows as "".
QString formatCell(const QVariant& value, CellFormat format);
// A stored value read as a number: numbers, and texts such as "1234.5" or "1.234,50".
double cellNumber(const QVariant& value);
// The same, but null, empty and text that is no number give nothing.
std::optional<double> readCellNumber(const QVariant& value);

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
