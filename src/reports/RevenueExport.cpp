#include "reports/RevenueExport.h"

namespace tramonel::reports {

namespace {

data::CellFormat columnFormat(int column)
{
    switch (column) {
    case 0:
    case 1:
    case 2:
        return data::CellFormat::Text;
    case 3:
        return data::CellFormat::Integer;
    case 4:
    case 7:
    case 8:
        return data::CellFormat::Number;
    default:
        return data::CellFormat::Money;
    }
}

} // namespace

QList<data::ListColumn> revenueListColumns()
{
    QList<data::ListColumn> columns;
    const QStringList& names = revenueColumns();
    for (int c = 0; c < names.size(); ++c)
        columns.append({ names[c], columnFormat(c) });
    return columns;
}

RevenueRowsModel::RevenueRowsModel(std::vector<RevenueRow> rows, QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(std::move(rows))
{
}

int RevenueRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RevenueRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(revenueColumns().size());
}

QVariant RevenueRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = revenueValue(rows_.at(size_t(index.row())), index.column());
    return role == Qt::DisplayRole ? QVariant(data::formatCell(v, columnFormat(index.column()))) : v;
}

QVariant RevenueRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return revenueColumns().value(section);
}

QString writeRevenueRows(const std::vector<RevenueRow>& rows, const QString& path, data::ExportFormat format)
{
    RevenueRowsModel model(rows);
    return data::writeRows(&model, data::exportColumns(revenueListColumns()), path, format);
}

} // namespace tramonel::reports
