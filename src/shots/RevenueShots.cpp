/*
 * Takes the revenue report pictures: its window with the last month's period filled in, and each
 * page of the report built for that period. The pages are taken after all screens, as extras named
 * faturamento-veiculo-paginaN.
 */
#include "reports/Relatorio.h"
#include "reports/RevenueJob.h"
#include "shots/PeriodShots.h"

namespace tramonel::shots {

namespace {

const ScreenShots revenueScreen("f_Relatorio", [](app::Screens&) {
    return ShotList { { "f_Relatorio",
        [](app::Screens& screens) { return periodWindowShot(screens.f_Relatorio(), lastMonth(screens)); } } };
});
const ExtraShots revenuePages([](app::Screens& screens) {
    const reports::RevenuePeriod period = lastMonth(screens);
    return pageShots("faturamento-veiculo", reports::buildRevenueReport(screens.db(), period, period.ate).pages);
});

} // namespace

} // namespace tramonel::shots
