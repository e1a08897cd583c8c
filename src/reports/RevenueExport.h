#pragma once

#include "data/ListStatement.h"
#include "data/RowsExport.h"
#include "reports/RevenueStore.h"

#include <QAbstractTableModel>

namespace tramonel::reports {

// The report's columns: the names of revenueColumns() with the format of each figure.
QList<data::ListColumn> revenueListColumns();

// The report's rows as a table: one column per name of revenueColumns(), empty figures null.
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

// Writes the rows as a grid's export does (CSV: UTF-8 with BOM, ";" separated, decimal
// comma); "" when written, else what went wrong, in Portuguese.
QString writeRevenueRows(const std::vector<RevenueRow>& rows, const QString& path, data::ExportFormat format);

} // namespace tramonel::reports
