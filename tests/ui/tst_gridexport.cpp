/*
 * Exercises the grid helpers on small in-memory models. setupGrid applies a list of GridColumn
 * descriptions to a view. writeGrid or writeRows then writes what the view shows to a CSV or XLSX
 * file, which each test reads back and checks cell by cell. Most cases build the same two-row trip
 * model through fillTrips and tripColumns. Interactive cases show a window, wait until it is
 * active, and answer the modal dialog or popup through a zero-delay timer queued before the key or
 * event that opens it. Every file is written under one temporary directory owned by the test
 * object.
 */
#include "data/QueryModel.h"
#include "support/TestDatabase.h"
#include "support/XlsxSheet.h"
#include "ui/FooterGridView.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>

using namespace tramonel::ui;
using tramonel::data::ExportFormat;
using tramonel::test::excelDay;
using tramonel::test::readXlsx;
using tramonel::test::Sheet;

// Registers CellFormat with the meta-type system, so QTest::addColumn and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(tramonel::ui::CellFormat)

namespace {

// Holds accented letters, a semicolon and double quotes, so the CSV export must quote it and
// double its inner quotes. It is also long enough to be elided in its 120-pixel column, which the
// tooltip test relies on.
const QString longRemark = QStringLiteral("CARGA FRÁGIL; ENTREGAR NO DEPÓSITO \"B\" ANTES DAS 8 HORAS DA MANHÃ");

// Puts the raw QVariant under Qt::EditRole, so each cell keeps its own type (double, QDate, text
// or null) instead of a formatted string. The item belongs to the model once it is appended.
QStandardItem* item(const QVariant& value)
{
    auto* i = new QStandardItem;
    i->setData(value, Qt::EditRole);
    return i;
}

// Placa | Valor | Saída | Km | CODFUNC (hidden) | Obs
void fillTrips(QStandardItemModel& model)
{
    model.setColumnCount(6);
    model.appendRow(
        { item("ABC1D23"), item(1234.5), item(QDate(2024, 3, 12)), item(150230), item(7), item(longRemark) });
    // The second row gives the date as text and leaves Km and the remark null. Tests use it to
    // check that text dates are still read as dates and that empty values stay empty. Column 4
    // holds 7 and 8, which must never reach an export because that column is hidden.
    model.appendRow(
        { item("XYZ9876"), item(-45.0), item("2024-01-05 00:00:00"), item(QVariant()), item(8), item(QVariant()) });
}

// Column 4 is hidden, so every export built from these columns has five fields. Columns without a
// width or format keep GridColumn's defaults. The titles replace the model's own headers, which
// setUpSurvivesModelReset checks after a reset.
const QList<GridColumn> tripColumns {
    { .column = 0, .title = "Placa", .width = 80 },
    { .column = 1, .title = "Valor Frete", .format = CellFormat::Money, .width = 100 },
    { .column = 2, .title = "Data Saida", .format = CellFormat::Date },
    { .column = 3, .title = "Km Saida", .format = CellFormat::Integer },
    { .column = 4, .title = "CODFUNC", .hidden = true },
    { .column = 5, .title = "Observação", .width = 120 },
};

// Always skips the first three bytes as a byte-order mark, and hands them back only when bom is
// given. Splitting on CRLF with SkipEmptyParts drops the empty piece after the final line end. A
// bare newline inside a quoted field stays within its line. A file that cannot be opened yields an
// empty list, so a later size or value check fails instead of crashing.
QStringList csvLines(const QString& path, QByteArray* bom = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bom)
        *bom = bytes.left(3);
    return QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
}

// Answers the next modal dialog (the export's file dialog) once it shows.
void onNextDialog(std::function<void(QFileDialog*)> answer)
{
    // The zero-delay timer runs inside the event loop of the modal dialog's exec, so the answer
    // can act while the test's call is still blocked.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // If no file dialog is active yet, the callback queues itself again and checks on the next
        // pass of the event loop.
        if (!dialog) {
            onNextDialog(answer);
            return;
        }
        answer(dialog);
    });
}

