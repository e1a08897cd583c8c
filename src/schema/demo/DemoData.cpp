/*
 * Runs one demo-data generation. generateDemoData builds a Generator, whose constructor checks the
 * options, fixes the period and fills a cache of bindable day values. run() then calls the steps
 * in a fixed order inside one transaction. The bulk-loaded tables are written while a BulkLoad is
 * alive, and its finish() runs before the commit. DateCache returns the prepared value of each day
 * in the period and converts any other day when it is asked for.
 */
#include "schema/demo/DemoData.h"

#include "schema/demo/Generator.h"

#include <QSqlQuery>

namespace tramonel::schema {

namespace demo {

namespace {
// The period ends with the last complete month before the data set was designed, so
// the same options give the same rows whenever they are generated.
const QDate periodEnd(2026, 11, 30);
} // namespace

DateCache::DateCache(const data::Database& db, QDate first, QDate last)
    : db_(db)
    , first_(first)
{
    for (QDate d = first; d <= last; d = d.addDays(1))
        days_.push_back(db.bindable(d));
}

// A day outside the cached range is converted again on every call and stored in other_, so the
// returned reference is only valid until the next such call.
const QVariant& DateCache::day(QDate d)
{
    const qint64 i = first_.daysTo(d);
    if (i >= 0 && i < qint64(days_.size()))
        return days_[std::size_t(i)];
    other_ = db_.bindable(d);
    return other_;
}

Generator::Generator(const data::Database& db, const DemoOptions& opt, const std::function<void(int)>& progress)
    : db_(db)
    , opt_(opt)
    , progress_(progress)
    , rng_(opt.seed)
{
    if (opt.vehicles < 1 || opt.months < 1)
        throw data::DbError("Os dados de demonstração precisam de pelo menos um veículo e um mês.");
    last_ = periodEnd;
    // With months = 6, this is the first day of the month five months before the end month, so the
    // period covers six calendar months including the last one.
    first_ = QDate(last_.year(), last_.month(), 1).addMonths(1 - opt.months);
    dates_ = std::make_unique<DateCache>(db_, first_.addDays(-2), last_);
}

void Generator::report(int percent)
{
    if (progress_ && percent != lastPercent_) {
        lastPercent_ = percent;
        progress_(percent);
    }
}

void Generator::run()
{
    report(0);
    checkEmpty();
    data::Transaction tx(db_);
    readLookups();
    makeBranches();
    makeBanks();
    makeEmployees();
    makeSuppliers();
    makeItems();
    makeModels();
    makeVehicles();
    report(2);
    planTrips();
    report(5);
    BulkLoad load(db_,
        { "viagem", "movimentaportaria", "adiantamento", "despesa", "abastecimento", "transacoes", "planomanutencao",
            "manutencao", "manutencaoitem", "documentoveiculo", "multa" });
    writeTrips();
    writeUpkeep();
    writeFines();
    load.finish();
    tx.commit();
    report(100);
}

} // namespace demo

void generateDemoData(const data::Database& db, const DemoOptions& opt, const std::function<void(int)>& progress)
{
    demo::Generator(db, opt, progress).run();
}

} // namespace tramonel::schema
