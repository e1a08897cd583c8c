#pragma once

#include "data/RowsExport.h"

#include <QList>
#include <QString>

#include <functional>

class QTableView;
class QWidget;

namespace tramonel::ui {

// The columns a grid shows, in the order shown, with their titles and formats.
QList<data::ExportColumn> shownColumns(const QTableView* view);

// Writes every row of the grid's model that the grid does not hide, in its shown columns,
// as data::writeRows does. Returns "" when written, else what went wrong, in Portuguese.
QString writeGrid(QTableView* view, const QString& path, data::ExportFormat format);

// Writes the file chosen, in the format chosen; "" when written, else what went wrong.
using ExportWriter = std::function<QString(const QString& path, data::ExportFormat format)>;

// "Exportar…": asks for the file (the filter chosen gives the format, the window's title
// the name offered), writes it and tells the user through Messages.
void exportRows(QWidget* parent, const ExportWriter& write);
void exportGrid(QTableView* view);

} // namespace tramonel::ui
