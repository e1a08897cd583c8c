/*
 * Exposes a report's rows as a read-only Qt table model whose cells come from a callback, so that
 * data::writeRows can write them the way a grid export does. The revenue rows use revenueValue as
 * that callback, with formats from revenueListColumns. writeReportRows builds the model on the
 * stack for each write, and the callback reads the caller's rows by reference, so those rows must
 * outlive the call.
 */
#include "reports/RevenueExport.h"

namespace tramonel::reports {

ReportRowsModel::ReportRowsModel(QList<data::ListColumn> columns, int rows, Value value, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns))
    , rows_(rows)
    , value_(std::move(value))
{
}

int ReportRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows, and any valid parent gets 0 rows and 0
    // columns.
    return parent.isValid() ? 0 : rows_;
}

int ReportRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ReportRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = value_(index.row(), index.column());
    // DisplayRole gets text formatted by the column's format, while EditRole gets the raw value,
    // which is null for an empty figure.
    return role == Qt::DisplayRole ? QVariant(data::formatCell(v, columns_.at(index.column()).format)) : v;
}

QVariant ReportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section outside the columns gives an empty QVariant instead of failing in at().
    return section >= 0 && section < columns_.size() ? QVariant(columns_.at(section).title) : QVariant();
}

QString writeReportRows(const QList<data::ListColumn>& columns, int rows, const ReportRowsModel::Value& value,
    const QString& path, data::ExportFormat format)
{
    ReportRowsModel model(columns, rows, value);
    return data::writeRows(&model, data::exportColumns(columns), path, format);
}

QList<data::ListColumn> listColumns(const QStringList& names, const QList<data::CellFormat>& formats)
{
    QList<data::ListColumn> columns;
    for (int c = 0; c < names.size(); ++c)
        columns.append({ names[c], formats.value(c, data::CellFormat::Text) });
    return columns;
}

QList<data::ListColumn> revenueListColumns()
{
    using F = data::CellFormat;
    // The thirteen formats follow revenueColumns by position: the three texts, QTVIAGEM as
    // integer, QTDEABS, KMRODADO and MEDIA_KM as numbers, and the other figures as money.
    return listColumns(revenueColumns(),
        { F::Text, F::Text, F::Text, F::Integer, F::Number, F::Money, F::Money, F::Number, F::Number, F::Money,
            F::Money, F::Money, F::Money });
}

QString writeRevenueRows(const std::vector<RevenueRow>& rows, const QString& path, data::ExportFormat format)
{
    // The lambda holds rows by reference; it is only called inside writeReportRows, while rows is
    // still alive.
    return writeReportRows(
        revenueListColumns(), int(rows.size()),
        [&rows](int row, int column) { return revenueValue(rows.at(size_t(row)), column); }, path, format);
}

} // namespace tramonel::reports
