#include "data/QueryModel.h"

#include "data/BrLocale.h"
#include "data/SqlValues.h"

namespace tramonel::data {

QueryModel::QueryModel(Database db, QString sql, QObject* parent)
    : QAbstractTableModel(parent)
    , db_(std::move(db))
    , sql_(std::move(sql))
{
}

void QueryModel::setStatement(const QString& sql, const Params& params)
{
    close();
    sql_ = sql;
    params_ = params;
}

void QueryModel::open()
{
    close();
    Rows fresh = Rows::fetch(db_, sql_, params_);
    beginResetModel();
    rows_ = std::move(fresh);
    active_ = true;
    endResetModel();
}

void QueryModel::open(const QString& sql, const Params& params)
{
    setStatement(sql, params);
    open();
}

void QueryModel::close()
{
    if (!active_ && rows_.columnCount() == 0)
        return;
    beginResetModel();
    rows_ = Rows();
    active_ = false;
    endResetModel();
}

void QueryModel::setNumberFormat(const QString& field, int decimals)
{
    decimals_.insert(field.toUpper(), decimals);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::DisplayRole });
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.count();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.columnCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const QVariant& v = rows_.value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const auto format = decimals_.constFind(rows_.fields().fieldName(index.column()).toUpper());
        if (format != decimals_.constEnd() && !v.isNull())
            return formatNumber(toNumber(v), *format);
        return displayText(v);
    }
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole: {
        // Numbers line up on the right, as in any grid of amounts.
        const int type = v.typeId();
        const bool numeric = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
        return numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return rows_.fields().fieldName(section);
}

} // namespace tramonel::data
