#pragma once

#include "data/ListStatement.h"
#include "data/RowsExport.h"
#include "reports/RevenueStore.h"

#include <QAbstractTableModel>

#include <functional>

namespace tramonel::reports {

// A report's rows as a table: a column per entry of `columns`, each cell read through
// `value` (empty figures null) and shown in its column's format.
class ReportRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Value = std::function<QVariant(int row, int column)>;
    ReportRowsModel(QList<data::ListColumn> columns, int rows, Value value, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<data::ListColumn> columns_;
    int rows_ = 0;
    Value value_;
};

// Writes a report's rows as a grid's export does (CSV: UTF-8 with BOM, ";" separated,
// decimal comma); "" when written, else what went wrong, in Portuguese.
QString writeReportRows(const QList<data::ListColumn>& columns, int rows, const ReportRowsModel::Value& value,
    const QString& path, data::ExportFormat format);

// Columns by name, each in the format at its position (text past the end).
QList<data::ListColumn> listColumns(const QStringList& names, const QList<data::CellFormat>& formats);

// The revenue report's columns: the names of revenueColumns() with the format of each figure.
QList<data::ListColumn> revenueListColumns();

QString writeRevenueRows(const std::vector<RevenueRow>& rows, const QString& path, data::ExportFormat format);

} // namespace tramonel::reports
