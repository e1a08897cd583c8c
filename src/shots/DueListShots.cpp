#include "app/Principal.h"
#include "app/Screens.h"
#include "data/Rows.h"
#include "fleet/Odometer.h"
#include "report/Paint.h"
#include "shots/ShotRegistry.h"
#include "upkeep/DocumentStore.h"
#include "upkeep/DueListReport.h"
#include "upkeep/DueListWindow.h"
#include "upkeep/DueNotice.h"
#include "upkeep/MaintenanceStore.h"
#include "upkeep/PlanStore.h"

#include <QApplication>
#include <QTableView>

#include <utility>

namespace tramonel::shots {

namespace {

// Plans for every model, each vehicle's last services at staggered dates and readings, and
// a few documents, so the list shows every state.
void upkeepRows(const data::Database& db)
{
    static bool added = false;
    if (std::exchange(added, true))
        return;
    const QDate today = QDate::currentDate();
    const upkeep::PlanStore plans(db);
    const data::Rows models = data::Rows::fetch(db, "SELECT codmodelo FROM modelo ORDER BY codmodelo");
    for (int m = 0; m < models.count(); ++m) {
        plans.insert({ "TROCA DE ÓLEO", models.id(m, 0), std::nullopt, 20000, std::nullopt });
        plans.insert({ "REVISÃO GERAL", models.id(m, 0), std::nullopt, std::nullopt, 180 });
    }
    const QHash<qint64, fleet::VehicleOdometer> odometers = fleet::Odometer(db).ofAll(today);
    const data::Rows vehicles
        = data::Rows::fetch(db, "SELECT codveiculo, codfilial FROM veiculo ORDER BY codveiculo LIMIT 12");
    const upkeep::MaintenanceStore orders(db);
    const upkeep::DocumentStore documents(db);
    for (int v = 0; v < vehicles.count(); ++v) {
        const qint64 codveiculo = vehicles.id(v, 0).value_or(0);
        const double km = odometers.value(codveiculo).current ? odometers.value(codveiculo).current->km : 0;
        upkeep::MaintenanceOrder o;
        o.codveiculo = codveiculo;
        o.codfilial = vehicles.id(v, 1);
        o.tipo = upkeep::preventive;
        o.situacao = upkeep::orderClosed;
        o.dataentrada = o.datasaida = today.addDays(-150 - 7 * v);
        o.hodometro = km > 0 ? std::optional<double>(std::max(1.0, km - 21000 + 1500 * v)) : std::nullopt;
        o.descricao = "REVISÃO E TROCA DE ÓLEO";
        o.itens = { { "REVISÃO GERAL", std::nullopt, 1, 850 }, { "TROCA DE ÓLEO", std::nullopt, 1, 420 } };
        orders.insert(o);
        upkeep::VehicleDocument d;
        d.codveiculo = codveiculo;
        d.codtipodocumento = 1 + v % 4;
        d.numero = QString("%1").arg(202600 + v);
        d.dataemissao = today.addYears(-1);
        d.datavencimento = today.addDays(-20 + 9 * v);
        documents.insert(d);
    }
}

QImage notice(app::Screens& s)
{
    upkeepRows(s.db());
    const upkeep::DueFilter filter = upkeep::dueNoticeFilter(QDate::currentDate());
    upkeep::DueNotice* n = upkeep::showDueNotice(upkeep::DueList(s.db()).items(filter), s.f_Principal());
    if (!n)
        return {};
    const QImage shot = grabWindow(n);
    n->close();
    return shot;
}

QImage dueList(app::Screens& s)
{
    upkeepRows(s.db());
    upkeep::DueListWindow* w = s.f_Vencimentos();
    w->resize(1340, 640);
    w->show();
    while (w->isReading())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const QImage shot = grabWindow(w);
    w->hide();
    return shot;
}

QImage dueListPrinted(app::Screens& s)
{
    upkeepRows(s.db());
    upkeep::DueFilter filter;
    const auto items = upkeep::DueList(s.db()).items(filter);
    return report::renderPage(upkeep::buildDueListReport(items, filter, "Todos · filial: Todas · até 30 dias"), 0, 110);
}

const ScreenShots list("f_Vencimentos", [](app::Screens&) { return ShotList { { "f_Vencimentos", dueList } }; });
const ExtraShots extras([](app::Screens&) {
    return ShotList { { "aviso-vencimentos", notice }, { "f_Vencimentos-impressao", dueListPrinted } };
});

} // namespace

} // namespace tramonel::shots