// A form with an edit before and after the grid, in that focus order.
struct Form {
    // The layout reparents both edits and the grid into this window, so destroying the Form also
    // deletes the grid passed in. tabLeavesTheGrid relies on this for the widgets it creates with
    // new.
    QWidget window;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;

    // Adds the widgets in the order before, grid, after. The tab test expects focus to move in
    // that same order.
    explicit Form(QWidget* grid)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before = new QLineEdit);
        layout->addWidget(grid);
        layout->addWidget(after = new QLineEdit);
    }
};

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class GridExportTest : public QObject {
    Q_OBJECT

private slots:
    void xlsxHasTypedCellsInShownColumns();
    void xlsxCellFollowsItsFormat_data();
    void xlsxCellFollowsItsFormat();
    void csvFields_data();
    void csvFields();
    void csvHasTheShownColumnsInOrder();
    void exportFetchesEveryRow();
    void failedPageWritesNothing();
    void unwritableFileIsAnError();
    void ctrlEExportsThroughTheDialog_data();
    void ctrlEExportsThroughTheDialog();
    void contextMenuOffersExport();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void enterDoesWhatDoubleClickDoes();
    void titlesAreNeverCut();
    void setUpSurvivesModelReset();
    void longCellShowsWholeAsTooltip();

private:
    // Created with the test object and removed with it. Data rows of one case reuse the same file
    // name, so each row overwrites the previous row's file.
    QTemporaryDir dir_;
};

void GridExportTest::xlsxHasTypedCellsInShownColumns()
{
    QStandardItemModel model;
    fillTrips(model);
    QTableView view;
    view.setModel(&model);
    setupGrid(&view, tripColumns);
    // Visual order becomes Km, Placa, Valor, Data, CODFUNC, Obs. With CODFUNC hidden, the export
    // must write five columns, A to E, in that order rather than model order.
    view.horizontalHeader()->moveSection(3, 0); // Km first

    const QString path = dir_.filePath("viagens.xlsx");
    QCOMPARE(writeGrid(&view, path, ExportFormat::Xlsx), QString());
    const Sheet s = readXlsx(path);

    // Shown order: Km, Placa, Valor, Data, Obs; CODFUNC nowhere.
    const QStringList titles { "Km Saida", "Placa", "Valor Frete", "Data Saida", "Observação" };
    for (int c = 0; c < titles.size(); ++c) {
        // Building the letter as 'A' + c only works up to 26 columns. Here c runs 0 to 4, giving
        // A1 to E1.
        const QString ref = QString(QChar('A' + c)) + "1";
        QCOMPARE(s.text(ref), titles[c]);
        QVERIFY2(s.bold(ref), qPrintable(ref));
    }
    QVERIFY(!s.cells.contains("F1"));
    QVERIFY(!s.strings.contains("CODFUNC"));
    QVERIFY(!s.cells.contains("F2"));

    // As the _data rows below state, an empty type marks a numeric cell and "s" a text cell.
    QCOMPARE(s.cells["A2"].type, QString()); // numeric
    QCOMPARE(s.cells["A2"].value, QString("150230"));
    QCOMPARE(s.numberFormat("A2"), QString("#,##0"));
    QCOMPARE(s.cells["C2"].type, QString());
    QCOMPARE(s.cells["C2"].value, QString("1234.5"));
    QCOMPARE(s.numberFormat("C2"), QString("#,##0.00"));
    // The value -45.0 is expected as "-45", with no trailing decimals in the stored number.
    QCOMPARE(s.cells["C3"].value, QString("-45"));
    QCOMPARE(s.cells["D2"].type, QString());
    QCOMPARE(s.cells["D2"].value.toInt(), excelDay(QDate(2024, 3, 12)));
    QCOMPARE(s.numberFormat("D2"), QString("dd/mm/yyyy"));
    // The second row's "2024-01-05 00:00:00" text must still become a serial day number.
    QCOMPARE(s.cells["D3"].value.toInt(), excelDay(QDate(2024, 1, 5))); // stored as SQLite text
    QVERIFY(!s.bold("D2"));
    QCOMPARE(s.cells["B2"].type, QString("s"));
    QCOMPARE(s.text("B2"), QString("ABC1D23"));
    QCOMPARE(s.text("E2"), longRemark);
    // Row 3 has a null Km and a null remark. No cell may be written for them, neither 0 nor an
    // empty string.
    QVERIFY(!s.cells.contains("A3")); // an empty Km stays empty, not 0
    QVERIFY(!s.cells.contains("E3"));

    // Widths fit the contents: the remark's column is the widest, none is left at zero.
    QCOMPARE(s.widths.size(), 5);
    for (double w : s.widths)
        QVERIFY(w >= 8);
    QVERIFY(s.widths[4] > s.widths[1] * 3);
}

