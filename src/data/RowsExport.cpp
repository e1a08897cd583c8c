/*
 * Writes a model's rows to a CSV or XLSX file, turning each exported value into a typed Cell
 * first. ExportRows reads every row, including pages not yet fetched from a QueryModel behind any
 * proxies, and keeps the rows that skipRow does not drop. exportCell types each cell from its edit
 * value and the column's format, and csvBytes and Workbook then render the same Cells. Both
 * formats end in saveBytes, so the target is replaced only when the new contents are complete;
 * writeRows returns an error text, empty on success.
 */
#include "data/RowsExport.h"

#include "data/BrLocale.h"
#include "data/DbError.h"
#include "data/QueryModel.h"
#include "data/SqlValues.h"

#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace tramonel::data {

namespace {

// One exported cell, typed as a spreadsheet wants it.
struct Cell {
    // Kind picks which of the other fields holds the value. An Empty cell writes nothing in either
    // format.
    enum Kind { Empty, Number, Date, DateTime, Text } kind = Empty;
    double number = 0.0;
    // Date and time apart: a local QDateTime asks the system's time zone on every cell.
    QDate date;
    QTime time;
    QString text;
};

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

Cell textCell(const QString& text)
{
    // Empty text becomes an Empty cell, so the CSV field stays blank and no XLSX cell is written.
    return text.isEmpty() ? Cell {} : Cell { Cell::Text, 0.0, {}, {}, text };
}

Cell numberCell(double number)
{
    return Cell { Cell::Number, number, {}, {}, {} };
}

Cell dateCell(const QDate& date, const QTime& time = {})
{
    // Spreadsheets count days from 1900; an older date stays as the grid shows it.
    if (date.year() < 1900)
        return textCell(formatDate(date));
    // A missing or midnight time makes a plain Date cell: "dd/mm/yyyy" in the CSV and the date
    // format in the XLSX.
    const bool midnight = !time.isValid() || time == QTime(0, 0);
    return Cell { midnight ? Cell::Date : Cell::DateTime, 0.0, date, midnight ? QTime() : time, {} };
}

Cell dateCell(const QVariant& raw, bool withTime)
{
    if (raw.typeId() == QMetaType::QDate)
        return dateCell(raw.toDate());
    const QDateTime when = toDateTime(raw);
    if (!when.isValid())
        return textCell(raw.toString());
    // Without withTime the time is dropped, so a Date column shows only the day even when the
    // value carries a time.
    return dateCell(when.date(), withTime ? when.time() : QTime());
}

Cell exportCell(const QModelIndex& index, CellFormat format)
{
    const QVariant raw = index.data(Qt::EditRole);
    // A null or missing value exports as the display text, so a model that shows something for it
    // keeps that text.
    if (raw.isNull() || !raw.isValid())
        return textCell(index.data(Qt::DisplayRole).toString());
    switch (format) {
    case CellFormat::Number:
    case CellFormat::Money:
    case CellFormat::Integer: {
        const auto number = readCellNumber(raw);
        // A value that cannot be read as a finite number keeps its raw text rather than becoming a
        // wrong number.
        if (!number || !std::isfinite(*number))
            return textCell(raw.toString());
        return numberCell(*number);
    }
    case CellFormat::Date:
    case CellFormat::DateTime:
        return dateCell(raw, format == CellFormat::DateTime);
    case CellFormat::Text:
        break;
    }
    // A Text column still exports real numbers and dates as typed cells; everything else uses the
    // display text.
    if (isNumeric(raw) && std::isfinite(raw.toDouble()))
        return numberCell(raw.toDouble());
    if (raw.typeId() == QMetaType::QDate || raw.typeId() == QMetaType::QDateTime)
        return dateCell(raw, true);
    return textCell(index.data(Qt::DisplayRole).toString());
}

QString numberText(double value, CellFormat format)
{
    QString text;
    // Integer columns print without decimals and Number and Money columns with two. Other columns
    // print a whole value as a whole number, and any other value with up to 15 significant digits.
    if (format == CellFormat::Integer)
        text = QString::number(value, 'f', 0);
    else if (format == CellFormat::Number || format == CellFormat::Money)
        text = QString::number(value, 'f', 2);
    else if (value == std::trunc(value) && std::abs(value) < 1e15)
        text = QString::number(value, 'f', 0);
    else
        text = QString::number(value, 'g', 15);
    // A negative zero from rounding loses its sign: -0.001 in a Money column gives "-0.00", which
    // becomes "0,00".
    if (text == QLatin1String("-0") || text == QLatin1String("-0.00"))
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The cell as a Brazilian spreadsheet shows it (and as the CSV carries it).
QString plainText(const Cell& cell, CellFormat format)
{
    switch (cell.kind) {
    case Cell::Empty:
        return {};
    case Cell::Number:
        return numberText(cell.number, format);
    case Cell::Date:
        return cell.date.toString(QStringLiteral("dd/MM/yyyy"));
    case Cell::DateTime:
        return cell.date.toString(QStringLiteral("dd/MM/yyyy ")) + cell.time.toString(QStringLiteral("HH:mm:ss"));
    case Cell::Text:
        return cell.text;
    }
    return {};
}

// The model's rows as they are exported: all of them, fetched first, minus skipped ones.
class ExportRows {
public:
    ExportRows(QAbstractItemModel* model, const std::function<bool(int)>& skipRow)
        : model_(model)
    {
        // A list read in pages reports a failed page only by a signal; a file short of
        // rows must not be written as if it were whole.
        QAbstractItemModel* source = model_;
        // Proxies are unwrapped, so a view that sits over a QueryModel through proxies still has
        // all its pages read and a failed page reported.
        while (auto* proxy = qobject_cast<QAbstractProxyModel*>(source))
            source = proxy->sourceModel();
        if (auto* paged = qobject_cast<QueryModel*>(source)) {
            try {
                paged->fetchAll();
            } catch (const DbError& e) {
                failure_ = e.text();
                // On failure rows_ stays empty and writeRows writes nothing.
                return;
            }
        }
        // Any other model that loads lazily is drained through the standard fetchMore interface.
        while (model_->canFetchMore({}))
            model_->fetchMore({});
        for (int r = 0; r < model_->rowCount(); ++r) {
            // skipRow receives the model's row number, and rows are kept in model order.
            if (!skipRow || !skipRow(r))
                rows_.append(r);
        }
    }

    const QList<int>& rows() const { return rows_; }
    // Why not every row could be read; empty when all were.
    const QString& failure() const { return failure_; }
    Cell cell(int row, const ExportColumn& column) const
    {
        return exportCell(model_->index(row, column.column), column.format);
    }

private:
    QAbstractItemModel* model_;
    QList<int> rows_;
    QString failure_;
};

QString cannotWrite(const QString& path)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nVerifique se a pasta permite gravação e se "
                          "o arquivo não está aberto em outro programa.")
        .arg(QDir::toNativeSeparators(path));
}

