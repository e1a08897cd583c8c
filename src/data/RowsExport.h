#pragma once

#include "data/CellFormat.h"
#include "data/ListStatement.h"

#include <QList>
#include <QString>

#include <functional>

class QAbstractItemModel;

namespace tramonel::data {

enum class ExportFormat { Xlsx, Csv };

struct ExportColumn {
    int column = 0; // logical model column
    QString title;
    CellFormat format = CellFormat::Text;
};

// The columns of a listing that are shown, in the statement's order.
QList<ExportColumn> exportColumns(const QList<ListColumn>& columns);

// Writes every row of the model (all of them fetched first; a list read in pages whose
// page failed writes nothing) in the given columns to `path`, leaving out the rows
// `skipRow` names. XLSX: numbers and dates as typed cells, bold titles, fitted widths.
// CSV: UTF-8 with BOM, ";" between fields, decimal comma without thousands point,
// dd/mm/yyyy dates. The file is replaced only once it is whole.
// Returns "" when written, else what went wrong, in Portuguese.
QString writeRows(QAbstractItemModel* model, const QList<ExportColumn>& columns, const QString& path,
    ExportFormat format, const std::function<bool(int row)>& skipRow = {});

} // namespace tramonel::data
