/*
 * Produces screenshots of the trip screens and of the trip statement report, and registers them
 * under screen names in the shot registry. Each shot uses a query to pick a sample trip, opens the
 * screen on that trip and returns the grabbed window image. When no trip matches, the screen is
 * grabbed as it stands; for the statement pages, no shots are listed at all. The statement is laid
 * out once, and the page lambdas share that layout, so each lambda renders one page of the same
 * result.
 */
#include "app/Screens.h"
#include "data/SqlValues.h"
#include "report/Layout.h"
#include "report/Paint.h"
#include "report/PreviewWindow.h"
#include "shots/ShotRegistry.h"
#include "trips/CadastrodeViagem.h"
#include "trips/TripStatementReport.h"
#include "trips/ViagemPesquisa.h"
#include "ui/DateEdit.h"
#include "ui/Modality.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace tramonel::shots {

using trips::Tf_CadastrodeViagem;
using trips::Tf_ViagemPesquisa;

namespace {

QImage tripScreenShot(app::Screens& screens)
{
    // A closed trip shows both movements and the settlement; two rows make a list.
    const QVariant id = screens.db().scalar(
        "SELECT v.idviagem FROM viagem v"
        " WHERE (SELECT COUNT(*) FROM abastecimento a WHERE a.idviagem = v.idviagem) >= 2"
        " AND (SELECT COUNT(*) FROM despesa d WHERE d.idviagem = v.idviagem) >= 2"
        " AND EXISTS (SELECT 1 FROM movimentaportaria m WHERE m.idviagem = v.idviagem)"
        " AND EXISTS (SELECT 1 FROM adiantamento ad WHERE ad.idviagem = v.idviagem AND ad.valoradiantamento > 0)"
        " ORDER BY CASE WHEN v.situacao = 'FECHADO' THEN 0 ELSE 1 END, v.idviagem DESC LIMIT 1");
    Tf_CadastrodeViagem* screen = screens.f_CadastrodeViagem();
    // With no qualifying trip, no trip is opened and the registration screen is grabbed as it is.
    if (id.isValid() && !id.isNull())
        screen->openEdit(id.toLongLong());
    return grabWindow(screen);
}

QImage tripSearchShot(app::Screens& screens)
{
    Tf_ViagemPesquisa* s = screens.f_ViagemPesquisa();
    // The window is taken out of any maximized or minimized state so that the resize gives the
    // image a fixed size.
    s->setWindowState(Qt::WindowNoState);
    s->resize(2400, 800);
    // Shown first: showing activates it, which sets the period to today.
    s->show();
    QApplication::processEvents();
    // The period becomes the whole month of the latest gate exit, so the listing has rows. For
    // example, a last exit in February of a leap year gives the 1st to the 29th.
    const QDate last = data::toDate(screens.db().scalar("SELECT MAX(datasaida) FROM movimentaportaria"));
    if (last.isValid()) {
        s->findChild<ui::DateEdit*>("Data1")->setDate(QDate(last.year(), last.month(), 1));
        s->findChild<ui::DateEdit*>("data2")->setDate(QDate(last.year(), last.month(), last.daysInMonth()));
        // A local loop waits for listingFinished, capped at 60000 ms so that a listing that never
        // signals cannot stall the shot.
        QEventLoop wait;
        QObject::connect(s, &Tf_ViagemPesquisa::listingFinished, &wait, &QEventLoop::quit);
        QTimer::singleShot(60000, &wait, &QEventLoop::quit);
        s->consulta();
        // The loop runs only while the listing is still going. If consulta has already finished,
        // its signal has passed, and exec would wait the full timeout.
        if (s->isListing())
            wait.exec();
    }
    return grabWindow(s);
}

// The trip with the longest statement.
QVariant richestTrip(app::Screens& screens)
{
    // The joins require a gate movement and an advance. Trips are ordered by their count of
    // fuelings plus expenses, with ties going to the higher id.
    return screens.db().scalar(
        "SELECT v.idviagem FROM viagem v"
        " JOIN movimentaportaria m ON m.idviagem = v.idviagem"
        " JOIN adiantamento ad ON ad.idviagem = v.idviagem"
        " ORDER BY (SELECT COUNT(*) FROM abastecimento a WHERE a.idviagem = v.idviagem)"
        " + (SELECT COUNT(*) FROM despesa d WHERE d.idviagem = v.idviagem) DESC, v.idviagem DESC");
}

// "Imprimir" on the search's current trip: the preview, its page fitted to the window.
QImage statementPreviewShot(app::Screens& screens)
{
    Tf_ViagemPesquisa* s = screens.f_ViagemPesquisa();
    const QVariant id = richestTrip(screens);
    // With no trip that has both a movement and an advance, the search window is grabbed instead
    // of a preview.
    if (id.isNull())
        return grabWindow(s);
    s->consuotaPorcodviagem(id.toString());
    // The former modality setting is saved before the print click and restored after it, so later
    // shots see it unchanged.
    const bool wasNonBlocking = ui::Modality::nonBlocking();
    ui::Modality::setNonBlocking(true);
    s->cxButton2Click();
    ui::Modality::setNonBlocking(wasNonBlocking);
    report::PreviewWindow* p = s->preview();
    // If the click opened no preview, the search window is grabbed instead.
    if (!p)
        return grabWindow(s);
    // The preview is resized before fitPage, so the page is fitted to the final window size.
    p->resize(1000, 760);
    p->fitPage();
    const QImage shot = grabWindow(p);
    p->close();
    return shot;
}

ShotList tripStatementShots(app::Screens& screens)
{
    const QVariant id = richestTrip(screens);
    if (id.isNull())
        return {};
    // The layout is held in a shared_ptr because the page lambdas run after this function returns.
    // Each lambda copies the pointer and keeps the layout alive.
    auto pages = std::make_shared<report::LaidOutReport>(report::layOut(trips::tripStatementReport(),
        trips::tripStatementData(trips::loadTripStatement(screens.db(), id.toLongLong()))));
    ShotList shots;
    // Names count from 1, so a three-page layout gives extrato-viagem-pagina1 to
    // extrato-viagem-pagina3.
    for (int page = 0; page < pages->pageCount(); ++page)
        shots.push_back({ QString("extrato-viagem-pagina%1").arg(page + 1),
            [pages, page](app::Screens&) { return report::renderPage(*pages, page, 110); } });
    return shots;
}

// Registers the single shot of the trip registration screen.
const ScreenShots tripScreen("f_CadastrodeViagem", [](app::Screens&) {
    return ShotList { { "f_CadastrodeViagem", tripScreenShot } };
});
// Registers two shots under the search screen: the window itself and the statement preview opened
// from it.
const ScreenShots tripSearch("f_ViagemPesquisa", [](app::Screens&) {
    return ShotList { { "f_ViagemPesquisa", tripSearchShot },
        { "f_ViagemPesquisa-extrato-visualizacao", statementPreviewShot } };
});
// The statement pages are registered as extra shots. Their count is known only once
// tripStatementShots runs and lays out the report.
const ExtraShots statementPages(tripStatementShots);

} // namespace

} // namespace tramonel::shots
