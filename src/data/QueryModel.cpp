/*
 * Serves a ListStatement's result to Qt views, either read whole through Rows::fetch or page by
 * page through a Cursor that is kept only while rows remain. open() always closes first, so rows_,
 * active_ and cursor_ are reset together. fetchMore and fetchAll add pages through readPage and
 * appendRows, which drop the cursor at its end. sums() runs a separate summing statement over the
 * same SQL, and data() and headerData() apply the caller's callback, decimal formats and titles
 * over the raw values.
 */
#include "data/QueryModel.h"

#include "data/BrLocale.h"
#include "data/Cursor.h"
#include "data/SqlValues.h"

#include <QRegularExpression>
#include <QSqlDriver>

namespace tramonel::data {

namespace {

// The statement without its final ordering, which a sum does not need: on SQLite an
// ordered statement is computed column by column before it is summed (13 s instead of
// 3 s over the bank book). Kept when what follows it could change the rows (a limit) or
// when it may not be the statement's own (parentheses or quotes after it).
QString withoutFinalOrder(const QString& sql)
{
    static const QRegularExpression orderBy(R"(\bORDER\s+BY\b)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unsafe(
        R"([()'"]|\b(LIMIT|OFFSET|FETCH)\b)", QRegularExpression::CaseInsensitiveOption);
    // Only the last ORDER BY counts. "SELECT a FROM t ORDER BY b" becomes "SELECT a FROM t ",
    // while "SELECT a FROM t ORDER BY b LIMIT 5" comes back whole.
    qsizetype start = -1;
    qsizetype end = -1;
    for (auto it = orderBy.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        start = m.capturedStart();
        end = m.capturedEnd();
    }
    // The search for unsafe text starts at the end of that last ORDER BY, so parentheses or quotes
    // earlier in the statement do not matter.
    if (start < 0 || unsafe.match(sql, end).hasMatch())
        return sql;
    return sql.left(start);
}

} // namespace

QueryModel::QueryModel(Database db, ListStatement statement, QObject* parent)
    : QAbstractTableModel(parent)
    , db_(std::move(db))
    , statement_(std::move(statement))
{
}

QueryModel::~QueryModel() = default;

void QueryModel::setStatement(ListStatement statement)
{
    close();
    statement_ = std::move(statement);
}

void QueryModel::open()
{
    close();
    failure_.clear();
    Rows fresh;
    // Paging happens only when a page size is set and Cursor::available(db_) holds; otherwise the
    // whole result is read at once.
    if (pageSize_ > 0 && Cursor::available(db_)) {
        auto cursor = std::make_unique<Cursor>(db_, statement_.sql, statement_.params);
        fresh = cursor->next(pageSize_);
        // A first page that already reached the end drops the cursor, so canFetchMore is false and
        // isComplete is true at once.
        if (!cursor->atEnd())
            cursor_ = std::move(cursor);
    } else {
        fresh = Rows::fetch(db_, statement_.sql, statement_.params);
    }
    // The reset comes after the reading, so a statement that throws leaves the model as close()
    // left it: inactive and empty.
    beginResetModel();
    rows_ = std::move(fresh);
    active_ = true;
    endResetModel();
}

void QueryModel::open(ListStatement statement)
{
    setStatement(std::move(statement));
    open();
}

void QueryModel::close()
{
    if (!active_ && rows_.columnCount() == 0)
        return;
    cursor_.reset();
    beginResetModel();
    rows_ = Rows();
    active_ = false;
    endResetModel();
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && cursor_ != nullptr;
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !cursor_)
        return;
    try {
        readPage(pageSize_);
    } catch (const DbError& e) {
        // Dropping the cursor stops further requests from the view, and failure_ keeps the text so
        // that a later fetchAll throws it.
        cursor_.reset();
        failure_ = e.text();
        emit fetchFailed(e.text());
    }
}

void QueryModel::fetchAll()
{
    // A list that stopped at a failed page is still short: whoever needs every row hears so.
    if (!cursor_ && !failure_.isEmpty())
        throw DbError(failure_);
    try {
        // Pages hold at least 1000 rows here, so a small paging size does not make reading
        // everything go in small steps.
        while (cursor_)
            readPage(std::max(pageSize_, 1000));
    } catch (const DbError& e) {
        cursor_.reset();
        failure_ = e.text();
        throw;
    }
}

void QueryModel::readPage(int count)
{
    Rows more = cursor_->next(count);
    // The cursor is dropped as soon as it reports its end, before the rows are inserted. Views
    // that ask canFetchMore during the insertion therefore already get false.
    if (cursor_->atEnd())
        cursor_.reset();
    appendRows(std::move(more));
}

void QueryModel::appendRows(Rows&& more)
{
    if (more.isEmpty())
        return;
    const int first = rows_.count();
    beginInsertRows({}, first, first + more.count() - 1);
    rows_.append(std::move(more));
    endInsertRows();
}

QList<double> QueryModel::sums(const QList<int>& columns) const
{
    if (columns.isEmpty())
        return {};
    // A closed model has no fields to name, so every requested sum is 0.
    if (!active_)
        return QList<double>(columns.size(), 0.0);
    const QSqlDriver* driver = db_.handle().driver();
    QStringList terms;
    for (int column : columns) {
        // Columns are named by the fields that were read, so each column must exist in the result.
        // The driver escapes each name before it goes inside SUM.
        if (column < 0 || column >= rows_.columnCount())
            throw DbError(QString("A lista não tem a coluna %1.").arg(column));
        terms << QString("SUM(q.%1)")
                     .arg(driver->escapeIdentifier(rows_.fields().fieldName(column), QSqlDriver::FieldName));
    }
    // The statement runs as a subquery with the same bound values, so the sums cover every row,
    // not only the rows read. Columns {2, 3} give "SELECT SUM(q.a), SUM(q.b) FROM (...) q".
    const Rows totals = Rows::fetch(db_,
        QString("SELECT %1 FROM (%2) q").arg(terms.join(", "), withoutFinalOrder(statement_.sql)), statement_.params);
    QList<double> result;
    for (int i = 0; i < columns.size(); ++i)
        result << toNumber(totals.value(0, i));
    return result;
}

void QueryModel::setNumberFormat(const QString& field, int decimals)
{
    // Keys are upper-cased here and again at lookup in data(), so the case of the field name does
    // not matter.
    decimals_.insert(field.toUpper(), decimals);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::DisplayRole });
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.count();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.columnCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // A valid answer from the callback wins over every role the model would answer itself.
    if (cellData_)
        if (QVariant given = cellData_(rows_, index.row(), index.column(), role); given.isValid())
            return given;
    const QVariant& v = rows_.value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const auto format = decimals_.constFind(rows_.fields().fieldName(index.column()).toUpper());
        // A null value skips the number format and reads as empty through displayText.
        if (format != decimals_.constEnd() && !v.isNull())
            return formatNumber(toNumber(v), *format);
        return displayText(v);
    }
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole: {
        // Numbers line up on the right, as in any grid of amounts.
        const int type = v.typeId();
        const bool numeric = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
        return numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles set by a grid come first, then the store's non-empty title, then the field name.
    if (const auto title = titles_.constFind(section); title != titles_.constEnd())
        return *title;
    if (section < statement_.columns.size() && !statement_.columns[section].title.isEmpty())
        return statement_.columns[section].title;
    return rows_.fields().fieldName(section);
}

bool QueryModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    titles_.insert(section, value.toString());
    // A title for a column not yet present is still kept, and it shows once the statement has that
    // column.
    if (section < columnCount())
        emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace tramonel::data
