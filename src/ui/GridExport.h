#pragma once

#include "ui/CellFormat.h"

#include <QList>
#include <QString>

class QTableView;

namespace tramonel::ui {

enum class ExportFormat { Xlsx, Csv };

struct ExportColumn {
    int column = 0; // logical model column
    QString title;
    CellFormat format = CellFormat::Text;
};

// The columns a grid shows, in the order shown, with their titles and formats.
QList<ExportColumn> shownColumns(const QTableView* view);

// Writes every row of the grid's model (all of them fetched first) that the grid does not
// hide, in its shown columns, to `path`. XLSX: numbers and dates as typed cells, bold
// titles, fitted widths. CSV: UTF-8 with BOM, ";" between fields, decimal comma without
// thousands point, dd/mm/yyyy dates. The file is replaced only once it is whole.
// Returns "" when written, else what went wrong, in Portuguese.
QString writeGrid(QTableView* view, const QString& path, ExportFormat format);

// "Exportar…": asks for the file (the filter chosen gives the format), writes it and
// tells the user through Messages.
void exportGrid(QTableView* view);

} // namespace tramonel::ui