// Each column format gives the cell its type and number format, whatever type the
// engine handed the value in.
void GridExportTest::xlsxCellFollowsItsFormat_data()
{
    // Every row writes one value through writeRows and states the cell type, content and number
    // format expected in A2.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<CellFormat>("format");
    QTest::addColumn<QString>("type"); // "" a number, "s" a text
    QTest::addColumn<QString>("content"); // the number written, or the text
    QTest::addColumn<QString>("numberFormat");
    // day is the serial number of 5 March 2026. morning adds 8.5/24 ≈ 0.354167 for 08:30, printed
    // with 15 significant digits.
    const QString day = QString::number(excelDay(QDate(2026, 3, 5)));
    const QString morning = QString::number(excelDay(QDate(2026, 3, 5)) + 8.5 / 24, 'g', 15);
    QTest::newRow("money") << QVariant(1151.77) << CellFormat::Money << ""
                           << "1151.77"
                           << "#,##0.00";
    QTest::newRow("number from engine text") << QVariant("897.6") << CellFormat::Number << ""
                                             << "897.6"
                                             << "#,##0.00";
    // In the Brazilian form the dot groups thousands and the comma marks decimals, so "1.151,77"
    // must be read as 1151.77.
    QTest::newRow("number typed Brazilian") << QVariant("1.151,77") << CellFormat::Number << ""
                                            << "1151.77"
                                            << "#,##0.00";
    QTest::newRow("integer") << QVariant(150230) << CellFormat::Integer << ""
                             << "150230"
                             << "#,##0";
    QTest::newRow("date") << QVariant(QDate(2026, 3, 5)) << CellFormat::Date << "" << day << "dd/mm/yyyy";
    QTest::newRow("date from SQLite text") << QVariant("2026-03-05") << CellFormat::Date << "" << day << "dd/mm/yyyy";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(8, 30))) << CellFormat::DateTime << ""
                               << morning << "dd/mm/yyyy hh:mm:ss";
    QTest::newRow("date-time from SQLite text")
        << QVariant("2026-03-05 08:30:00") << CellFormat::DateTime << "" << morning << "dd/mm/yyyy hh:mm:ss";
    // A date-time at exactly midnight is expected as a whole-day serial with the date-only format.
    QTest::newRow("date-time at midnight")
        << QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) << CellFormat::DateTime << "" << day << "dd/mm/yyyy";
    // A date before 1900 is expected as a text cell in dd/mm/yyyy form, with no number format.
    QTest::newRow("date before 1900 stays text") << QVariant(QDate(1899, 1, 1)) << CellFormat::Date << "s"
                                                 << "01/01/1899"
                                                 << "";
    // A money value that does not parse as a number is expected to fall back to a text cell
    // holding the value unchanged.
    QTest::newRow("money that is no number") << QVariant("a combinar") << CellFormat::Money << "s"
                                             << "a combinar"
                                             << "";
    QTest::newRow("text") << QVariant("ABC1D23") << CellFormat::Text << "s"
                          << "ABC1D23"
                          << "";
}

