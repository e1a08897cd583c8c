/*
 * Generates maintenance plans, workshop orders and vehicle documents. writeUpkeep runs writePlans
 * first, and the per-vehicle plan lists it fills feed writeOrders; writeDocuments runs last and on
 * its own. writeOrders works from trips_ (maintenanceAfter, back, nextOut, kmParked), so planTrips
 * must have run before it. Each vehicle draws from an Rng seeded from its index, so one vehicle's
 * records do not shift another's.
 */
#include "schema/demo/Generator.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tramonel::schema::demo {

namespace {

// Plans and preventivePrices are matched by this text, so the name must be spelled the same in
// both.
const char* const oilChange = "TROCA DE ÓLEO";

// What a preventive service costs: quantity range and unit price range, in today's reais.
struct Price {
    const char* servico;
    double qtdeLo, qtdeHi;
    double unitLo, unitHi;
};
// Every service named in writePlans has an entry here; writeOrders dereferences the lookup without
// checking for a match.
const Price preventivePrices[] = {
    { oilChange, 28, 42, 38, 55 },
    { "FILTROS", 1, 1, 450, 950 },
    { "REVISÃO GERAL", 1, 1, 1400, 3800 },
    { "LUBRIFICAÇÃO", 1, 1, 150, 380 },
};

struct Repair {
    const char* servico;
    const char* complaint;
    // The price range of the single repair line, in today's reais.
    double lo, hi;
};
const Repair repairs[] = {
    { "FREIOS", "RUÍDO E PERDA DE EFICIÊNCIA NOS FREIOS", 900, 4200 },
    { "EMBREAGEM", "EMBREAGEM PATINANDO", 2500, 7800 },
    { "SUSPENSÃO", "FOLGA NA SUSPENSÃO DIANTEIRA", 1200, 5200 },
    { "ELÉTRICA", "FALHA NA PARTIDA E NAS LUZES DO PAINEL", 300, 2400 },
    { "ARREFECIMENTO", "MOTOR AQUECENDO", 600, 3100 },
    { "PNEUS", "DESGASTE IRREGULAR DOS PNEUS", 1800, 9000 },
};

struct Line {
    const char* servico;
    double qtde;
    double unit;
};

// An order held in memory; ids are given only after all orders are sorted by entry date.
struct Order {
    int vehicle = 0;
    bool corrective = false;
    QDate entry, exit; // exit invalid while open
    double km = 0;
    int workshop = 0;
    QString descricao;
    std::vector<Line> lines;
};

// Builds an n-digit string whose first digit is never 0; for n of 1 or less, one digit is
// returned.
QString number(Rng& r, int n)
{
    QString s = QString::number(r.between(1, 9));
    while (s.size() < n)
        s += QChar('0' + r.between(0, 9));
    return s;
}

} // namespace

void Generator::writeUpkeep()
{
    std::vector<std::vector<ServicePlan>> plansOf;
    writePlans(plansOf);
    writeOrders(plansOf);
    writeDocuments();
}

