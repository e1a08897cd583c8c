/*
 * Checks the name lookups of ten registry stores and the identifier numbering of three of them, on
 * each engine. registries maps a label to the registry's table, its Fixture row maker, and lambdas
 * that build the store for one call, so one data-driven slot covers every registry. adding pairs a
 * store insert with a direct Fixture insert for the numbering check.
 */
#include "finance/AccountStore.h"
#include "finance/BankStore.h"
#include "finance/OperationTypeStore.h"
#include "fleet/FuelStore.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "people/GatehouseStore.h"
#include "people/ItemStore.h"
#include "people/SupplierStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;
using test::Fixture;
using test::FixtureRow;

namespace {

// A registry as a drop-down sees it: how a test adds a named row, and the store's answers.
struct Registry {
    QString table;
    // row returns the FixtureRow that a test then names; names and idByName each build a fresh
    // store on the given Database for every call.
    std::function<FixtureRow(const Fixture&, qint64 id)> row;
    std::function<QStringList(const Database&)> names;
    std::function<std::optional<qint64>(const Database&, const QString&)> idByName;
};

// The member-function pointer is captured by value and applied to whichever Fixture is passed in.
// Store needs a constructor taking a Database, plus names() and idByName(QString).
template <class Store> Registry registry(const QString& table, FixtureRow (Fixture::*row)(qint64) const)
{
    return { table, [row](const Fixture& f, qint64 id) { return (f.*row)(id); },
        [](const Database& db) { return Store(db).names(); },
        [](const Database& db, const QString& name) { return Store(db).idByName(name); } };
}

// Built once on first use; the keys serve as data-row labels and as at() lookups.
const std::map<QString, Registry>& registries()
{
    static const std::map<QString, Registry> all {
        { "employees", registry<people::EmployeeStore>("funcionario", &Fixture::employee) },
        { "suppliers", registry<people::SupplierStore>("fornecedor", &Fixture::supplier) },
        { "items", registry<people::ItemStore>("item", &Fixture::item) },
        { "gatehouses", registry<people::GatehouseStore>("portaria", &Fixture::gatehouse) },
        { "branches", registry<people::BranchStore>("filial", &Fixture::branch) },
        { "vehicles", registry<fleet::VehicleStore>("veiculo", &Fixture::vehicle) },
        { "fuels", registry<fleet::FuelStore>("combustivel", &Fixture::fuel) },
        { "banks", registry<finance::BankStore>("banco", &Fixture::bank) },
        { "accounts", registry<finance::AccountStore>("conta", &Fixture::account) },
        { "operation types", registry<finance::OperationTypeStore>("tipooperacaobanco", &Fixture::operation) },
    };
    return all;
}

// A new row of a registry through its store, and how a test adds one directly.
struct Adding {
    // The table and key column are pasted into the count query that checks the insert.
    QString table;
    QString idColumn;
    std::function<qint64(const Database&)> insert;
    std::function<void(const Fixture&, qint64)> existing;
};

const std::map<QString, Adding>& adding()
{
    static const std::map<QString, Adding> all {
        { "supplier",
            { "fornecedor", "idfornec", [](const Database& db) { return people::SupplierStore(db).insert({}); },
                [](const Fixture& f, qint64 id) { f.supplier(id).name("X"); } } },
        { "item",
            { "item", "iditem", [](const Database& db) { return people::ItemStore(db).insert("PNEU"); },
                [](const Fixture& f, qint64 id) { f.item(id).name("X"); } } },
        { "gatehouse",
            { "portaria", "codigoportaria",
                [](const Database& db) { return people::GatehouseStore(db).insert(1, "NORTE"); },
                [](const Fixture& f, qint64 id) { f.gatehouse(id).name("X"); } } },
    };
    return all;
}

} // namespace

class TestRegistryStores : public QObject {
    Q_OBJECT
private slots:
    // Rows 9 and 3 share a name: the lowest identifier wins, whatever was stored first.
    void namesAndLookupByName_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("registry");
        QTest::addColumn<QStringList>("names");
        const QString same = "NOME D'IGUAL";
        const QString other = "OUTRO";
        // Most registries list names by identifier (3, 5, 9), keeping duplicates. Gatehouses list
        // by name, so both copies of the shared name come before "OUTRO".
        for (Engine e : test::engines())
            for (const auto& [name, r] : registries())
                QTest::newRow(qPrintable(test::engineName(e) + " " + name))
                    << int(e) << name
                    << (name == "gatehouses" ? QStringList { same, same, other } : QStringList { same, other, same });
    }
    void namesAndLookupByName()
    {
        QFETCH(int, engine);
        QFETCH(QString, registry);
        QFETCH(QStringList, names);
        test::TestDatabase t { Engine(engine) };
        const Registry& r = registries().at(registry);
        // Emptied for every registry, so only rows 9, 3 and 5 exist during the checks.
        t.db().exec("DELETE FROM " + r.table); // seeded rows of the read-only tables
        const Fixture f(t.db());
        const QString same = "NOME D'IGUAL";
        // Row 9 is planted before row 3, so the answer 3 cannot come from insertion order.
        r.row(f, 9).name(same);
        r.row(f, 3).name(same);
        r.row(f, 5).name("OUTRO");

        QCOMPARE(r.names(t.db()), names);
        QCOMPARE(r.idByName(t.db(), same), std::optional<qint64>(3));
        QCOMPARE(r.idByName(t.db(), "OUTRO"), std::optional<qint64>(5));
        // Unknown and empty names give nullopt rather than a default identifier.
        QCOMPARE(r.idByName(t.db(), "NINGUEM"), std::nullopt);
        QCOMPARE(r.idByName(t.db(), QString()), std::nullopt);
    }

    // The identifier is taken when saving: 1 in an empty table, the largest plus one after.
    void newIdentifiers_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("registry");
        QTest::addColumn<int>("stored");
        QTest::addColumn<qint64>("expected");
        for (Engine e : test::engines())
            for (const auto& [name, a] : adding()) {
                const QString prefix = test::engineName(e) + " " + name;
                QTest::newRow(qPrintable(prefix + " first")) << int(e) << name << 0 << qint64(1);
                QTest::newRow(qPrintable(prefix + " after 7")) << int(e) << name << 7 << qint64(8);
            }
    }
    void newIdentifiers()
    {
        QFETCH(int, engine);
        QFETCH(QString, registry);
        QFETCH(int, stored);
        QFETCH(qint64, expected);
        test::TestDatabase t { Engine(engine) };
        const Adding& a = adding().at(registry);
        // With stored 7, identifiers 2 and 7 exist, so the store must answer 8, the largest plus
        // one, not 3 from a row count.
        if (stored > 0) {
            a.existing(Fixture(t.db()), 2);
            a.existing(Fixture(t.db()), stored);
        }
        QCOMPARE(a.insert(t.db()), expected);
        // Exactly one row must hold the returned number.
        QCOMPARE(t.db()
                     .scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2 = :id").arg(a.table, a.idColumn),
                         { { ":id", expected } })
                     .toInt(),
            1);
    }
};

// The moc include is required because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRegistryStores)
#include "tst_registrystores.moc"
