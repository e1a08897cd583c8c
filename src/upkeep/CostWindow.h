#pragma once

#include "reports/PeriodReportWindow.h"

namespace tramonel::upkeep {

// The cost per km of each vehicle over a period ("Custo por Km").
class CostWindow : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit CostWindow(const data::Database& db, QWidget* parent = nullptr);

    static QString connectionPrefix();

protected:
    std::function<Shown(const data::Database& db)> build(
        const reports::RevenuePeriod& period, const QDate& today) override;
};

} // namespace tramonel::upkeep
