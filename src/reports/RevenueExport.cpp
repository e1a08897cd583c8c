#include "reports/RevenueExport.h"

#include "ui/CellFormat.h"

#include <QTableView>

#include <memory>

namespace tramonel::reports {

namespace {

ui::CellFormat columnFormat(int column)
{
    switch (column) {
    case 0:
    case 1:
    case 2:
        return ui::CellFormat::Text;
    case 3:
        return ui::CellFormat::Integer;
    case 4:
    case 7:
    case 8:
        return ui::CellFormat::Number;
    default:
        return ui::CellFormat::Money;
    }
}

} // namespace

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
    return role == Qt::DisplayRole ? QVariant(ui::formatCell(v, columnFormat(index.column()))) : v;
}

QVariant RevenueRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return revenueColumns().value(section);
}

QTableView* revenueGrid(std::vector<RevenueRow> rows, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QStringLiteral("gradeFaturamento"));
    view->setModel(new RevenueRowsModel(std::move(rows), view));
    for (int c = 0; c < int(revenueColumns().size()); ++c)
        ui::setColumnFormat(view, c, columnFormat(c));
    view->hide();
    return view;
}

QString writeRevenueRows(const std::vector<RevenueRow>& rows, const QString& path, ui::ExportFormat format)
{
    const std::unique_ptr<QTableView> view(revenueGrid(rows));
    return ui::writeGrid(view.get(), path, format);
}

} // namespace tramonel::reports
