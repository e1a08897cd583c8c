#include "app/Screens.h"
#include "data/SqlValues.h"
#include "report/Paint.h"
#include "reports/Relatorio.h"
#include "reports/RevenueJob.h"
#include "shots/ShotRegistry.h"
#include "ui/DateEdit.h"

#include <QApplication>

#include <memory>

namespace tramonel::shots {

namespace {

// The last month of the demo trips, whole.
reports::RevenuePeriod lastMonth(app::Screens& screens)
{
    const QDate last = data::toDate(screens.db().scalar("SELECT MAX(datasaida) FROM movimentaportaria"));
    const QDate day = last.isValid() ? last : QDate::currentDate();
    return { QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth()) };
}

QImage screenShot(app::Screens& screens)
{
    reports::Tf_Relatorio* s = screens.f_Relatorio();
    s->show();
    QApplication::processEvents();
    const reports::RevenuePeriod period = lastMonth(screens);
    s->findChild<ui::DateEdit*>("DateTimePicker1")->setDate(period.de);
    s->findChild<ui::DateEdit*>("DateTimePicker2")->setDate(period.ate);
    const QImage shot = grabWindow(s);
    s->hide();
    return shot;
}

ShotList reportPages(app::Screens& screens)
{
    const reports::RevenuePeriod period = lastMonth(screens);
    auto pages
        = std::make_shared<report::LaidOutReport>(reports::buildRevenueReport(screens.db(), period, period.ate).pages);
    ShotList shots;
    for (int page = 0; page < pages->pageCount(); ++page)
        shots.push_back({ QString("faturamento-veiculo-pagina%1").arg(page + 1),
            [pages, page](app::Screens&) { return report::renderPage(*pages, page, 110); } });
    return shots;
}

const ScreenShots revenueScreen("f_Relatorio", [](app::Screens&) {
    return ShotList { { "f_Relatorio", screenShot } };
});
const ExtraShots revenuePages(reportPages);

} // namespace

} // namespace tramonel::shots