void GridExportTest::xlsxCellFollowsItsFormat()
{
    QFETCH(QVariant, value);
    QFETCH(CellFormat, format);
    QFETCH(QString, type);
    QFETCH(QString, content);
    QFETCH(QString, numberFormat);
    // Zero rows and one column, so the single appended value becomes row 2 under the title row.
    QStandardItemModel model(0, 1);
    model.appendRow(item(value));
    const QString path = dir_.filePath("formato.xlsx");
    // Calls writeRows directly on the model with one column description, with no view involved. An
    // empty return string means success.
    QCOMPARE(tramonel::data::writeRows(&model, { { 0, "Valor", format } }, path, ExportFormat::Xlsx), QString());
    const Sheet s = readXlsx(path);
    QVERIFY(s.cells.contains("A2"));
    QCOMPARE(s.cells["A2"].type, type);
    // Numbers are compared as doubles through qFuzzyCompare, so a value written with more digits
    // than the expectation still matches. Texts must match exactly.
    if (type.isEmpty())
        QVERIFY2(qFuzzyCompare(s.cells["A2"].value.toDouble(), content.toDouble()), qPrintable(s.cells["A2"].value));
    else
        QCOMPARE(s.text("A2"), content);
    QCOMPARE(s.numberFormat("A2"), numberFormat);
}

// Expected CSV fields. Decimals use a comma. Money and Number have two decimals and no thousands
// separator. A null value gives an empty field. A field containing a semicolon, a quote or a
// newline is quoted with its inner quotes doubled. A leading "=" gets an apostrophe in front.
void GridExportTest::csvFields_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<CellFormat>("format");
    QTest::addColumn<QString>("field");
    QTest::newRow("money") << QVariant(1234567.5) << CellFormat::Money << "1234567,50";
    QTest::newRow("negative money") << QVariant(-45.0) << CellFormat::Money << "-45,00";
    QTest::newRow("number from engine text") << QVariant("1234.5") << CellFormat::Number << "1234,50";
    QTest::newRow("integer") << QVariant(150230) << CellFormat::Integer << "150230";
    QTest::newRow("number in a text column") << QVariant(2.75) << CellFormat::Text << "2,75";
    QTest::newRow("code in a text column") << QVariant(qlonglong(42)) << CellFormat::Text << "42";
    QTest::newRow("null money is empty") << QVariant() << CellFormat::Money << "";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << CellFormat::Date << "05/03/2024";
    QTest::newRow("date from SQLite text") << QVariant("2024-03-05 00:00:00") << CellFormat::Date << "05/03/2024";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 5))) << CellFormat::DateTime
                               << "05/03/2024 14:05:00";
    QTest::newRow("plain text") << QVariant("ABC1D23") << CellFormat::Text << "ABC1D23";
    QTest::newRow("text with ; and quotes")
        << QVariant("CAIXA \"A\"; FRÁGIL") << CellFormat::Text << "\"CAIXA \"\"A\"\"; FRÁGIL\"";
    QTest::newRow("text on two lines") << QVariant("LINHA 1\nLINHA 2") << CellFormat::Text << "\"LINHA 1\nLINHA 2\"";
    QTest::newRow("text read as formula") << QVariant("=1+2") << CellFormat::Text << "'=1+2";
}

