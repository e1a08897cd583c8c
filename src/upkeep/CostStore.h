#pragma once

#include "data/Database.h"
#include "reports/RevenueStore.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// What each vehicle cost to run over a period, per km.
namespace tramonel::upkeep {

using reports::RevenuePeriod;

// One vehicle. An empty figure (no fueling, no closed order ...) is std::nullopt.
struct CostRow {
    qint64 codveiculo = 0;
    std::optional<qint64> codfilial;
    QString periodo; // "Periodo de: 01/03/2026 ate 31/03/2026"
    QString filial; // "1 - MATRIZ"
    QString veiculo; // "10 - CAVALO 10 / ABC1D23 / BRANCA"
    std::optional<double> km; // highest less lowest odometer reading of the period
    std::optional<double> litros;
    std::optional<double> kmPorLitro;
    std::optional<double> combustivel;
    std::optional<double> despesas; // of the period's trips
    std::optional<double> manutencao; // of the orders closed in the period
    std::optional<double> total;
    std::optional<double> custoKm;

    bool operator==(const CostRow&) const = default;
};

// The totals and the figures per km from the parts. A vehicle read once in the period
// (or always at the same km) ran 0 km: its km/l and R$/km stay empty, not infinite.
void completeCosts(CostRow& row);

class CostStore {
public:
    explicit CostStore(const data::Database& db)
        : db_(db)
    {
    }

    // Every vehicle with some figure in the period, by branch then vehicle. A trip still
    // out counts while `today` is on or before the last day; no reading after `today` counts.
    std::vector<CostRow> list(const RevenuePeriod& period, const QDate& today = QDate::currentDate()) const;

private:
    data::Database db_;
};

// The columns of a row as exported, by their names: PERIODO, FILIAL, VEICULO, KMRODADO ...
const QStringList& costColumns();
QVariant costValue(const CostRow& row, int column);

} // namespace tramonel::upkeep
