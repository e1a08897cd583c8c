#pragma once

#include "data/ListStatement.h"
#include "data/Rows.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>
#include <memory>

namespace tramonel::data {

class Cursor;

// A listing for grids and reports: a store's ListStatement, run on demand.
// By default every row is read at once. With a page size, opening reads the first page
// and the view asks for more as the user scrolls (canFetchMore/fetchMore); the rows come
// from a cursor on a connection of its own, so a table of millions of rows opens at once
// and only what was scrolled through is held. Opening a new statement empties the model
// first, so a failed one leaves it closed and empty.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    QueryModel(Database db, ListStatement statement = {}, QObject* parent = nullptr);
    ~QueryModel() override;

    // Replaces the statement without running it (the model is closed).
    void setStatement(ListStatement statement);
    // Runs the current statement; throws DbError and stays closed when it fails.
    void open();
    void open(ListStatement statement);
    void close();
    // Runs the current statement again.
    void refresh() { open(); }
    bool isActive() const { return active_; }

    // Rows read when opened and at each later request; 0 (the default) reads all at once.
    // Takes effect at the next opening.
    void setPageSize(int rows) { pageSize_ = rows; }
    int pageSize() const { return pageSize_; }
    // Every row of the statement has been read (or reading failed).
    bool isComplete() const { return !cursor_; }
    // Reads the rows not yet read (a printed report needs them all). Throws DbError, also
    // when an earlier page of this opening failed.
    void fetchAll();

    // Sums of the given columns over every row of the statement, read or not, computed
    // by the database in one statement (0 without rows): a grid's footer. Throws DbError.
    QList<double> sums(const QList<int>& columns) const;

    const QString& sql() const { return statement_.sql; }
    const Params& params() const { return statement_.params; }
    // The fields' titles and formats the store gave.
    const QList<ListColumn>& columns() const { return statement_.columns; }
    const Database& database() const { return db_; }

    // The rows read so far.
    const Rows& rows() const { return rows_; }
    // Named field of a row, as stored; a field the result lacks is a DbError.
    QVariant value(int row, const QString& field) const { return rows_.value(row, field); }
    QSqlRecord record(int row) const { return rows_.record(row); }
    int fieldIndex(const QString& field) const { return rows_.indexOf(field); }

    // Shows a numeric field with a thousands point and `decimals` decimals (minus sign
    // for negatives). Kept across re-runs, like a format set on the field.
    void setNumberFormat(const QString& field, int decimals = 2);
    // Answers a cell's role from its row before the model does (a row's mark colour, a text
    // worked out from the row's values); an invalid answer leaves the cell as read.
    using CellData = std::function<QVariant(const Rows& rows, int row, int column, int role)>;
    void setCellData(CellData cellData) { cellData_ = std::move(cellData); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column title given by a grid: kept across re-runs, shown instead of the store's title
    // (or, without one, the field name).
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // Called by views while painting: a failure is reported through fetchFailed, never thrown.
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    // Reading further rows failed: the list stops at the rows already shown.
    void fetchFailed(const QString& text);

private:
    void appendRows(Rows&& more);
    void readPage(int count);

    Database db_;
    ListStatement statement_;
    Rows rows_;
    bool active_ = false;
    int pageSize_ = 0;
    std::unique_ptr<Cursor> cursor_;
    QString failure_; // why the last reading stopped short; cleared by open()
    QHash<QString, int> decimals_; // upper-case field name -> decimals
    QHash<int, QString> titles_; // column -> title
    CellData cellData_;
};

} // namespace tramonel::data