void GridExportTest::csvFields()
{
    QFETCH(QVariant, value);
    QFETCH(CellFormat, format);
    QFETCH(QString, field);
    QStandardItemModel model(0, 2);
    // The trailing "FIM" column keeps the tested field away from the end of the line, so even an
    // empty field shows up as ";FIM".
    model.appendRow({ item(value), item("FIM") });
    QTableView view;
    view.setModel(&model);
    setupGrid(&view, { { .column = 0, .title = "Campo", .format = format }, { .column = 1, .title = "Fim" } });
    const QString path = dir_.filePath("campo.csv");
    QCOMPARE(writeGrid(&view, path, ExportFormat::Csv), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Drops the byte-order mark and compares the whole text, so the file must end with CRLF after
    // its only data row.
    const QString text = QString::fromUtf8(file.readAll().mid(3));
    QCOMPARE(text, "Campo;Fim\r\n" + field + ";FIM\r\n");
}

// Runs the export through the view inside a FooterGridView. Obs is moved to second place and row 1
// is hidden, so only the first trip row may appear. Money is expected as 1234,50, the date as
// 12/03/2024, and Km as 150230 with no thousands separator.
void GridExportTest::csvHasTheShownColumnsInOrder()
{
    QStandardItemModel model;
    fillTrips(model);
    FooterGridView grid;
    grid.setModel(&model);
    setupGrid(&grid, tripColumns);
    grid.view()->horizontalHeader()->moveSection(5, 1); // Obs second
    grid.view()->setRowHidden(1, true); // a row the grid does not show is not exported

    const QString path = dir_.filePath("viagens.csv");
    QCOMPARE(writeGrid(grid.view(), path, ExportFormat::Csv), QString());
    QByteArray bom;
    const QStringList lines = csvLines(path, &bom);
    QCOMPARE(bom, QByteArray("\xEF\xBB\xBF"));
    QCOMPARE(lines,
        QStringList({ "Placa;Observação;Valor Frete;Data Saida;Km Saida",
            "ABC1D23;\"CARGA FRÁGIL; ENTREGAR NO DEPÓSITO \"\"B\"\" ANTES DAS 8 HORAS DA MANHÃ\";1234,50;12/03/2024;"
            "150230" }));
}

void GridExportTest::exportFetchesEveryRow()
{
    // A named connection keeps this in-memory database apart from the default connection. It is
    // removed by name at the end.
    auto db = QSqlDatabase::addDatabase("QSQLITE", "export");
    db.setDatabaseName(":memory:");
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec("create table t (id integer, valor numeric)"));
        // The thousand inserts run inside one transaction.
        QVERIFY(db.transaction());
        QVERIFY(q.prepare("insert into t values (:i, :v)"));
        for (int i = 1; i <= 1000; ++i) {
            q.bindValue(":i", i);
            q.bindValue(":v", i / 4.0);
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
        QSqlQueryModel model;
        model.setQuery("select id, valor from t order by id", db);
        QVERIFY(model.canFetchMore()); // only the first batch is in
        QTableView view;
        view.setModel(&model);
        setupGrid(&view, { { .column = 1, .title = "Valor", .format = CellFormat::Number } });
        // setupGrid names only column 1, yet both formats must still write column 0 (id) as the
        // first column. The last line must be row 1000 with valor 1000 / 4.0 = 250: "1000;250,00"
        // in CSV and 250 in B1001. The 1001 lines are the title line plus 1000 rows.
        for (const auto format : { ExportFormat::Csv, ExportFormat::Xlsx }) {
            const QString path = dir_.filePath(format == ExportFormat::Csv ? "todas.csv" : "todas.xlsx");
            QCOMPARE(writeGrid(&view, path, format), QString());
            if (format == ExportFormat::Csv) {
                const QStringList lines = csvLines(path);
                QCOMPARE(lines.size(), 1001);
                QCOMPARE(lines.last(), QString("1000;250,00"));
            } else {
                const Sheet s = readXlsx(path);
                QCOMPARE(s.cells["A1001"].value, QString("1000"));
                QCOMPARE(s.cells["B1001"].value, QString("250"));
                QVERIFY(!s.cells.contains("A1002"));
            }
        }
    }
    // The model and query live in the inner block so they are destroyed first. Dropping the last
    // QSqlDatabase handle before removeDatabase lets Qt remove the connection without reporting it
    // still in use.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("export");
}

// A list read in pages whose later page fails is not exported short as if it were whole.
void GridExportTest::failedPageWritesNothing()
{
    tramonel::test::TestDatabase t(tramonel::data::Engine::Sqlite, false);
    t.db().exec("CREATE TABLE scratch (id INTEGER PRIMARY KEY)");
    for (int id = 1; id <= 8; ++id)
        t.db().exec("INSERT INTO scratch (id) VALUES (:id)", { { ":id", id } });
    // SQLite has no error for a division by zero; abs() of the smallest integer is one.
    tramonel::data::QueryModel model(
        t.db(), { "SELECT id, CASE WHEN id = 6 THEN abs(-9223372036854775807 - 1) ELSE id END AS v FROM scratch" });
    // With pages of two rows, ids 5 and 6 form the third page. The first two pages read fine, and
    // the failure comes only on a later page.
    model.setPageSize(2);
    model.open();
    QTableView view;
    view.setModel(&model);
    setupGrid(&view, { { .column = 0, .title = "Id", .format = CellFormat::Integer } });
    for (const auto format : { ExportFormat::Csv, ExportFormat::Xlsx }) {
        const QString path = dir_.filePath(format == ExportFormat::Csv ? "curta.csv" : "curta.xlsx");
        // For both formats the export must return the read error and must not leave the file
        // behind.
        QVERIFY(writeGrid(&view, path, format).startsWith("Não foi possível ler todas as linhas da lista"));
        QVERIFY(!QFile::exists(path));
    }
}

