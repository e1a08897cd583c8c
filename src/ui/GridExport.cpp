/*
 * Exports a grid to a file. exportGrid hands exportRows a writer bound to the view. exportRows
 * asks for the path in a save dialog, decides between xlsx and csv, runs the writer under a wait
 * cursor and reports the outcome through Messages. writeGrid passes the model, the shown columns
 * and a test for hidden rows to data::writeRows. The last folder used is kept in a function-local
 * static shared by every export during the program's run.
 */
#include "ui/GridExport.h"

#include "ui/CellFormat.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

namespace tramonel::ui {

namespace {

// The dialog ------------------------------------------------------------------------

const QString xlsxFilter = QStringLiteral("Pasta de trabalho do Excel (*.xlsx)");
// The filters are compared by their text to pick both the suffix and the format, so these strings
// must match exactly what the dialog returns.
const QString csvFilter = QStringLiteral("CSV separado por ponto e vírgula (*.csv)");

QString& lastFolder()
{
    // Starts at the home folder on first use; exportRows updates it after every accepted dialog.
    static QString folder = QDir::homePath();
    return folder;
}

QString suggestedName(const QWidget* parent)
{
    QString name = parent->window()->windowTitle().trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Drops characters not allowed in Windows file names, plus control characters. Example:
    // "Viagens 01/02" becomes "Viagens 0102". A title that ends up empty gives "grade".
    name.removeIf([](QChar c) { return forbidden.contains(c) || c < QLatin1Char(' '); });
    return name.isEmpty() ? QStringLiteral("grade") : name;
}

class WaitCursor {
public:
    // The cursor is restored in the destructor, even if the writer throws. Copying is deleted so
    // the restore runs exactly once.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

QList<data::ExportColumn> shownColumns(const QTableView* view)
{
    QList<data::ExportColumn> columns;
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return columns;
    const QHeaderView* header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walking the visual positions and mapping each one to its logical column exports columns
        // in the order the user arranged them.
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical))
            continue;
        // A per-column delegate wins over the view's delegate; when neither is a FormatDelegate,
        // the column is exported as text.
        auto* delegate = qobject_cast<FormatDelegate*>(view->itemDelegateForColumn(logical));
        if (!delegate)
            delegate = qobject_cast<FormatDelegate*>(view->itemDelegate());
        columns.append({ logical, model->headerData(logical, Qt::Horizontal).toString(),
            delegate ? delegate->columnFormat(logical) : CellFormat::Text });
    }
    return columns;
}

QString writeGrid(QTableView* view, const QString& path, data::ExportFormat format)
{
    // A null view is still passed to writeRows, with no model and no columns, and writeRows's
    // answer is returned.
    if (!view)
        return data::writeRows(nullptr, {}, path, format);
    // The lambda tells writeRows which rows to skip: those the view hides, for example
    // filtered-out rows.
    return data::writeRows(
        view->model(), shownColumns(view), path, format, [view](int row) { return view->isRowHidden(row); });
}

void exportRows(QWidget* parent, const ExportWriter& write)
{
    QFileDialog dialog(parent->window(), QStringLiteral("Exportar"));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({ xlsxFilter, csvFilter });
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // Keeps the suffix in step with the filter, so a name typed without an ending gets the
        // right one.
        dialog.setDefaultSuffix(filter == csvFilter ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    dialog.setDirectory(lastFolder());
    dialog.selectFile(suggestedName(parent));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The folder is remembered as soon as the dialog is accepted, even if the write then fails.
    lastFolder() = QFileInfo(path).absolutePath();
    // A name typed with a known ending says the format; otherwise the filter does.
    auto format = dialog.selectedNameFilter() == csvFilter ? data::ExportFormat::Csv : data::ExportFormat::Xlsx;
    // Example: "frota.csv" typed while the xlsx filter is selected is written as CSV.
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        format = data::ExportFormat::Csv;
    else if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        format = data::ExportFormat::Xlsx;

    QString error;
    {
        // The inner scope ends before the message box, so the normal cursor is back when the
        // message shows.
        WaitCursor wait;
        error = write(path, format);
    }
    if (!error.isEmpty())
        Messages::error(error, parent);
    else
        Messages::confirmation(
            QStringLiteral("Grade exportada para \"%1\".").arg(QDir::toNativeSeparators(path)), parent);
}

void exportGrid(QTableView* view)
{
    // Without a model there is nothing to export, and no dialog is shown.
    if (!view || !view->model())
        return;
    exportRows(view, [view](const QString& path, data::ExportFormat format) { return writeGrid(view, path, format); });
}

} // namespace tramonel::ui
