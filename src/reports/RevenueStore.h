#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// Revenue and expenses of every vehicle over a period, as the report prints them.
namespace tramonel::reports {

struct RevenuePeriod {
    QDate de; // first day
    QDate ate; // last day, whole
};

// One vehicle. An empty figure (no fueling, no counted trip ...) is std::nullopt.
struct RevenueRow {
    qint64 codveiculo = 0;
    std::optional<qint64> codfilial;
    QString periodo; // "Periodo de: 01/03/2026 ate 31/03/2026"
    QString filial; // "1 - MATRIZ"
    QString veiculo; // "10 - CAVALO 10 / ABC1D23 / BRANCA"
    qint64 qtviagem = 0;
    std::optional<double> qtdeabs;
    std::optional<double> totalabs;
    std::optional<double> totaldespesa;
    std::optional<double> kmrodado;
    std::optional<double> mediaKm;
    std::optional<double> comissao;
    std::optional<double> totalfrete;
    std::optional<double> totalgastos;
    std::optional<double> faturamentoliq;

    bool operator==(const RevenueRow&) const = default;
};

// "Periodo de: 01/03/2026 ate 31/03/2026"
QString periodText(const RevenuePeriod& period);

// The figures that are sums of their parts: a missing part counts as 0, and the total
// is empty only when every part is; the average is empty without litres.
void completeTotals(RevenueRow& row);

// Report order: by branch (code, vehicles without a branch last), then by the VEICULO
// text compared character by character, so vehicle 10 comes before vehicle 2.
bool revenueOrder(const RevenueRow& a, const RevenueRow& b);

class RevenueStore {
public:
    explicit RevenueStore(const data::Database& db)
        : db_(db)
    {
    }

    // Every vehicle, with or without movement, in report order. A trip still out (no
    // return) counts while `today` is on or before the last day.
    std::vector<RevenueRow> list(const RevenuePeriod& period, const QDate& today = QDate::currentDate()) const;

private:
    data::Database db_;
};

// The columns of a row as exported, by their names: PERIODO, FILIAL, VEICULO, QTVIAGEM ...
const QStringList& revenueColumns();
QVariant revenueValue(const RevenueRow& row, int column);

} // namespace tramonel::reports