void Generator::writePlans(std::vector<std::vector<ServicePlan>>& plansOf)
{
    // Model-level plans are written first, then the vehicle-level overrides, with ids counting up
    // across both.
    BulkInsert plano(
        db_, "planomanutencao", { "idplano", "servico", "codmodelo", "codveiculo", "intervalokm", "intervalodias" });
    int id = 0;
    const auto add = [&](const ServicePlan& p, QVariant model, QVariant vehicle) {
        // A zero interval is stored as NULL, so each plan runs by km, by days or by both.
        plano.add({ ++id, p.servico, model, vehicle, p.km > 0 ? QVariant(p.km) : QVariant(),
            p.days > 0 ? QVariant(p.days) : QVariant() });
    };
    Rng r(opt_.seed * 2246822519u + 7u);
    std::vector<std::vector<ServicePlan>> ofModel;
    for (const Model& m : models_) {
        // Rigid trucks change oil sooner than highway tractors.
        const int oil = m.rigid ? 30000 : r.between(7, 8) * 5000;
        // Filters come at twice the oil interval, the general review by days only, and lubrication
        // by km or 120 days.
        std::vector<ServicePlan> list { { oilChange, oil, 0 }, { "FILTROS", oil * 2, 0 },
            { "REVISÃO GERAL", 0, r.chance(0.5) ? 180 : 365 }, { "LUBRIFICAÇÃO", oil, 120 } };
        for (const ServicePlan& p : list)
            add(p, m.id, QVariant());
        ofModel.push_back(std::move(list));
    }
    for (int v = 0; v < int(vehicles_.size()); ++v) {
        // Each vehicle gets its own copy, in the model's plan order; lastDone in writeOrders
        // relies on the same order.
        std::vector<ServicePlan> list = ofModel[std::size_t(vehicles_[std::size_t(v)].model)];
        // A few vehicles on harder roads have an oil plan of their own.
        if (v % 25 == 1) {
            list.front().km = 15000;
            add(list.front(), QVariant(), vehicles_[std::size_t(v)].codveiculo);
        }
        plansOf.push_back(std::move(list));
    }
    plano.finish();
}