void GridExportTest::unwritableFileIsAnError()
{
    QStandardItemModel model;
    fillTrips(model);
    QTableView view;
    view.setModel(&model);
    setupGrid(&view, tripColumns);
    // A folder where the file should be, and an existing file kept whole on failure.
    QVERIFY(QDir(dir_.path()).mkpath("pasta.xlsx"));
    for (const auto format : { ExportFormat::Xlsx, ExportFormat::Csv }) {
        const QString error = writeGrid(&view, dir_.filePath("pasta.xlsx"), format);
        QVERIFY(error.startsWith("Não foi possível gravar o arquivo"));
        QVERIFY(error.contains("pasta.xlsx"));
    }
    // A 300-character base name is longer than the 255-character limit of common file systems, and
    // must also come back as an error.
    QCOMPARE(writeGrid(&view, dir_.filePath(QString(300, 'N') + ".csv"), ExportFormat::Csv).isEmpty(), false);
}

void GridExportTest::ctrlEExportsThroughTheDialog_data()
{
    // filter is the entry to pick in the dialog's file type list. name is typed without an
    // extension. written is the file expected afterwards, with the extension taken from the
    // filter. caption is the title of the message that must follow. An empty written means no file
    // is expected, because the folder does not exist.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("caption");
    QTest::newRow("xlsx by filter") << "Pasta de trabalho do Excel (*.xlsx)"
                                    << "dialogo"
                                    << "dialogo.xlsx"
                                    << "Confirmação";
    QTest::newRow("csv by filter") << "CSV separado por ponto e vírgula (*.csv)"
                                   << "dialogo"
                                   << "dialogo.csv"
                                   << "Confirmação";
    QTest::newRow("cannot be written") << "CSV separado por ponto e vírgula (*.csv)"
                                       << "pasta que não existe/dialogo"
                                       << ""
                                       << "Erro";
}

void GridExportTest::ctrlEExportsThroughTheDialog()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QString, caption);
    QStandardItemModel model;
    fillTrips(model);
    QTableView view;
    view.setModel(&model);
    setupGrid(&view, tripColumns);
    view.setWindowTitle("Pesquisa de Viagem");
    view.show();
    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();

    Messages::Recorder recorder;
    QString suggested;
    // The name is typed as a full path inside the temporary directory, so the dialog's starting
    // folder does not matter.
    const QString typed = dir_.filePath(name);
    onNextDialog([&](QFileDialog* dialog) {
        suggested = dialog->selectedFiles().value(0);
        // The file type chosen in its list, as a person does.
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        for (int tries = 0; types && types->currentText() != filter && tries < 5; ++tries)
            QTest::keyClick(types, Qt::Key_Down);
        auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
        nameEdit->setText(typed);
        QTest::keyClick(nameEdit, Qt::Key_Return);
        if (dialog->isVisible()) // refused: fail instead of waiting forever
            dialog->reject();
    });
    // The callback queued above is already waiting when Ctrl+E opens the dialog. QTRY_COMPARE then
    // waits until exactly one message has been recorded, either a confirmation or an error.
    QTest::keyClick(&view, Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(recorder.records().size(), 1);
    // The suggested file name comes from the window title with the .xlsx extension.
    QVERIFY(suggested.endsWith("Pesquisa de Viagem.xlsx"));
    QCOMPARE(recorder.records().first().caption, caption);
    if (written.isEmpty())
        return;
    const QString path = dir_.filePath(written);
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(recorder.records().first().text.contains(written));
    // With CODFUNC hidden and no columns moved, Valor Frete is the second field of the first data
    // line in CSV and cell B2 in XLSX.
    if (written.endsWith(".csv"))
        QCOMPARE(csvLines(path).value(1).section(';', 1, 1), QString("1234,50"));
    else
        QCOMPARE(readXlsx(path).cells["B2"].value, QString("1234.5"));
}

