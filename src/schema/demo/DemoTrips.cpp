/*
 * Generates demo trip records and the money that moves around them. planTrips lays out, per
 * vehicle, back-to-back trips over the period from first_ to last_ and stores them in trips_.
 * writeTrips then walks the period day by day, writing each day's base fuelings and departures
 * through bulk inserters, so rows across vehicles come out in date order. Bank entries that fall
 * later, such as deposits, freight receipts and maintenance payments, are queued with schedule and
 * booked by flushManual when their day is reached; payroll books salaries and accumulated
 * commissions on the 5th. planTrips must run before writeTrips, and fueling relies on each
 * vehicle's fuelings being written in odometer order, which the day walk keeps.
 */
#include "schema/demo/Generator.h"

#include <QTime>

#include <cmath>

namespace tramonel::schema::demo {

namespace {

// Converts integer cents to reais for money columns, e.g. 12345 gives 123.45.
QVariant reais(Cents c)
{
    return double(c) / 100.0;
}

// Packs a month into one sortable key, year * 100 + month, so month 3 of year Y gives Y03;
// commissions are grouped by driver under this key.
int yearMonth(QDate d)
{
    return d.year() * 100 + d.month();
}

// Cities a trip from `origin` may go to: far enough to be a trip, near enough for a week.
std::vector<int> destinations(int origin)
{
    std::vector<int> list;
    for (int c = 0; c < int(cities().size()); ++c) {
        // Every candidate city's distance is measured from the origin city; the origin itself is
        // excluded below even when its distance would qualify.
        const int km = roadKm(cities()[std::size_t(origin)], cities()[std::size_t(c)]);
        if (c != origin && km >= 150 && km <= 1800)
            list.push_back(c);
    }
    return list;
}

} // namespace

// Calendar months are counted and the day of the month is ignored, so any date in last_'s month
// gives 1.0. A date 12 months earlier gives 0.995^12 ≈ 0.942.
double Generator::priceIndex(QDate d) const
{
    // Prices rose about half a percent a month towards the end of the period.
    const int monthsBefore = (last_.year() - d.year()) * 12 + last_.month() - d.month();
    return std::pow(0.995, monthsBefore);
}

Cents Generator::money(double r) const
{
    // Rounds reais to the nearest cent, e.g. 1234.567 becomes 123457 cents.
    return Cents(std::llround(r * 100.0));
}

void Generator::planTrips()
{
    // Only branch cities get a destination list; the entries for other cities stay empty, and
    // vehicles only look up their branch's city.
    std::vector<std::vector<int>> destinationsOf(cities().size());
    for (const Branch& b : branches_)
        destinationsOf[std::size_t(b.city)] = destinations(b.city);
    for (int v = 0; v < int(vehicles_.size()); ++v) {
        // A stream of its own per vehicle, so one vehicle's plan does not shift another's.
        Rng r(opt_.seed * 2654435761u + std::uint32_t(v) * 40503u + 1u);
        const Vehicle& veh = vehicles_[std::size_t(v)];
        const auto& dests = destinationsOf[std::size_t(branches_[std::size_t(veh.branch)].city)];
        const City& origin = cities()[std::size_t(branches_[std::size_t(veh.branch)].city)];
        // Starts are staggered 0 to 4 days into the period so that not every vehicle leaves on day
        // one.
        QDate day = first_.addDays(r.between(0, 4));
        double km = veh.startKm;
        int sinceMaintenance = 0;
        // Drawn once per vehicle: after every 8 to 14 trips the vehicle goes to the workshop.
        const int maintenanceEvery = r.between(8, 14);
        while (day <= last_) {
            TripPlan t;
            t.vehicle = v;
            t.out = day;
            t.dest = r.pick(dests);
            // Road distance both ways plus up to 80 km of detours.
            const int roundTrip = 2 * roadKm(origin, cities()[std::size_t(t.dest)]) + r.between(0, 80);
            // Loading and unloading take a day each way on top of the road.
            t.days = 2 + int(std::ceil(roundTrip / r.real(500, 650)));
            const QDate back = day.addDays(t.days - 1);
            // A trip still out at the end of the period gets an invalid return date, and writeTrip
            // treats it as not returned. The loop itself stops only once a departure passes last_,
            // so every trip leaves within the period.
            t.back = back <= last_ ? back : QDate();
            t.kmOut = km;
            t.kmBack = km + roundTrip;
            // The odometer keeps running between trips with 5 to 40 km of local driving, so the
            // next trip starts above this one's return.
            km = t.kmBack + r.between(5, 40);
            int gap = r.between(0, 3);
            if (++sinceMaintenance >= maintenanceEvery) {
                t.maintenanceAfter = true;
                // A maintenance stop lengthens the gap to at least 2 days, which writeOrders needs
                // for the vehicle to be in and out before nextOut.
                gap += r.between(2, 5);
                sinceMaintenance = 0;
            }
            // About 12% of trips get an extra fueling at base on the return day or the next, which
            // is never later than the next departure.
            if (r.chance(0.12)) {
                // This may fall after last_; writeTrips drops such fuelings.
                t.looseFueling = back.addDays(std::min(gap, 1));
                t.looseKm = km;
                km += r.between(3, 20);
            }
            day = back.addDays(1 + gap);
            // nextOut and kmParked tell writeOrders how long the vehicle can stay in the workshop
            // and what its odometer reads there.
            t.nextOut = day;
            t.kmParked = km;
            trips_.push_back(t);
        }
    }
}

void Generator::writeTrips()
{
    // The six inserters live across the whole day walk and are finished together at the end.
    viagem_ = std::make_unique<BulkInsert>(db_, "viagem",
        QStringList { "idviagem", "codfilial", "placa", "codfunc", "rota", "situacao", "obs", "vlfrete", "comissao" });
    movimento_ = std::make_unique<BulkInsert>(db_, "movimentaportaria",
        QStringList { "idmovimentacao", "idpotariasaida", "kmsaida", "datasaida", "idportariaentrada", "kmentrada",
            "dataentrada", "idviagem" });
    adiantamento_ = std::make_unique<BulkInsert>(db_, "adiantamento",
        QStringList {
            "idadiantamento", "idviagem", "valoradiantamento", "obs", "dataadiantamento", "dataacerto", "valorgasto" });
    despesa_ = std::make_unique<BulkInsert>(db_, "despesa",
        QStringList { "iddespesa", "idviagem", "data", "coditem", "qtde", "valor", "codfornec", "pagoadiantamento" });
    abastecimento_ = std::make_unique<BulkInsert>(db_, "abastecimento",
        QStringList { "idabs", "idviagem", "codfilial", "codveiculo", "data", "hodometro", "combustivel", "qtde",
            "codfornec", "codfunc", "numdoc", "pagoadiantamento", "valortotal", "idconta", "idoperacao" });
    transacoes_ = std::make_unique<BulkInsert>(db_, "transacoes",
        QStringList { "idtransacoes", "filial", "banco", "conta", "iddestinatario", "tipodestinatario", "valor", "data",
            "descricao", "tipooperacao", "idabs", "idviagem" });

    // Counts the period's days inclusively, e.g. the same first and last day gives 1.
    const int totalDays = int(first_.daysTo(last_)) + 1;
    // trips_ is grouped by vehicle, so trips are bucketed by day to write them in calendar order
    // across the fleet.
    std::vector<std::vector<int>> departures(static_cast<std::size_t>(totalDays));
    std::vector<std::vector<int>> loose(static_cast<std::size_t>(totalDays));
    for (int i = 0; i < int(trips_.size()); ++i) {
        const TripPlan& t = trips_[std::size_t(i)];
        // Every planned departure lies between first_ and last_, so the index is in range.
        departures[std::size_t(first_.daysTo(t.out))].push_back(i);
        if (t.looseFueling.isValid() && t.looseFueling <= last_)
            loose[std::size_t(first_.daysTo(t.looseFueling))].push_back(i);
    }
    for (int d = 0; d < totalDays; ++d) {
        const QDate day = first_.addDays(d);
        // Pay day for the month before, when that month is in the period.
        if (day.day() == 5 && day.addMonths(-1) > first_)
            payroll(day);
        // Queued entries are booked before the day's trips create new ones, so the transaction ids
        // follow the dates.
        flushManual(day);
        // A vehicle fuels at the base before it leaves again the same day.
        for (int i : loose[std::size_t(d)])
            writeLooseFueling(trips_[std::size_t(i)]);
        for (int i : departures[std::size_t(d)])
            writeTrip(trips_[std::size_t(i)]);
        // Progress goes from 5 and stays below 100, e.g. day 0 of 200 reports 5.
        report(5 + 95 * d / totalDays);
    }
    flushManual(last_);
    // Each inserter is flushed once all days are done.
    for (auto* w : { viagem_.get(), movimento_.get(), adiantamento_.get(), despesa_.get(), abastecimento_.get(),
             transacoes_.get() })
        w->finish();
}

int Generator::pickSupplier(SupplierKind kind, int cityA, int cityB, QDate date)
{
    // Suppliers that closed down were still used in the first half of the period.
    const bool late = first_.daysTo(date) > first_.daysTo(last_) / 2;
    const auto& byCity = suppliersByKindCity_[std::size_t(kind)];
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Tries the first city, then the second, then up to four random cities.
        const int city = attempt == 0 ? cityA : attempt == 1 ? cityB : rng_.between(0, int(byCity.size()) - 1);
        const auto& list = byCity[std::size_t(city)];
        if (list.empty())
            continue;
        const Supplier& s = suppliers_[std::size_t(rng_.pick(list))];
        if (s.active || !late)
            return s.id;
    }
    // Falls back to the first active supplier of the kind anywhere, and returns 0 when there is
    // none.
    for (const Supplier& s : suppliers_)
        if (s.kind == kind && s.active)
            return s.id;
    return 0;
}

