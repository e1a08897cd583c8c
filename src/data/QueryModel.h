#pragma once

#include "data/Rows.h"

#include <QAbstractTableModel>
#include <QHash>

namespace tramonel::data {

// A listing for grids and reports: a statement with bound values, run on demand, whose
// rows are all read at once (the shared connection keeps no cursor open). Opening a new
// statement empties the model first, so a failed one leaves it closed and empty.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    QueryModel(Database db, QString sql = {}, QObject* parent = nullptr);

    // Replaces the statement without running it (the model is closed).
    void setStatement(const QString& sql, const Params& params = {});
    // Runs the current statement; throws DbError and stays closed when it fails.
    void open();
    void open(const QString& sql, const Params& params = {});
    void close();
    // Runs the current statement again.
    void refresh() { open(); }
    bool isActive() const { return active_; }

    const QString& sql() const { return sql_; }
    const Params& params() const { return params_; }
    const Database& database() const { return db_; }

    const Rows& rows() const { return rows_; }
    // Named field of a row, as stored; a field the result lacks is a DbError.
    QVariant value(int row, const QString& field) const { return rows_.value(row, field); }
    QSqlRecord record(int row) const { return rows_.record(row); }
    int fieldIndex(const QString& field) const { return rows_.indexOf(field); }

    // Shows a numeric field with a thousands point and `decimals` decimals (minus sign
    // for negatives). Kept across re-runs, like a format set on the field.
    void setNumberFormat(const QString& field, int decimals = 2);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Database db_;
    QString sql_;
    Params params_;
    Rows rows_;
    bool active_ = false;
    QHash<QString, int> decimals_; // upper-case field name -> decimals
};

} // namespace tramonel::data