void GridExportTest::contextMenuOffersExport()
{
    QStandardItemModel model;
    fillTrips(model);
    FooterGridView grid;
    grid.setModel(&model);
    setupGrid(&grid, tripColumns);
    grid.resize(500, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QStringList offered;
    // The menu's exec blocks inside sendEvent, so this timer is queued first to read the menu's
    // actions and close it. If no popup is active when it runs, offered stays empty and the
    // comparison fails.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            offered.append(a->text());
        menu->close();
    });
    QWidget* viewport = grid.view()->viewport();
    const QPoint at = grid.view()->visualRect(model.index(0, 0)).center();
    // The context-menu event is sent to the viewport at the centre of cell (0, 0), as a right
    // click there would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    // The menu must offer exactly one action, the export.
    QCOMPARE(offered, QStringList({ "Exportar…" }));
}

void GridExportTest::tabLeavesTheGrid_data()
{
    QTest::addColumn<bool>("footer");
    QTest::newRow("table") << false;
    QTest::newRow("grid with footer") << true;
}

// Runs for a plain QTableView and for the view inside a FooterGridView. Tab and Shift+Tab must
// move focus to the neighbouring edits without moving the current cell. Tab from the edit before
// must land on the view itself, not on the wrapping widget.
void GridExportTest::tabLeavesTheGrid()
{
    QFETCH(bool, footer);
    QStandardItemModel model;
    fillTrips(model);
    auto* footerGrid = footer ? new FooterGridView : nullptr;
    QTableView* view = footer ? footerGrid->view() : new QTableView;
    if (footer) {
        footerGrid->setModel(&model);
        setupGrid(footerGrid, tripColumns);
    } else {
        view->setModel(&model);
        setupGrid(view, tripColumns);
    }
    // The cast gives both branches of the conditional one pointer type. Either widget is then
    // owned by form.window.
    Form form(footer ? static_cast<QWidget*>(footerGrid) : view);
    form.window.show();
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));

    view->setFocus();
    view->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.after);
    QCOMPARE(view->currentIndex(), model.index(0, 0)); // the cursor did not walk the cells

    view->setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the test sends that pair.
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.before);

    QTest::keyClick(form.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), view);
}

// Return and keypad Enter on the view must emit doubleClicked for the current cell: row 1, then
// row 0. Neither key may reach the dialog, so the default OK button is never clicked and the
// dialog stays open.
void GridExportTest::enterDoesWhatDoubleClickDoes()
{
    QStandardItemModel model;
    fillTrips(model);
    QDialog dialog;
    auto* view = new QTableView(&dialog);
    view->setModel(&model);
    setupGrid(view, tripColumns);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    layout->addWidget(ok);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QList<int> opened;
    connect(view, &QTableView::doubleClicked, view, [&](const QModelIndex& index) { opened.append(index.row()); });
    QSignalSpy pressed(ok, &QPushButton::clicked);
    view->setFocus();
    view->setCurrentIndex(model.index(1, 2));
    QTest::keyClick(view, Qt::Key_Return);
    view->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(opened, QList<int>({ 1, 0 }));
    QCOMPARE(pressed.size(), 0); // the dialog's default button stays put
    QVERIFY(dialog.isVisible());

    // The mouse still does the same.
    const QRect cell = view->visualRect(model.index(1, 0));
    // Together with the next call this forms a real double-click. It must add row 1 exactly once,
    // showing that the key handling leaves the mouse path as it was.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center()); // a double-click's first press
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(opened, QList<int>({ 1, 0, 1 }));
}

