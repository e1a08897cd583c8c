/*
 * Takes two pictures of the fines screen from one function, chosen by index. Index 0 shows the
 * list searched on its first tab. Index 1 opens the form on the lowest-numbered paid fine that has
 * a trip. Both are registered under the screen's name.
 */
#include "app/Screens.h"
#include "shots/ShotRegistry.h"
#include "upkeep/Multa.h"

#include <QApplication>
#include <QTabWidget>

namespace tramonel::shots {

namespace {

// The fines of the demo data: the list, and a paid fine found from its trip.
QImage page(app::Screens& s, int index)
{
    upkeep::Tf_Multa* f = s.f_Multa();
    f->resize(1060, 680);
    const QVariant paid
        = s.db().scalar("SELECT MIN(idmulta) FROM multa WHERE situacao = 'PAGO' AND idviagem IS NOT NULL");
    // With no such fine, the second picture falls back to the searched list as well.
    if (index == 1 && !paid.isNull()) {
        f->openEdit(paid.toLongLong());
    } else {
        f->show();
        QApplication::processEvents();
        f->findChild<QTabWidget*>("pcMulta")->setCurrentIndex(0);
        f->consulta();
    }
    QApplication::processEvents();
    const QImage shot = grabWindow(f);
    f->hide();
    return shot;
}

const ScreenShots fines("f_Multa", [](app::Screens&) {
    return ShotList { { "f_Multa", [](app::Screens& s) { return page(s, 0); } },
        { "f_Multa-infracao", [](app::Screens& s) { return page(s, 1); } } };
});

} // namespace

} // namespace tramonel::shots
