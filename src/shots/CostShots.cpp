#include "shots/PeriodShots.h"
#include "upkeep/CostReport.h"
#include "upkeep/CostWindow.h"

namespace tramonel::shots {

namespace {

const ScreenShots costScreen("f_CustoKm", [](app::Screens&) {
    return ShotList { { "f_CustoKm",
        [](app::Screens& screens) { return periodWindowShot(screens.f_CustoKm(), lastMonth(screens)); } } };
});
const ExtraShots costPages([](app::Screens& screens) {
    const reports::RevenuePeriod period = lastMonth(screens);
    return pageShots("custo-km", upkeep::buildCostReport(screens.db(), period, period.ate).pages);
});

} // namespace

} // namespace tramonel::shots
