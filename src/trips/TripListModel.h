#pragma once

#include "trips/TripSearch.h"

#include <QAbstractTableModel>

namespace tramonel::trips {

// The trip search list as the grid shows it, one column per listed field. Cells hold
// the stored values (null stays empty); the grid's delegates format them. SortRole
// gives keys that put empty dates and figures before any value.
class TripListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        IDVIAGEM,
        CODFILIAL,
        FANTASIA,
        PLACA,
        CODFUNC,
        NOME,
        VLFRETE,
        SITUACAO,
        DATASAIDA,
        KMSAIDA,
        DATAENTRADA,
        KMENTRADA,
        DATAADIANTAMENTO,
        VALORADIANTAMENTO,
        VALORGASTO,
        DATAACERTO,
        DATAACERTO_1,
        TOTALABASTECIMENTO,
        TOTALDESPESA,
        TOTALGASTOVIAGEM,
        OBS,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<TripListRow> rows);
    void clear() { setRows({}); }
    const std::vector<TripListRow>& rows() const { return rows_; }
    const TripListRow& row(int index) const { return rows_.at(std::size_t(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TripListRow> rows_;
};

} // namespace tramonel::trips