// The default section size of 40 and the requested width of 10 are both smaller than the title's
// text. The header must still be wider than the title, and must stay so after shrinking it from
// code and by dragging.
void GridExportTest::titlesAreNeverCut()
{
    QStandardItemModel model;
    fillTrips(model);
    QTableView view;
    view.setModel(&model);
    const QString title = "Total Em Abastecimento e Despesa";
    const QString modelTitle = "Observação Sobre a Viagem Inteira";
    model.setHeaderData(5, Qt::Horizontal, modelTitle);
    view.horizontalHeader()->setDefaultSectionSize(40);
    setupGrid(&view, { { .column = 1, .title = title, .format = CellFormat::Money, .width = 10 } });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView* header = view.horizontalHeader();
    const int text = header->fontMetrics().horizontalAdvance(title);
    QVERIFY2(header->sectionSize(1) > text, qPrintable(QString("%1 <= %2").arg(header->sectionSize(1)).arg(text)));

    // Narrowed by hand or by code, it comes back to its title's width.
    header->resizeSection(1, 15);
    QVERIFY(header->sectionSize(1) > text);
    // Pressing one pixel left of where section 2 starts grabs the resize handle between sections 1
    // and 2. The drag then pulls that edge to 5 pixels into section 1.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) - 1, 5));
    QTest::mouseMove(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, 5));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    QVERIFY(header->sectionSize(1) > text);
    // Widening stays possible.
    header->resizeSection(1, text + 100);
    QCOMPARE(header->sectionSize(1), text + 100);
    // A column the set-up does not name shows its model's whole title as well.
    QVERIFY(header->sectionSize(5) > header->fontMetrics().horizontalAdvance(modelTitle));
}

void GridExportTest::setUpSurvivesModelReset()
{
    QStandardItemModel model;
    fillTrips(model);
    QTableView view;
    view.setModel(&model);
    setupGrid(&view, tripColumns);
    // Cleared and filled again, as a list screen does on each search.
    model.clear();
    fillTrips(model);
    QVERIFY(view.isColumnHidden(4));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Valor Frete"));
    QCOMPARE(view.columnWidth(1), 100);
    const QString path = dir_.filePath("depois.csv");
    QCOMPARE(writeGrid(&view, path, ExportFormat::Csv), QString());
    QCOMPARE(csvLines(path).value(0), QString("Placa;Valor Frete;Data Saida;Km Saida;Observação"));
}

void GridExportTest::longCellShowsWholeAsTooltip()
{
    QStandardItemModel model;
    fillTrips(model);
    model.setData(model.index(1, 5), "PRIMEIRA LINHA\nSEGUNDA");
    QTableView view;
    view.setModel(&model);
    setupGrid(&view, tripColumns);
    view.resize(800, 200);
    view.show();
    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));

    // Hides any earlier tooltip and waits until it is gone. If it stays, a marker string is
    // returned so the failing comparison shows why. Then a tooltip event is sent at the cell's
    // centre, and the shown text is returned, or empty if no tooltip appears.
    auto tooltipAt = [&](int row, int column) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QString("(the last tooltip stays)");
        const QPoint at = view.visualRect(model.index(row, column)).center();
        QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tooltipAt(0, 5), longRemark); // elided in a 120-pixel column
    QCOMPARE(tooltipAt(0, 0), QString()); // a plate fits
    QCOMPARE(tooltipAt(0, 1), QString()); // so does a formatted amount
    QCOMPARE(tooltipAt(1, 5), QString("PRIMEIRA LINHA\nSEGUNDA")); // short, but on two lines
    // Room for the whole remark: while texts can give way, a grid never scrolls sideways.
    const int wide = view.fontMetrics().horizontalAdvance(longRemark) + 40;
    // The view grows by the same amount before the column is widened, so the remark column keeps
    // its full width.
    view.resize(view.width() + wide, 200);
    view.setColumnWidth(5, wide);
    QCOMPARE(tooltipAt(0, 5), QString());
    // With a minimum section size of 1 and the one-letter title "V", the title no longer holds the
    // column open, so it can really be narrowed to 20 pixels. The amount is then cut off, and the
    // tooltip must show it whole in its money form.
    view.horizontalHeader()->setMinimumSectionSize(1);
    model.setHeaderData(1, Qt::Horizontal, "V");
    view.setColumnWidth(1, 20);
    QCOMPARE(tooltipAt(0, 1), QString("R$ 1.234,50")); // a cut amount shows whole too
}

QTEST_MAIN(GridExportTest)
#include "tst_gridexport.moc"