// Replaces the file only once its new contents are whole.
QString saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only at commit. A short write
    // or a failed commit leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return cannotWrite(path);
    return {};
}

// CSV -------------------------------------------------------------------------------

QString csvField(QString text, bool textCell)
{
    // A text read as a formula by the spreadsheet could run it; a leading apostrophe keeps it text.
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    // Only text cells get the apostrophe. A number such as -5 stays a number, while a text
    // starting with "=" becomes "'=…".
    if (textCell && !text.isEmpty() && formulaStart.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    static const QString special = QStringLiteral(";\"\n\r");
    // A field that holds the separator, a quote or a line break is quoted, with inner quotes
    // doubled: a"b;c becomes "a""b;c".
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); })) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QByteArray csvBytes(const ExportRows& rows, const QList<ExportColumn>& columns)
{
    QString out;
    QStringList fields;
    for (const ExportColumn& c : columns)
        fields.append(csvField(c.title, true));
    // Titles are handled as text cells. Fields are separated by semicolons and lines end in CR LF.
    out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int row : rows.rows()) {
        fields.clear();
        for (const ExportColumn& c : columns) {
            const Cell cell = rows.cell(row, c);
            fields.append(csvField(plainText(cell, c.format), cell.kind == Cell::Text));
        }
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // The UTF-8 byte order mark opens the file.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

// XLSX ------------------------------------------------------------------------------

constexpr int maxTextBytes = 32767; // the most one spreadsheet cell holds

QByteArray cellUtf8(QString text)
{
    QByteArray utf8 = text.toUtf8();
    while (utf8.size() > maxTextBytes) {
        // Each pass chops a quarter of the byte excess in UTF-16 units, and at least one. A unit
        // takes at most 3 UTF-8 bytes, so a pass never cuts far below the limit; for 40000 bytes
        // the first pass chops 1808 units.
        text.chop(std::max<qsizetype>(1, (utf8.size() - maxTextBytes) / 4));
        utf8 = text.toUtf8();
    }
    return utf8;
}

int shownLength(const QString& text)
{
    int longest = 0;
    // A multi-line text is as wide as its longest line.
    for (const QString& line : text.split(QLatin1Char('\n')))
        longest = std::max(longest, int(line.size()));
    return longest;
}

// Characters the cell takes in the sheet, thousands points included.
int shownWidth(const Cell& cell, CellFormat format)
{
    const QString text = plainText(cell, format);
    if (cell.kind != Cell::Number || format == CellFormat::Text)
        return shownLength(text);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // The digits before the comma, minus the sign, decide how many thousands points are added.
    // "-1234567,50" has 7 such digits, which gives 2 points and a width of 13.
    const qsizetype digits = (comma < 0 ? text.size() : comma) - (cell.number < 0 ? 1 : 0);
    return int(text.size() + std::max<qsizetype>(0, (digits - 1) / 3));
}

class Workbook {
public:
    explicit Workbook(const QString& file)
        : book_(workbook_new(QFile::encodeName(file).constData()))
    {
        // Without a workbook no sheet or formats are made, so isOpen() is false and the caller
        // gives up.
        if (!book_)
            return;
        sheet_ = workbook_add_worksheet(book_, "Planilha1");
        bold_ = format(nullptr, true);
        date_ = format("dd/mm/yyyy");
        dateTime_ = format("dd/mm/yyyy hh:mm:ss");
        decimals_ = format("#,##0.00");
        integer_ = format("#,##0");
    }
    ~Workbook()
    {
        // The destructor closes a workbook that close() did not. close() clears book_, so the
        // workbook is never closed twice.
        if (book_)
            workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool isOpen() const { return book_ && sheet_; }
    void title(int col, const QString& text)
    {
        // Titles go in row 0, in bold; data rows start at row 1.
        worksheet_write_string(sheet_, 0, lxw_col_t(col), cellUtf8(text).constData(), bold_);
    }
    void write(int row, int col, const Cell& cell, CellFormat format);
    void finish(const QList<int>& widths)
    {
        for (int c = 0; c < widths.size(); ++c)
            worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), std::min(widths[c] + 2, 80), nullptr);
        // The title row stays visible while the sheet scrolls.
        worksheet_freeze_panes(sheet_, 1, 0);
    }
    // Writes the file; false when it could not.
    bool close()
    {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        return error == LXW_NO_ERROR;
    }

private:
    lxw_format* format(const char* numbers, bool bold = false)
    {
        lxw_format* f = workbook_add_format(book_);
        if (numbers)
            format_set_num_format(f, numbers);
        if (bold)
            format_set_bold(f);
        return f;
    }

    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    lxw_format* decimals_ = nullptr;
    lxw_format* integer_ = nullptr;
};

