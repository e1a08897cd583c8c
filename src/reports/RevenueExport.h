#pragma once

#include "reports/RevenueStore.h"
#include "ui/GridExport.h"

#include <QAbstractTableModel>

class QTableView;

namespace tramonel::reports {

// The report's rows as a grid: one column per name of revenueColumns(), empty figures null.
class RevenueRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RevenueRowsModel(std::vector<RevenueRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<RevenueRow> rows_;
};

// A grid over the rows with each column's format, as the grid export writes it.
QTableView* revenueGrid(std::vector<RevenueRow> rows, QWidget* parent = nullptr);

// Writes the rows as the grid export does (CSV: UTF-8 with BOM, ";" separated, decimal
// comma); "" when written, else what went wrong, in Portuguese.
QString writeRevenueRows(const std::vector<RevenueRow>& rows, const QString& path, ui::ExportFormat format);

} // namespace tramonel::reports
