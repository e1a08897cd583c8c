#pragma once

#include "data/ListStatement.h"

#include <optional>

namespace tramonel::upkeep {

// A preventive service for a model or for one vehicle (exactly one of them), every N km
// and/or every N days.
struct MaintenancePlan {
    QString servico;
    std::optional<qint64> codmodelo;
    std::optional<qint64> codveiculo;
    std::optional<double> intervalokm;
    std::optional<double> intervalodias;
    bool operator==(const MaintenancePlan&) const = default;
};

// Preventive plans. A plan that is not for exactly one model or vehicle, or that has no
// positive interval, is refused (DbError) before anything is written.
class PlanStore {
public:
    explicit PlanStore(const data::Database& db);

    qint64 insert(const MaintenancePlan& plan) const;
    void update(qint64 idplano, const MaintenancePlan& plan) const;
    std::optional<MaintenancePlan> get(qint64 idplano) const;
    void remove(qint64 idplano) const;

    // idplano, servico, modelo, placa, intervalokm, intervalodias; by service.
    static data::ListStatement listStatement();

    static void check(const MaintenancePlan& plan);

private:
    data::Database db_;
};

} // namespace tramonel::upkeep
