/*
 * Presents TripListRow vectors as a Qt table. It has two modes: setRows() takes a whole list and
 * sums its footer locally, while startPaged() begins an empty list whose rows arrive through
 * appendRows() and whose totals arrive through setTotals(). In paged mode the fetch_ callback,
 * guarded by more_, asks for the next page. cell() maps each Column to a row field, sortKey()
 * turns cells into comparable keys, and headerData() gives column captions and footer totals.
 */
#include "trips/TripListModel.h"

#include "ui/FooterTotal.h"

#include <limits>

namespace tramonel::trips {

namespace {

// Each overload turns a missing value (nullopt, an invalid date, empty text) into an invalid
// QVariant, which shows as an empty cell and which sortKey() puts first.
QVariant value(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant value(std::optional<qint64> v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant value(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant value(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant cell(const TripListRow& r, int column)
{
    using M = TripListModel;
    switch (column) {
    // IDVIAGEM and VLFRETE are plain values in the row, so these cells are never empty.
    case M::IDVIAGEM:
        return r.idviagem;
    case M::CODFILIAL:
        return value(r.codfilial);
    case M::FANTASIA:
        return value(r.fantasia);
    case M::PLACA:
        return value(r.placa);
    case M::CODFUNC:
        return value(r.codfunc);
    case M::NOME:
        return value(r.nome);
    case M::VLFRETE:
        return r.vlfrete;
    case M::SITUACAO:
        return value(r.situacao);
    case M::DATASAIDA:
        return value(r.datasaida);
    case M::KMSAIDA:
        return value(r.kmsaida);
    case M::DATAENTRADA:
        return value(r.dataentrada);
    case M::KMENTRADA:
        return value(r.kmentrada);
    case M::DATAADIANTAMENTO:
        return value(r.dataadiantamento);
    case M::VALORADIANTAMENTO:
        return value(r.valoradiantamento);
    case M::VALORGASTO:
        return value(r.valorgasto);
    case M::DATAACERTO:
        return value(r.dataacerto);
    case M::DATAACERTO_1:
        return value(r.dataacerto1);
    case M::TOTALABASTECIMENTO:
        return value(r.totalabastecimento);
    case M::TOTALDESPESA:
        return value(r.totaldespesa);
    case M::TOTALGASTOVIAGEM:
        return value(r.totalgastoviagem);
    case M::OBS:
        return value(r.obs);
    default:
        return {};
    }
}

// Empty cells sort before every value, whatever the column holds.
QVariant sortKey(const QVariant& v)
{
    if (!v.isValid())
        return QVariant(-std::numeric_limits<double>::infinity());
    // Dates become Julian day numbers, so they compare as numbers with the minus-infinity key; a
    // date one day later gets a key one greater.
    if (v.typeId() == QMetaType::QDate)
        return QVariant(double(v.toDate().toJulianDay()));
    if (v.typeId() == QMetaType::QString)
        return v;
    // Ids, km and amounts are all compared as doubles, so integer and decimal cells use the same
    // ordering.
    return QVariant(v.toDouble());
}

TripListTotals sumOf(const std::vector<TripListRow>& rows)
{
    TripListTotals t;
    // Counts the rows given; for a complete list that is every row.
    t.rows = qint64(rows.size());
    for (const TripListRow& r : rows) {
        // A missing amount adds 0, so the footer is a sum of the values that are present.
        t.valorgasto += r.valorgasto.value_or(0);
        t.totalabastecimento += r.totalabastecimento.value_or(0);
        t.totaldespesa += r.totaldespesa.value_or(0);
        t.totalgastoviagem += r.totalgastoviagem.value_or(0);
    }
    return t;
}

// The database's total of a summed column; nothing for the other columns.
std::optional<double> totalOf(const TripListTotals& t, int column)
{
    using M = TripListModel;
    switch (column) {
    case M::VALORGASTO:
        return t.valorgasto;
    case M::TOTALABASTECIMENTO:
        return t.totalabastecimento;
    case M::TOTALDESPESA:
        return t.totaldespesa;
    case M::TOTALGASTOVIAGEM:
        return t.totalgastoviagem;
    default:
        return std::nullopt;
    }
}

} // namespace

void TripListModel::setRows(std::vector<TripListRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Dropping fetch_ makes canFetchMore() false for a complete list.
    fetch_ = nullptr;
    more_ = false;
    totals_ = sumOf(rows_);
    endResetModel();
    emit totalsChanged();
}

void TripListModel::startPaged(std::function<bool()> fetch)
{
    beginResetModel();
    rows_.clear();
    fetch_ = std::move(fetch);
    more_ = false;
    // With no totals, the summed columns' footers show as pending until setTotals() arrives.
    totals_.reset();
    endResetModel();
    emit totalsChanged();
}

void TripListModel::appendRows(std::vector<TripListRow> rows, bool more)
{
    // Set even when the page is empty, so a last page with no rows ends the fetching.
    more_ = more;
    if (rows.empty())
        return;
    const int first = int(rows_.size());
    // Appends after the existing rows; with 200 loaded and 200 new, rows 200 to 399 are inserted.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
}

void TripListModel::setTotals(const TripListTotals& totals)
{
    totals_ = totals;
    // Every column's header is announced as changed, so the footers repaint with the new figures.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    emit totalsChanged();
}

bool TripListModel::canFetchMore(const QModelIndex& parent) const
{
    // A flat table, so only the invisible root can fetch.
    return !parent.isValid() && more_ && fetch_;
}

// more_ is cleared while a page is on its way, and appendRows() sets it again from that page's own
// flag.
void TripListModel::fetchMore(const QModelIndex& parent)
{
    // The page comes later through appendRows(); none is asked twice meanwhile.
    if (canFetchMore(parent) && fetch_())
        more_ = false;
}

int TripListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TripListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TripListModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index whose row is beyond the rows now held, for example after a reset.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QVariant v = cell(row(index.row()), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return v;
    // Sort keys only under SortRole; display and edit roles keep the raw value.
    case SortRole:
        return sortKey(v);
    default:
        return {};
    }
}

QVariant TripListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == ui::FooterTotalRole) {
        // Asking totalOf() with empty totals only tests whether the column is summed; columns that
        // are not summed get no footer.
        if (!totalOf({}, section))
            return {};
        // The database figure once totals_ is set; until then, the pending marker.
        return totals_ ? QVariant(*totalOf(*totals_, section)) : ui::pendingFooterTotal();
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The captions are in Column order, one per column up to ColumnCount.
    static const char* const captions[ColumnCount] = { "Id. Viagem", "Codigo", "Filial", "Placa", "CODFUNC",
        "Motorista", "Valor Frete", "Situação", "Data Saida", "Km Saida", "Data Entrada", "Km Entrada",
        "Data Adiantamento", "Valor Adiantamteno", "Valor Gasto", "Data Acerto", "DATAACERTO_1",
        "Total Em Abastecimento", "Total Em Despesa", "Total Abastecimento e Despesa", "OBS" };
    // Out-of-range sections get no caption instead of reading past the array.
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(captions[section]);
}

} // namespace tramonel::trips