void Generator::writeOrders(const std::vector<std::vector<ServicePlan>>& plansOf)
{
    std::vector<Order> orders;
    // Per vehicle and service: odometer and date it was last done.
    std::vector<std::vector<std::pair<double, QDate>>> lastDone(vehicles_.size());
    for (int v = 0; v < int(vehicles_.size()); ++v) {
        Rng r(opt_.seed * 3266489917u + std::uint32_t(v) * 668265263u + 3u);
        for (const ServicePlan& p : plansOf[std::size_t(v)])
            lastDone[std::size_t(v)].push_back({ vehicles_[std::size_t(v)].startKm - r.between(0, p.km),
                first_.addDays(-r.between(0, std::max(p.days, 60))) });
    }
    std::vector<std::pair<double, QDate>> lastStop;
    for (const Vehicle& veh : vehicles_)
        lastStop.push_back({ veh.startKm, first_ });
    std::vector<Rng> streams;
    for (int v = 0; v < int(vehicles_.size()); ++v)
        streams.emplace_back(opt_.seed * 2654435761u + std::uint32_t(v) * 97u + 11u);

    for (const TripPlan& t : trips_) {
        // The workshop takes the vehicle the day after it is back, before it leaves again.
        if (!t.maintenanceAfter || !t.back.isValid() || t.back.addDays(1) > last_)
            continue;
        Rng& r = streams[std::size_t(t.vehicle)];
        const Vehicle& veh = vehicles_[std::size_t(t.vehicle)];
        Order o;
        o.vehicle = t.vehicle;
        o.entry = t.back.addDays(1);
        o.corrective = r.chance(0.2);
        // The gap after a maintenance trip is at least 2 days, so stay is at least 1. For example,
        // a gap of 3 gives stay 2, so the exit is up to 1 day after entry for preventive work and
        // 2 for corrective.
        const int stay = int(o.entry.daysTo(t.nextOut)) - 1;
        o.exit = o.entry.addDays(r.between(0, std::min(stay, o.corrective ? 3 : 1)));
        o.km = t.kmParked;
        const double index = priceIndex(o.entry);
        if (o.corrective) {
            const Repair& rep = repairs[r.between(0, int(std::size(repairs)) - 1)];
            o.lines.push_back({ rep.servico, 1, std::round(r.real(rep.lo, rep.hi) * index * 100) / 100 });
            if (r.chance(0.3))
                o.lines.push_back({ "MÃO DE OBRA", double(r.between(2, 12)), std::round(r.real(90, 160) * index) });
            o.descricao = rep.complaint;
        } else {
            auto& last = lastDone[std::size_t(t.vehicle)];
            const auto& plans = plansOf[std::size_t(t.vehicle)];
            QStringList done;
            // A service is done when it would fall due before the next stop, taken to be as far
            // off as the last one was.
            auto& [stopKm, stopDate] = lastStop[std::size_t(t.vehicle)];
            // The distance and days since the previous stop serve as the forecast to the next one.
            // For example, 20000 km since that stop plus 18000 since the last oil change meets a
            // 35000 km plan, so the oil is changed now.
            const double aheadKm = o.km - stopKm;
            const qint64 aheadDays = stopDate.daysTo(o.exit);
            // The stop is recorded even when nothing turns out to be due.
            stopKm = o.km;
            stopDate = o.exit;
            for (std::size_t i = 0; i < plans.size(); ++i) {
                const ServicePlan& p = plans[i];
                const bool byKm = p.km > 0 && o.km - last[i].first + aheadKm >= p.km;
                const bool byDays = p.days > 0 && last[i].second.daysTo(o.exit) + aheadDays >= p.days;
                // Now and then a service due is put off to the next stop.
                if (!(byKm || byDays) || r.chance(0.05))
                    continue;
                const Price& price = *std::find_if(std::begin(preventivePrices), std::end(preventivePrices),
                    [&](const Price& x) { return QLatin1String(x.servico) == QLatin1String(p.servico); });
                o.lines.push_back({ p.servico, std::round(r.real(price.qtdeLo, price.qtdeHi)),
                    std::round(r.real(price.unitLo, price.unitHi) * index * 100) / 100 });
                // Resets this service's counters to the current odometer and exit date.
                last[i] = { o.km, o.exit };
                done << p.servico;
            }
            // A preventive stop with nothing due produces no order.
            if (o.lines.empty())
                continue;
            o.descricao = "PREVENTIVA: " + done.join(", ");
        }
        // Orders of the last weeks are often still open; so is one whose vehicle is still in.
        if (o.exit > last_ || (o.entry > last_.addDays(-21) && r.chance(0.4)))
            o.exit = QDate();
        const int city = branches_[std::size_t(veh.branch)].city;
        // A quarter of the orders have no supplier, and their codfornec is stored as NULL.
        if (r.chance(0.75))
            o.workshop = pickSupplier(SupplierKind::Workshop, city, city, o.entry);
        orders.push_back(std::move(o));
    }
    // Typed in as the vehicles came in.
    std::stable_sort(orders.begin(), orders.end(),
        [](const Order& a, const Order& b) { return std::tie(a.entry, a.vehicle) < std::tie(b.entry, b.vehicle); });

    BulkInsert manutencao(db_, "manutencao",
        { "idmanutencao", "codveiculo", "codfilial", "tipo", "dataentrada", "datasaida", "hodometro", "codfornec",
            "situacao", "descricao" });
    qint64 id = 0;
    for (const Order& o : orders) {
        const Vehicle& veh = vehicles_[std::size_t(o.vehicle)];
        const bool open = !o.exit.isValid();
        // Open orders store no exit date and no odometer.
        manutencao.add({ ++id, veh.codveiculo, branches_[std::size_t(veh.branch)].codigo,
            o.corrective ? "CORRETIVA" : "PREVENTIVA", dates_->day(o.entry), open ? QVariant() : dates_->day(o.exit),
            open ? QVariant() : QVariant(o.km), o.workshop ? QVariant(o.workshop) : QVariant(),
            open ? "ABERTA" : "FECHADA", o.descricao });
    }
    // Lines only once every order is stored: their foreign key is checked row by row.
    manutencao.finish();
    BulkInsert item(
        db_, "manutencaoitem", { "idmanutencaoitem", "idmanutencao", "servico", "coditem", "qtde", "valorunitario" });
    qint64 line = 0;
    id = 0;
    // Ids are recounted in the same order as above, so each line points at its own order.
    for (const Order& o : orders) {
        ++id;
        for (const Line& l : o.lines)
            item.add({ ++line, id, l.servico, QVariant(), l.qtde, l.unit });
    }
    item.finish();
}

