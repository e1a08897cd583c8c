#pragma once

#include "trips/TripSearch.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>

namespace tramonel::trips {

// The trip search list as the grid shows it, one column per listed field. Cells hold
// the stored values (null stays empty); the grid's delegates format them. SortRole
// gives keys that put empty dates and figures before any value. A long list is read in
// pages as the grid scrolls (canFetchMore/fetchMore); its totals come from the database
// and are given to a footer through ui::FooterTotalRole, so it never fetches every page.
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

    // A complete list: nothing more to fetch, footer totals summed from these rows.
    void setRows(std::vector<TripListRow> rows);
    void clear() { setRows({}); }

    // A list read in pages: `fetch` asks for the next page (false when none can be
    // asked now), each page comes through appendRows(), the footer through setTotals().
    void startPaged(std::function<bool()> fetch);
    void appendRows(std::vector<TripListRow> rows, bool more);
    void setTotals(const TripListTotals& totals);
    // The footer figures over every row of the list, loaded or not; nothing while a
    // paged list's totals are still on their way.
    const std::optional<TripListTotals>& totals() const { return totals_; }
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    const std::vector<TripListRow>& rows() const { return rows_; }
    const TripListRow& row(int index) const { return rows_.at(std::size_t(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void totalsChanged();

private:
    std::vector<TripListRow> rows_;
    std::optional<TripListTotals> totals_;
    std::function<bool()> fetch_;
    bool more_ = false;
};

} // namespace tramonel::trips
