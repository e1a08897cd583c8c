#pragma once

#include "reports/PeriodReportWindow.h"

namespace tramonel::reports {

// Revenue and expenses by vehicle over a period.
class Tf_Relatorio : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit Tf_Relatorio(const data::Database& db, QWidget* parent = nullptr);

protected:
    std::function<Shown(const data::Database& db)> build(const RevenuePeriod& period, const QDate& today) override;
};

} // namespace tramonel::reports
