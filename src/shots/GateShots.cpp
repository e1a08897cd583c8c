/*
 * Takes two pictures of the gate screen, chosen by index. Tab 0 is shown as it opens. Tab 1 has
 * its period set to the month of the latest departure and then searched. The window is shown
 * before the tab is switched and hidden after the grab.
 */
#include "app/Screens.h"
#include "data/SqlValues.h"
#include "shots/ShotRegistry.h"
#include "trips/MovimentoPortaria.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/DateEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace tramonel::shots {

namespace {

// The vehicles out now, and the movements of the data's last month.
QImage page(app::Screens& s, int index)
{
    trips::Tf_MovimentoPortaria* f = s.f_MovimentoPortaria();
    f->resize(1340, 700);
    f->show();
    QApplication::processEvents();
    f->findChild<QTabWidget*>("pcPortaria")->setCurrentIndex(index);
    if (index == 1) {
        const QDate last = data::toDate(s.db().scalar("SELECT MAX(datasaida) FROM movimentaportaria"));
        auto* period = f->findChild<QWidget*>("tsMovimentos")->findChild<ui::BranchPeriodFilter*>();
        // The period runs from the first of that month to the last departure itself. For example,
        // a last departure on the 17th gives the 1st to the 17th of its month.
        period->fromEdit()->setDate(QDate(last.year(), last.month(), 1));
        period->toEdit()->setDate(last);
        f->findChild<QPushButton*>("btnPesquisar")->click();
    }
    QApplication::processEvents();
    const QImage shot = grabWindow(f);
    f->hide();
    return shot;
}

const ScreenShots gate("f_MovimentoPortaria", [](app::Screens&) {
    return ShotList { { "f_MovimentoPortaria", [](app::Screens& s) { return page(s, 0); } },
        { "f_MovimentoPortaria-movimentos", [](app::Screens& s) { return page(s, 1); } } };
});

} // namespace

} // namespace tramonel::shots