void Generator::writeDocuments()
{
    std::map<QString, QVariant> types;
    // Document types are looked up by upper-cased name; a kind missing from the table is skipped.
    QSqlQuery q = db_.query("SELECT codtipodocumento, tipodocumento FROM tipodocumento");
    while (q.next())
        types[q.value(1).toString().toUpper()] = q.value(0);
    struct Kind {
        const char* name;
        int years;
        double lo, hi; // amount in today's reais; 0 when none is paid
        int digits;
    };
    static const Kind kinds[] = {
        { "CRLV", 1, 160, 320, 12 },
        { "IPVA", 1, 2400, 9800, 10 },
        { "SEGURO", 1, 7500, 24000, 14 },
        { "RNTRC-ANTT", 2, 0, 0, 9 },
        { "CRONOTACÓGRAFO", 2, 180, 390, 8 },
    };
    struct Doc {
        QDate issue, expiry;
        int vehicle;
        QVariant type;
        QString numero;
        double valor;
    };
    std::vector<Doc> docs;
    for (int v = 0; v < int(vehicles_.size()); ++v) {
        Rng r(opt_.seed * 1597334677u + std::uint32_t(v) * 2891336453u + 5u);
        // Licensing and its tax follow the plate's final digit; the other papers their own dates.
        const int plateMonth = 3 + vehicles_[std::size_t(v)].placa.right(1).toInt();
        for (const Kind& k : kinds) {
            const auto type = types.find(QString(k.name));
            if (type == types.end())
                continue;
            // Yearly papers follow the plate month, except insurance.
            const bool byPlate = k.years == 1 && QLatin1String(k.name) != QLatin1String("SEGURO");
            const int month = byPlate ? plateMonth : r.between(1, 12);
            // Days are capped at 28 so the date exists in every month.
            const int day = r.between(1, 28);
            const auto anniversary = [&](int year) { return QDate(year, month, day); };
            std::vector<Doc> mine;
            // Start early enough that the vehicle is in order on the first day of the period.
            for (int y = first_.year() - k.years; anniversary(y) <= last_; y += k.years) {
                Doc d;
                d.vehicle = v;
                d.type = type->second;
                // A paper is issued up to 20 days before its anniversary, but not before the
                // previous term ends. It expires the day before the next anniversary, so the terms
                // chain without gaps.
                d.issue = std::max(anniversary(y).addDays(-r.between(0, 20)), anniversary(y - k.years).addDays(1));
                d.expiry = anniversary(y + k.years).addDays(-1);
                d.numero = number(r, k.digits);
                // Kinds with no amount get 0, which is stored as NULL.
                d.valor = k.hi > 0 ? std::round(r.real(k.lo, k.hi) * priceIndex(d.issue) * 100) / 100 : 0;
                mine.push_back(d);
            }
            // Some renewals due in the last weeks are late: the paper on file has expired.
            if (mine.size() > 1 && mine.back().issue > last_.addDays(-60) && r.chance(0.3))
                mine.pop_back();
            docs.insert(docs.end(), mine.begin(), mine.end());
        }
    }
    // Ids follow issue date and then vehicle.
    std::stable_sort(docs.begin(), docs.end(),
        [](const Doc& a, const Doc& b) { return std::tie(a.issue, a.vehicle) < std::tie(b.issue, b.vehicle); });
    BulkInsert documento(db_, "documentoveiculo",
        { "iddocumento", "codveiculo", "codtipodocumento", "numero", "dataemissao", "datavencimento", "valor" });
    qint64 id = 0;
    for (const Doc& d : docs)
        documento.add({ ++id, vehicles_[std::size_t(d.vehicle)].codveiculo, d.type, d.numero, db_.bindable(d.issue),
            db_.bindable(d.expiry), d.valor > 0 ? QVariant(d.valor) : QVariant() });
    documento.finish();
}

} // namespace tramonel::schema::demo
