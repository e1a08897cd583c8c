/*
 * Takes three pictures of the maintenance screen, on orders and plans this file adds when the
 * orders table is empty. The first call of page seeds four orders, the first two of them closed,
 * and three plans. Later calls find rows and add nothing. Index 0 searches the list, index 1 opens
 * order 3 on its second tab, and index 2 shows the plans tab.
 */
#include "app/Screens.h"
#include "shots/ShotRegistry.h"
#include "upkeep/MaintenanceStore.h"
#include "upkeep/Manutencao.h"
#include "upkeep/PlanStore.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace tramonel::shots {

namespace {

// Empty when the scalar is null, as MIN gives over no rows; otherwise the value as a 64-bit id.
std::optional<qint64> first(const data::Database& db, const char* sql)
{
    const QVariant v = db.scalar(sql);
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

// The demo data has no workshop orders nor plans: a few, as the screen saves them, on its
// first vehicles, workshop, part and account.
void addOrdersAndPlans(const data::Database& db)
{
    // Seeds once per database: any existing order means the seed is already there.
    if (db.scalar("SELECT COUNT(*) FROM manutencao").toInt() > 0)
        return;
    const auto vehicle = first(db, "SELECT MIN(codveiculo) FROM veiculo");
    if (!vehicle)
        return;
    const upkeep::MaintenanceStore store(db);
    const QStringList services { "TROCA DE ÓLEO E FILTROS", "FREIOS DIANTEIROS", "ALINHAMENTO E BALANCEAMENTO",
        "REVISÃO DOS 100.000 KM" };
    for (int i = 0; i < services.size(); ++i) {
        upkeep::MaintenanceOrder o;
        // Vehicle codes run first, first+1, first+2, first+3, so there is one order per vehicle.
        o.codveiculo = *vehicle + i;
        o.codfilial = first(db, "SELECT MIN(codigo) FROM filial");
        // Orders 0 and 2 are preventive; orders 1 and 3 are corrective.
        o.tipo = i % 2 ? upkeep::corrective : upkeep::preventive;
        // Entry days are the 2nd, 5th, 8th and 11th of the month.
        o.dataentrada = QDate(2026, 3, 2 + 3 * i);
        o.codfornec = i == 2 ? std::nullopt : first(db, "SELECT MIN(idfornec) FROM fornecedor");
        o.descricao = services[i];
        o.idconta = first(db, "SELECT MIN(idconta) FROM conta");
        o.idoperacao = first(db, "SELECT MIN(id) FROM tipooperacaobanco WHERE op = '-'");
        o.itens = { { "MÃO DE OBRA", std::nullopt, 2, 95 },
            { services[i], first(db, "SELECT MIN(iditem) FROM item"), 1, 180.5 + 100 * i } };
        const qint64 id = store.insert(o);
        // Only orders 0 and 1 are closed, a day after entry, passing 100000 and then 101500.
        if (i < 2)
            store.close(id, o.dataentrada.addDays(1), 100000 + 1500 * i);
    }
    const upkeep::PlanStore plans(db);
    plans.insert({ "TROCA DE ÓLEO E FILTROS", first(db, "SELECT MIN(codmodelo) FROM modelo"), {}, 20000, 180 });
    plans.insert({ "REVISÃO GERAL", {}, vehicle, 100000, {} });
    plans.insert({ "LUBRIFICAÇÃO DO CHASSI", first(db, "SELECT MIN(codmodelo) FROM modelo"), {}, {}, 30 });
}

QImage page(app::Screens& s, int index)
{
    addOrdersAndPlans(s.db());
    upkeep::Tf_Manutencao* f = s.f_Manutencao();
    f->resize(1340, 700);
    if (index == 1) {
        f->openEdit(3);
        f->findChild<QTabWidget*>("pcManutencao")->setCurrentIndex(1);
    } else {
        f->show();
        QApplication::processEvents();
        f->findChild<QTabWidget*>("pcManutencao")->setCurrentIndex(index);
        if (index == 0)
            f->consulta();
    }
    QApplication::processEvents();
    const QImage shot = grabWindow(f);
    f->hide();
    return shot;
}

const ScreenShots upkeep("f_Manutencao", [](app::Screens&) {
    return ShotList { { "f_Manutencao", [](app::Screens& s) { return page(s, 0); } },
        { "f_Manutencao-ordem", [](app::Screens& s) { return page(s, 1); } },
        { "f_Manutencao-planos", [](app::Screens& s) { return page(s, 2); } } };
});

} // namespace

} // namespace tramonel::shots
