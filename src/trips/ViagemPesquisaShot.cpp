/*
 * Builds pictures of the trip search screen and of the trip statement pages. tripSearchShot shows
 * the screen, sets its period to the month of the latest departure in movimentaportaria, starts
 * the listing and waits for it to end before grabbing the window. tripStatementShots picks one
 * stored trip, lays out its statement once and returns one named shot per page; every shot's
 * render closure shares that one layout.
 */
#include "trips/ViagemPesquisaShot.h"

#include "app/Screens.h"
#include "data/SqlValues.h"
#include "report/Layout.h"
#include "report/Paint.h"
#include "trips/TripStatementReport.h"
#include "trips/ViagemPesquisa.h"
#include "ui/DateEdit.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace tramonel::trips {

QImage tripSearchShot(app::Screens& screens)
{
    Tf_ViagemPesquisa* s = screens.f_ViagemPesquisa();
    s->setWindowState(Qt::WindowNoState);
    s->resize(2200, 800);
    // Shown first: showing activates it, which sets the period to today.
    s->show();
    // Lets the show and its activation run first, so the activation's "today" period does not
    // overwrite the dates set below.
    QApplication::processEvents();
    // An empty table gives a null maximum and an invalid date: the screen is then grabbed
    // unlisted.
    const QDate last = data::toDate(screens.db().scalar("SELECT MAX(datasaida) FROM movimentaportaria"));
    if (last.isValid()) {
        // A last departure on 14 February of a non-leap year gives 1 to 28 February.
        s->Data1->setDate(QDate(last.year(), last.month(), 1));
        s->data2->setDate(QDate(last.year(), last.month(), last.daysInMonth()));
        QEventLoop wait;
        QObject::connect(s, &Tf_ViagemPesquisa::consultaConcluida, &wait, &QEventLoop::quit);
        // Caps the wait at 60 seconds, so a listing that never reports back cannot hang the shot.
        QTimer::singleShot(60000, &wait, &QEventLoop::quit);
        s->consulta();
        // A listing that ended inside consulta() already sent its quit, and exec() would then wait
        // out the whole minute.
        if (s->isListing())
            wait.exec();
    }
    return app::grabWindow(s);
}

app::ShotList tripStatementShots(app::Screens& screens)
{
    // Only trips with both a movement and an advance qualify, most fuelings plus expenses first
    // and the highest id breaking ties.
    const QVariant id = screens.db().scalar(
        "SELECT v.idviagem FROM viagem v"
        " JOIN movimentaportaria m ON m.idviagem = v.idviagem"
        " JOIN adiantamento ad ON ad.idviagem = v.idviagem"
        " ORDER BY (SELECT COUNT(*) FROM abastecimento a WHERE a.idviagem = v.idviagem)"
        " + (SELECT COUNT(*) FROM despesa d WHERE d.idviagem = v.idviagem) DESC, v.idviagem DESC");
    if (id.isNull())
        return {};
    // Shared so each page closure keeps the layout alive after this returns, and it is laid out
    // once.
    auto pages = std::make_shared<report::LaidOutReport>(
        report::layOut(tripStatementReport(), tripStatementData(loadTripStatement(screens.db(), id.toLongLong()))));
    app::ShotList shots;
    for (int page = 0; page < pages->pageCount(); ++page)
        shots.push_back({ QString("extrato-viagem-pagina%1").arg(page + 1),
            [pages, page](app::Screens&) { return report::renderPage(*pages, page, 110); } });
    return shots;
}

} // namespace tramonel::trips