void Workbook::write(int row, int col, const Cell& cell, CellFormat format)
{
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(col);
    switch (cell.kind) {
    case Cell::Empty:
        return;
    case Cell::Number: {
        // The number format follows the column: grouped integers, two grouped decimals, or none
        // for other formats.
        lxw_format* f = format == CellFormat::Integer                       ? integer_
            : (format == CellFormat::Number || format == CellFormat::Money) ? decimals_
                                                                            : nullptr;
        worksheet_write_number(sheet_, r, c, cell.number, f);
        return;
    }
    case Cell::Date:
    case Cell::DateTime: {
        const QDate& d = cell.date;
        const QTime t = cell.time.isValid() ? cell.time : QTime(0, 0);
        // Milliseconds are folded into the seconds field, and a cell without a time is written at
        // midnight.
        lxw_datetime when { d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0 };
        worksheet_write_datetime(sheet_, r, c, &when, cell.kind == Cell::Date ? date_ : dateTime_);
        return;
    }
    case Cell::Text:
        worksheet_write_string(sheet_, r, c, cellUtf8(cell.text).constData(), nullptr);
        return;
    }
}

QString writeXlsx(const ExportRows& rows, const QList<ExportColumn>& columns, const QString& path)
{
    // Row 0 holds the titles, so the last data row sits at index rows().size(), which must stay
    // below LXW_ROW_MAX.
    if (rows.rows().size() >= LXW_ROW_MAX)
        return QStringLiteral("A grade tem linhas demais para uma planilha (no máximo %1).")
            .arg(formatNumber(LXW_ROW_MAX - 1, 0));
    QTemporaryDir folder;
    if (!folder.isValid())
        return cannotWrite(path);
    // The workbook is written to a scratch file in a temporary folder. It is copied to the target
    // through saveBytes only after it closed without error.
    const QString scratch = folder.filePath(QStringLiteral("grade.xlsx"));
    {
        Workbook book(scratch);
        if (!book.isOpen())
            return cannotWrite(path);
        QList<int> widths;
        for (int c = 0; c < columns.size(); ++c) {
            book.title(c, columns[c].title);
            // Bold titles run about a tenth wider.
            widths.append(shownLength(columns[c].title) * 11 / 10 + 1);
        }
        int line = 1;
        for (int row : rows.rows()) {
            for (int c = 0; c < columns.size(); ++c) {
                const Cell cell = rows.cell(row, columns[c]);
                book.write(line, c, cell, columns[c].format);
                // Each column's width grows to fit the widest cell text seen in it.
                widths[c] = std::max(widths[c], shownWidth(cell, columns[c].format));
            }
            ++line;
        }
        book.finish(widths);
        if (!book.close())
            return cannotWrite(path);
    }
    // The block above has ended, so the workbook is closed before its file is read back.
    QFile written(scratch);
    if (!written.open(QIODevice::ReadOnly))
        return cannotWrite(path);
    return saveBytes(path, written.readAll());
}

} // namespace

QList<ExportColumn> exportColumns(const QList<ListColumn>& columns)
{
    QList<ExportColumn> shown;
    for (int c = 0; c < columns.size(); ++c)
        if (!columns[c].hidden)
            shown.append({ c, columns[c].title, columns[c].format });
    return shown;
}

QString writeRows(QAbstractItemModel* model, const QList<ExportColumn>& columns, const QString& path,
    ExportFormat format, const std::function<bool(int row)>& skipRow)
{
    if (!model)
        return QStringLiteral("A grade não tem dados para exportar.");
    const ExportRows rows(model, skipRow);
    // A list whose pages could not all be read writes nothing, rather than a file short of rows.
    if (!rows.failure().isEmpty())
        return QStringLiteral("Não foi possível ler todas as linhas da lista; nada foi gravado.\n\n%1")
            .arg(rows.failure());
    // Any format other than Csv is written as XLSX.
    if (format == ExportFormat::Csv)
        return saveBytes(path, csvBytes(rows, columns));
    return writeXlsx(rows, columns, path);
}

} // namespace tramonel::data
