#pragma once

#include "app/Screens.h"
#include "data/SqlValues.h"
#include "report/LaidOut.h"
#include "report/Paint.h"
#include "reports/PeriodReportWindow.h"
#include "shots/ShotRegistry.h"
#include "ui/DateEdit.h"

#include <QApplication>

#include <memory>

// Pictures of the reports run over a period: the window with the period filled in, and
// each page of the report.
namespace tramonel::shots {

// The last month of the demo trips, whole.
inline reports::RevenuePeriod lastMonth(app::Screens& screens)
{
    const QDate last = data::toDate(screens.db().scalar("SELECT MAX(datasaida) FROM movimentaportaria"));
    const QDate day = last.isValid() ? last : QDate::currentDate();
    return { QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth()) };
}

inline QImage periodWindowShot(reports::PeriodReportWindow* s, const reports::RevenuePeriod& period)
{
    s->show();
    QApplication::processEvents();
    s->findChild<ui::DateEdit*>("DateTimePicker1")->setDate(period.de);
    s->findChild<ui::DateEdit*>("DateTimePicker2")->setDate(period.ate);
    const QImage shot = grabWindow(s);
    s->hide();
    return shot;
}

// "<prefix>-pagina1", "<prefix>-pagina2" ...
inline ShotList pageShots(const QString& prefix, report::LaidOutReport laidOut)
{
    const auto pages = std::make_shared<report::LaidOutReport>(std::move(laidOut));
    ShotList shots;
    for (int page = 0; page < pages->pageCount(); ++page)
        shots.push_back({ QString("%1-pagina%2").arg(prefix).arg(page + 1),
            [pages, page](app::Screens&) { return report::renderPage(*pages, page, 110); } });
    return shots;
}

} // namespace tramonel::shots
