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

#include <functional>
#include <map>

using namespace tramonel;
using data::Database;
using data::Engine;
using test::Fixture;
using test::FixtureRow;

namespace {

// A registry as a drop-down sees it: how a test adds a named row, and the store's answers.
struct Registry {
    QString table;
    std::function<FixtureRow(const Fixture&, qint64 id)> row;
    std::function<QStringList(const Database&)> names;
    std::function<std::optional<qint64>(const Database&, const QString&)> idByName;
};

template <class Store> Registry registry(const QString& table, FixtureRow (Fixture::*row)(qint64) const)
{
    return { table, [row](const Fixture& f, qint64 id) { return (f.*row)(id); },
        [](const Database& db) { return Store(db).names(); },
        [](const Database& db, const QString& name) { return Store(db).idByName(name); } };
}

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
        t.db().exec("DELETE FROM " + r.table); // seeded rows of the read-only tables
        const Fixture f(t.db());
        const QString same = "NOME D'IGUAL";
        r.row(f, 9).name(same);
        r.row(f, 3).name(same);
        r.row(f, 5).name("OUTRO");

        QCOMPARE(r.names(t.db()), names);
        QCOMPARE(r.idByName(t.db(), same), std::optional<qint64>(3));
        QCOMPARE(r.idByName(t.db(), "OUTRO"), std::optional<qint64>(5));
        QCOMPARE(r.idByName(t.db(), "NINGUEM"), std::nullopt);
        QCOMPARE(r.idByName(t.db(), QString()), std::nullopt);
    }

    void whatTheTripAndFuelingScreensAskBesides()
    {
        test::TestDatabase t;
        const Database& db = t.db();
        const Fixture f(db);
        f.branch(1).name("MATRIZ D'OESTE");
        f.vehicle(4).plate("ABC1D23").name("CAVALO 01");
        f.employee(7).name("JOAO").commission(10.5);
        f.employee(8).name("PEDRO");
        f.supplier(3).name("POSTO").active(true);
        f.supplier(2).name("OFICINA").active(false);
        f.bank(1).name("BANCO");
        f.account(6).name("CONTA").bank(1);
        f.account(2).name("CONTA");
        db.exec("DELETE FROM tipooperacaobanco");
        f.operation(1).name("PAGAMENTO").sign("-");

        const people::BranchStore branches(db);
        QCOMPARE(branches.nameByCode("1"), QString("MATRIZ D'OESTE"));
        QCOMPARE(branches.nameByCode(" 1 "), QString("MATRIZ D'OESTE"));
        QCOMPARE(branches.nameByCode("9"), QString());
        QCOMPARE(branches.nameByCode("X'1"), QString());
        const fleet::VehicleStore vehicles(db);
        QCOMPARE(vehicles.nameByPlate("ABC1D23"), QString("CAVALO 01"));
        QCOMPARE(vehicles.nameByPlate("ZZZ'9"), QString());
        QCOMPARE(vehicles.idByPlate("ABC1D23"), std::optional<qint64>(4));
        const people::EmployeeStore employees(db);
        QCOMPARE(employees.commission(7), std::optional<double>(10.5));
        QCOMPARE(employees.commission(8), std::optional<double>(0));
        QCOMPARE(employees.commission(99), std::nullopt);
        QCOMPARE(people::SupplierStore(db).activeNames(), QStringList { "POSTO" });
        // The account of the lowest number gives its bank too; the other has none.
        const auto account = finance::AccountStore(db).byName("CONTA");
        QVERIFY(account);
        QCOMPARE(account->idconta, 2);
        QVERIFY(account->idbanco.isNull());
        const auto operation = finance::OperationTypeStore(db).byName("PAGAMENTO");
        QVERIFY(operation);
        QCOMPARE(operation->op, QString("-"));
    }

    void operationSignGivesTheAmountItsSign_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("signedAmount");
        QTest::newRow("debit") << "-" << 150.5 << -150.5;
        QTest::newRow("debit, blank around") << " - " << 10.0 << -10.0;
        QTest::newRow("credit") << "+" << 150.5 << 150.5;
        QTest::newRow("no sign") << "" << 7.0 << 7.0;
    }
    void operationSignGivesTheAmountItsSign()
    {
        QFETCH(QString, op);
        QFETCH(double, amount);
        QFETCH(double, signedAmount);
        QCOMPARE(finance::OperationTypeStore::signedAmount(op, amount), signedAmount);
    }
};

QTEST_GUILESS_MAIN(TestRegistryStores)
#include "tst_registrystores.moc"
