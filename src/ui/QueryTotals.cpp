/*
 * Passes a paged query model through unchanged, and adds the totals of chosen columns as a header
 * role for a footer. The totals are asked of the source model after each reset and held in sums_
 * until the next one. Header titles set through this proxy are stored on the source model.
 */
#include "ui/QueryTotals.h"

#include "data/DbError.h"
#include "data/QueryModel.h"
#include "ui/FooterTotal.h"

namespace tramonel::ui {

QueryTotals::QueryTotals(data::QueryModel* source, QList<int> columns, QObject* parent)
    : QIdentityProxyModel(parent)
    , source_(source)
    , columns_(std::move(columns))
{
    setSourceModel(source);
    // Sums are recomputed only on reset, not when rows are fetched or changed.
    connect(source, &QAbstractItemModel::modelReset, this, &QueryTotals::resum);
}

void QueryTotals::resum()
{
    // Cleared first, so a failed sum leaves the footer showing its pending value rather than old
    // totals.
    sums_.clear();
    try {
        sums_ = source_->sums(columns_);
    } catch (const data::DbError& e) {
        emit sumFailed(e.text());
    }
    // Notifying every column makes the footer read all its totals again.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant QueryTotals::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == FooterTotalRole) {
        const qsizetype at = columns_.indexOf(section);
        if (at < 0)
            return {};
        // Each sum is read at the same position as its column in columns_; columns not chosen give
        // an empty value.
        return sums_.isEmpty() ? pendingFooterTotal() : QVariant(sums_.at(at));
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

bool QueryTotals::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    return source_->setHeaderData(section, orientation, value, role);
}

} // namespace tramonel::ui