Cents Generator::fueling(
    qint64 idviagem, int vehicle, QDate date, double km, int driver, int cityA, int cityB, bool fromAdvance)
{
    Vehicle& veh = vehicles_[std::size_t(vehicle)];
    const Branch& br = branches_[std::size_t(veh.branch)];
    // The tank is filled up: what was burnt since the last fueling.
    const double litres
        = std::round(std::max(40.0, (km - veh.lastFuelKm) / veh.kmPerLitre * rng_.real(0.97, 1.03)) * 100) / 100;
    // The next fueling of this vehicle measures its distance from here.
    veh.lastFuelKm = km;
    // The base price of 6.19 a litre is scaled by the price index and by −4% to +5%, and rounded
    // to three decimals.
    const double price = std::round(6190 * priceIndex(date) * rng_.real(0.96, 1.05)) / 1000;
    const Cents total = Cents(std::llround(litres * price * 100));
    const int supplier = pickSupplier(SupplierKind::FuelStation, cityA, cityB, date);
    const qint64 id = nextAbs_++;
    // A trip id of 0 stores NULL, which is the case for base fuelings.
    const QVariant trip = idviagem ? QVariant(idviagem) : QVariant();
    // The account is drawn whether or not it is charged, so the rng_ sequence does not depend on
    // fromAdvance.
    const Account& acc = accounts_[std::size_t(rng_.pick(br.accounts))];
    const Op& op = ops_[FuelOp];
    // Paid from the driver's cash advance: no bank account is charged.
    const bool booked = !fromAdvance;
    // numdoc is 0 in about 5% of rows. Fuelings paid from the advance store account 0 and
    // operation 0.
    abastecimento_->add({ id, trip, br.codigo, veh.codveiculo, dates_->day(date), km, diesel_, litres, supplier,
        employees_[std::size_t(driver)].matricula, rng_.chance(0.05) ? 0 : rng_.between(1000, 999999),
        fromAdvance ? "S" : "N", reais(total), booked ? acc.idconta : 0, booked ? op.id : QVariant(0) });
    if (booked)
        transacoes_->add({ nextTransacao_++, br.codigo, acc.idbanco, acc.idconta, supplier, 1,
            reais(op.debit ? -total : total), dates_->day(date), "ABASTECIMENTO", op.id, id, trip });
    return total;
}

