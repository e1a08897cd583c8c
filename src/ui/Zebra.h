#pragma once

#include "ui/CellFormat.h"

#include <QColor>

class QAbstractItemView;

namespace tramonel::ui {

// A colour the model gives a cell to mark its row (a licence past its date, say): painted
// instead of the zebra grey unless the row is selected. Qt's own BackgroundRole stays overruled.
inline constexpr int RowMarkRole = Qt::UserRole + 0x4d4b;

// Alternating grey rows of the program's grids, with its own selection colours.
class ZebraDelegate : public FormatDelegate {
    Q_OBJECT

public:
    using FormatDelegate::FormatDelegate;

    static inline const QColor oddRow { 0xF3, 0xF3, 0xF3 }; // rows 1, 3, 5 ...
    static inline const QColor evenRow { 0xCA, 0xCA, 0xCA }; // rows 2, 4, 6 ...
    static inline const QColor text { 0x21, 0x21, 0x21 };
    static inline const QColor selectedBackground { 0x57, 0x57, 0x57 };
    static inline const QColor selectedText { 0xF5, 0xF5, 0xF5 };

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Paints every cell of the view through a ZebraDelegate (owned by the view), keeping
// the column formats already given.
void ZebrarGrid(QAbstractItemView* view);

} // namespace tramonel::ui
