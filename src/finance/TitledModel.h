/*
 * Proxy that keeps its own horizontal titles, set through EditRole or DisplayRole, and serves them
 * as DisplayRole headers. Every other section, orientation and role passes through to the source
 * model.
 */
#pragma once

#include <QHash>
#include <QIdentityProxyModel>

namespace tramonel::finance {

// A listing's rows under the titles a grid gives its columns (a query's own titles are
// its field names).
class TitledModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override
    {
        if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole))
            return QIdentityProxyModel::setHeaderData(section, orientation, value, role);
        // A second title for the same section replaces the first. The hash is never cleared, so
        // titles outlive a reset of the source.
        titles_.insert(section, value.toString());
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && titles_.contains(section))
            return titles_.value(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // Column number to title, for horizontal headers only.
    QHash<int, QString> titles_;
};

} // namespace tramonel::finance