void Generator::writeLooseFueling(const TripPlan& t)
{
    const Vehicle& veh = vehicles_[std::size_t(t.vehicle)];
    const int city = branches_[std::size_t(veh.branch)].city;
    // The base fueling has no trip, takes place at the branch city, is done by the vehicle's own
    // driver and is charged to the bank.
    fueling(0, t.vehicle, t.looseFueling, t.looseKm, veh.driver, city, city, false);
}

void Generator::writeTrip(const TripPlan& t)
{
    const Vehicle& veh = vehicles_[std::size_t(t.vehicle)];
    const Branch& br = branches_[std::size_t(veh.branch)];
    // The vehicle's own driver goes in 85% of trips; otherwise any driver of the branch goes.
    const int driver = rng_.chance(0.85) ? veh.driver : rng_.pick(br.drivers);
    const Employee& drv = employees_[std::size_t(driver)];
    const qint64 id = nextViagem_++;
    const bool returned = t.back.isValid();
    // Trips back in the last few days are not settled yet.
    const bool open = !returned || t.back > last_.addDays(-4);
    const double roundTrip = t.kmBack - t.kmOut;
    const double index = priceIndex(t.out);
    const int origin = br.city;
    // Freight is km times R$4.20 to R$5.80, scaled by the index and rounded to R$10. For 1200 km
    // at 5.0 and index 1, that is 6000 / 10 = 600, and 600 × 1000 cents = R$6,000.
    const Cents freight = Cents(std::llround(roundTrip * rng_.real(4.2, 5.8) * index / 10)) * 1000;
    const int advanceKind = rng_.between(1, 100); // up to 85: advance; up to 93: empty advance row; else none
    const bool advance = advanceKind <= 85;
    Cents spent = 0;

    // There is one fueling per 420 to 540 km, at least one. For example, 1200 km / 500 gives 2.4,
    // which rounds to 2.
    const int fuelings = std::max(1, int(std::lround(roundTrip / rng_.real(420, 540))));
    for (int k = 0; k < fuelings; ++k) {
        // Fueling k falls 30% to 70% into its share of the trip. This frac sets both the date and
        // the odometer reading.
        const double frac = (k + rng_.real(0.3, 0.7)) / fuelings;
        const QDate date = t.out.addDays(int(frac * t.days));
        // Later fuelings fall later still, so the loop stops at the first one past the period.
        if (date > last_)
            break;
        const bool fromAdvance = advance && rng_.chance(0.3);
        const Cents total = fueling(id, t.vehicle, date, std::round(t.kmOut + roundTrip * frac), driver,
            frac < 0.25 || frac > 0.75 ? origin : t.dest, rng_.between(0, int(cities().size()) - 1), fromAdvance);
        if (fromAdvance)
            spent += total;
    }

    // One expense line; built with braces so that its random parts are drawn in order.
    struct Line {
        const char* item;
        double qtde;
        double unitPrice;
        int supplier;
    };
    const auto expense = [&](const Line& l) {
        // Each expense is dated on a random day of the trip, and is dropped when that day is after
        // last_. With an advance, 75% of expenses are paid from it and added to spent.
        const QDate date = t.out.addDays(rng_.between(0, t.days - 1));
        if (date > last_)
            return;
        const Cents value = Cents(std::llround(l.qtde * l.unitPrice * index * 100));
        const bool fromAdvance = advance && rng_.chance(0.75);
        if (fromAdvance)
            spent += value;
        despesa_->add({ nextDespesa_++, id, dates_->day(date), items_[l.item], l.qtde, reais(value), l.supplier,
            fromAdvance ? "S" : "N" });
    };
    const auto near = [&](SupplierKind kind) {
        // The supplier sits at the origin or the destination at even odds, with a random city as
        // the second try, judged at the departure date.
        const int city = rng_.chance(0.5) ? origin : t.dest;
        return pickSupplier(kind, city, rng_.between(0, int(cities().size()) - 1), t.out);
    };
    if (rng_.chance(0.9)) {
        // Trips over 1600 km get two toll lines, each taking half the km at R$0.12 to R$0.30 per
        // km.
        const int tolls = roundTrip > 1600 ? 2 : 1;
        for (int i = 0; i < tolls; ++i)
            expense({ "PEDAGIO", 1, roundTrip / tolls * rng_.real(0.12, 0.3), near(SupplierKind::Toll) });
    }
    if (rng_.chance(0.75))
        expense({ "ALIMENTACAO", double(std::max(1, t.days * 2 - rng_.between(0, 2))), rng_.real(28, 45),
            near(SupplierKind::Restaurant) });
    if (t.days >= 4 && rng_.chance(0.35))
        expense({ "HOSPEDAGEM", double(rng_.between(1, t.days - 2)), rng_.real(70, 130), near(SupplierKind::Hotel) });
    if (rng_.chance(0.25))
        expense({ "CHAPA/DESCARGA", 1, rng_.real(150, 450), 0 });
    if (rng_.chance(0.15))
        expense({ "ESTACIONAMENTO", double(rng_.between(1, 2)), rng_.real(20, 60), near(SupplierKind::FuelStation) });
    if (rng_.chance(0.1))
        expense({ "LAVAGEM", 1, rng_.real(90, 200), near(SupplierKind::FuelStation) });
    if (rng_.chance(0.08))
        expense({ "BORRACHARIA", double(rng_.between(1, 2)), rng_.real(60, 400), near(SupplierKind::TyreShop) });
    if (rng_.chance(0.02))
        expense({ "MANUTENCAO EM VIAGEM", 1, rng_.real(300, 2500), near(SupplierKind::Workshop) });

    const City& from = cities()[std::size_t(origin)];
    const City& to = cities()[std::size_t(t.dest)];
    viagem_->add({ id, br.codigo, veh.placa, drv.matricula,
        QString("%1/%2 - %3/%4").arg(from.name, from.uf, to.name, to.uf), open ? "ABERTO" : "FECHADO",
        rng_.chance(0.25) ? QVariant(QString(rng_.pick(tripRemarks()))) : QVariant(), reais(freight), drv.comisao });
    const int gateOut = rng_.pick(br.gatehouses);
    // The entry gate, odometer and date are 0, 0.0 and NULL while the vehicle has not returned.
    movimento_->add({ nextMovimento_++, gateOut, t.kmOut, dates_->day(t.out), returned ? rng_.pick(br.gatehouses) : 0,
        returned ? t.kmBack : 0.0, returned ? dates_->day(t.back) : QVariant(), id });

    if (advance) {
        // The advance is given on the departure day or the day before, never before first_.
        const QDate given = std::max(first_, t.out.addDays(-rng_.between(0, 1)));
        const double margin = rng_.real(0.85, 1.3);
        // The advance covers what was spent from it times 0.85 to 1.3, plus R$100 to R$300,
        // rounded to R$50. For example, 200000 × 1.0 + 20000 = 220000, and 220000 / 5000 = 44,
        // which gives 220000 cents.
        const Cents amount = Cents(std::llround((double(spent) * margin + rng_.real(10000, 30000)) / 5000)) * 5000;
        QVariant settled;
        // Only closed trips are settled, at 70% odds, 0 to 4 days after return and no later than
        // last_.
        if (!open && rng_.chance(0.7))
            settled = dates_->day(std::min(last_, t.back.addDays(rng_.between(0, 4))));
        // Cash comes from the office safe; a deposit into the driver's account is a bank entry.
        const int how = rng_.between(1, 100);
        const bool deposit = how <= 25;
        const char* remark = deposit ? "DEPOSITO NA CONTA DO MOTORISTA"
            : how <= 40              ? "EM DINHEIRO"
            : how <= 45              ? "CARTAO FROTA"
                                     : nullptr;
        adiantamento_->add({ nextAdiantamento_++, id, reais(amount), remark ? QVariant(remark) : QVariant(),
            dates_->day(given), settled, reais(spent) });
        if (deposit) {
            ManualEntry m;
            m.date = given;
            // The deposit time falls between 07:00 and 17:00.
            m.seconds = rng_.between(7 * 3600, 17 * 3600);
            m.branch = veh.branch;
            m.payee = drv.matricula;
            m.payeeKind = 3;
            m.amount = amount;
            // The trip id is zero-padded to 8 digits, e.g. 42 becomes 00000042.
            m.text = QString("ADIANTAMENTO VIAGEM %1").arg(id, 8, 10, QChar('0'));
            m.op = AdvanceOp;
            schedule(m);
        }
    } else if (advanceKind <= 93) {
        // What the trip screen stores when neither an advance date nor an amount is typed.
        adiantamento_->add({ nextAdiantamento_++, id, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
    }

    if (returned) {
        ManualEntry m;
        // Freight is received 5 to 35 days after return; schedule drops receipts that would fall
        // after last_.
        m.date = t.back.addDays(rng_.between(5, 35));
        m.seconds = rng_.between(8 * 3600, 18 * 3600);
        m.branch = veh.branch;
        m.payee = 0;
        m.payeeKind = 2;
        m.amount = freight;
        m.text = QString("RECEBIMENTO FRETE VIAGEM %1").arg(id, 8, 10, QChar('0'));
        m.op = CreditOp;
        schedule(m);
        if (!open)
            commissions_[{ driver, yearMonth(t.back) }] += Cents(std::llround(double(freight) * drv.comisao / 100));
        if (t.maintenanceAfter) {
            // The rest of m, such as branch and time, is reused from the freight entry; the
            // maintenance bill is dated the day after return.
            m.date = t.back.addDays(1);
            m.payee = pickSupplier(SupplierKind::Workshop, origin, origin, m.date);
            m.payeeKind = 1;
            m.amount = money(rng_.real(800, 6000) * index);
            m.text = "MANUTENCAO VEICULO " + veh.placa;
            m.op = MaintenanceOp;
            schedule(m);
        }
    }
}

void Generator::schedule(ManualEntry e)
{
    // Entries past the period are dropped. The rest are keyed by date so that flushManual can take
    // the earliest first.
    if (e.date <= last_)
        pending_.emplace(e.date, std::move(e));
}

void Generator::flushManual(QDate upTo)
{
    // Books every queued entry dated up to upTo, earliest first, removing each once it is booked.
    while (!pending_.empty() && pending_.begin()->first <= upTo) {
        bookTransaction(pending_.begin()->second);
        pending_.erase(pending_.begin());
    }
}

void Generator::payroll(QDate payday)
{
    // Pays the month before payday, with the salary scaled by that month's price index.
    const QDate month = payday.addMonths(-1);
    const QString period = month.toString("MM/yyyy");
    for (int i = 0; i < int(employees_.size()); ++i) {
        const Employee& e = employees_[std::size_t(i)];
        ManualEntry m;
        m.date = payday;
        // Salaries are booked between 08:00 and 12:00; the commission follows a minute later.
        m.seconds = rng_.between(8 * 3600, 12 * 3600);
        m.branch = e.branch;
        m.payee = e.matricula;
        m.payeeKind = 3;
        m.amount = Cents(std::llround(double(e.salary) * priceIndex(month)));
        m.text = "SALARIO " + period;
        m.op = SalaryOp;
        bookTransaction(m);
        const auto c = commissions_.find({ i, yearMonth(month) });
        if (c != commissions_.end() && c->second > 0) {
            m.amount = c->second;
            m.text = "COMISSAO " + period;
            m.seconds += 60;
            bookTransaction(m);
            // The commission is erased after booking so it can never be paid twice.
            commissions_.erase(c);
        }
    }
}

void Generator::bookTransaction(const ManualEntry& e)
{
    const Branch& b = branches_[std::size_t(e.branch)];
    // Manual entries always go to the branch's first account, so every branch needs at least one
    // account.
    const Account& a = accounts_[std::size_t(b.accounts.front())];
    const Op& op = ops_[e.op];
    // Seconds since midnight become a time of day, e.g. 8 * 3600 is 08:00.
    const QDateTime at(e.date, QTime::fromMSecsSinceStartOfDay(e.seconds * 1000));
    transacoes_->add({ nextTransacao_++, b.codigo, a.idbanco, a.idconta, e.payee, e.payeeKind,
        reais(op.debit ? -e.amount : e.amount), db_.bindable(at), e.text, op.id, QVariant(), QVariant() });
}

} // namespace tramonel::schema::demo
