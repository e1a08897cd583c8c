#pragma once

#include <QMetaType>
#include <QVariant>
#include <Qt>

namespace tramonel::ui {

// A model that knows a column's total without handing over its rows (a list read in
// pages, whose totals come from the database) gives it as
//   headerData(column, Qt::Horizontal, FooterTotalRole)
// and emits headerDataChanged(Qt::Horizontal, ...) when it changes. A FooterGridView then
// shows that total and never fetches the rows to sum them. An invalid QVariant means the
// model does not know the total: the grid sums the rows itself.
inline constexpr int FooterTotalRole = Qt::UserRole + 0x7F00;

// What such a model answers while the total is still on its way: the footer shows nothing.
inline QVariant pendingFooterTotal()
{
    return QVariant(QMetaType::fromType<double>());
}

} // namespace tramonel::ui
