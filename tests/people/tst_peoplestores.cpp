/*
 * Tests the employee, licence and branch stores on each engine, plus Phone and expiryState.
 * someEmployee and someLicence build full records with quotes and accents. Each test saves them
 * through a store and compares get against the same value, with the assigned numbers filled in.
 * Fixture and test::licence plant rows directly when a test needs existing data, so numbering,
 * filtering and the choice of each employee's current licence are checked against known rows.
 */
#include "PeopleFixture.h"
#include "data/SqlValues.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "people/LicenceStore.h"
#include "people/Phone.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;
using people::Branch;
using people::Employee;
using people::ExpiryState;
using people::Licence;
using people::Phone;

namespace {

Employee someEmployee()
{
    Employee e;
    e.codfilial = 1;
    e.nome = "JOÃO D'ÁVILA";
    e.funcao = "MOTORISTA";
    e.cpf = "123.456.789-00";
    e.rg = "12.345.678-9";
    e.oe = "SSP";
    // A leap-day birth date and the fractional comisao below must both round-trip exactly.
    e.dtnascimento = QDate(1980, 2, 29);
    e.endereco = "RUA DO O'HIGGINS";
    e.numero = 120;
    e.bairro = "CENTRO";
    e.municipio = "CAMPINAS";
    e.uf = "SP";
    e.fone = "019-3333-4444";
    e.email = "joao.davila@exemplo.com.br";
    e.comisao = 10.5;
    return e;
}

Licence someLicence()
{
    Licence l;
    l.categoria = "E";
    l.datavencimento = QDate(2027, 5, 31);
    l.oe = "DTSP";
    l.habilitacao = "04512345678";
    return l;
}

} // namespace

class TestPeopleStores : public QObject {
    Q_OBJECT
private slots:
    void employeeWithFirstLicenceTakesBothNumbersWhenSaving_data() { test::addEngineRows(); }
    void employeeWithFirstLicenceTakesBothNumbersWhenSaving()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const test::Fixture f(t.db());
        f.employee(5).name("JA EXISTE");
        // Employee 5 and licence 8 already exist, so the pair saved next must take 6 and 9, each
        // table numbered on its own.
        test::licence(t.db(), 8, 5, QDate(2026, 1, 1));

        const people::EmployeeStore store(t.db());
        const people::SavedEmployee saved = store.insertWithLicence(someEmployee(), someLicence());
        QCOMPARE(saved.matricula, 6);
        QCOMPARE(saved.codhabilitacao, 9);

        Employee expected = someEmployee();
        expected.matricula = 6;
        QCOMPARE(store.get(6), std::optional<Employee>(expected));
        Licence licence = someLicence();
        licence.codhabilitacao = 9;
        licence.codfuncionario = 6;
        // The licence's codfuncionario comes back as 6, filled in by the store from the employee
        // it has just saved.
        QCOMPARE(people::LicenceStore(t.db()).get(9), std::optional<Licence>(licence));
    }

    void aRefusedLicenceLeavesNoEmployee_data() { test::addEngineRows(); }
    void aRefusedLicenceLeavesNoEmployee()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::refuseLicences(t.db());
        const people::EmployeeStore store(t.db());
        QVERIFY_THROWS_EXCEPTION(data::DbError, store.insertWithLicence(someEmployee(), someLicence()));
        // After test::refuseLicences the insert throws DbError and both tables stay empty, so no
        // employee is kept without its licence.
        QCOMPARE(test::countOf(t.db(), "funcionario"), 0);
        QCOMPARE(test::countOf(t.db(), "habilitacao"), 0);
    }

    void employeeUpdateAndSearches_data() { test::addEngineRows(); }
    void employeeUpdateAndSearches()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const people::EmployeeStore store(t.db());
        // a and c share a cpf, while only b's cpf starts with 987 and only b's name holds a %.
        Employee a = someEmployee();
        a.nome = "JOSE D'ANGELO";
        const qint64 ida = store.insert(a);
        Employee b = someEmployee();
        b.nome = "JOAQUIM 100%";
        b.cpf = "987.654.321-00";
        const qint64 idb = store.insert(b);
        Employee c = someEmployee();
        c.nome = "JOAQUIM 1000";
        const qint64 idc = store.insert(c);

        const auto ids = [&](const people::EmployeeFilter& filter) {
            QList<qint64> out;
            for (const Employee& e : store.list(filter))
                out << e.matricula;
            return out;
        };
        // The filter's fields are, in order, a matricula, a name text and a cpf text. "JO" matches
        // all three, listed by name: "JOAQUIM 100%" comes before "JOAQUIM 1000" because % sorts
        // before 0, then "JOSE D'ANGELO" follows.
        QCOMPARE(ids({ std::nullopt, "JO", {} }), (QList<qint64> { idb, idc, ida }));
        // The user's % is a letter like any other.
        QCOMPARE(ids({ std::nullopt, "JOAQUIM 100%", {} }), (QList<qint64> { idb }));
        QCOMPARE(ids({ std::nullopt, {}, "987" }), (QList<qint64> { idb }));
        QCOMPARE(ids({ idc, {}, {} }), (QList<qint64> { idc }));
        // An empty filter returns nothing rather than every employee.
        QCOMPARE(ids({}), QList<qint64> {});

        b.nome = "JOAQUIM D'OESTE";
        b.numero.reset();
        b.dtnascimento = {};
        // Cleared optional fields, a null date and zero commission must all come back exactly as
        // cleared.
        b.comisao = 0;
        store.update(idb, b);
        b.matricula = idb;
        QCOMPARE(store.get(idb), std::optional<Employee>(b));
        // Updating a missing matricula throws, unlike SupplierStore::update, which returns false.
        QVERIFY_THROWS_EXCEPTION(data::DbError, store.update(999, b));
    }

    // Each employee's latest licence counts: a renewed one hides the old.
    void expiringLicences_data() { test::addEngineRows(); }
    void expiringLicences()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const auto& db = t.db();
        const test::Fixture f(db);
        const QDate today(2026, 6, 15);
        f.employee(1).name("VENCIDO");
        f.employee(2).name("A VENCER");
        f.employee(3).name("EM DIA");
        f.employee(4).name("RENOVADO");
        f.employee(5).name("VENCE NO LIMITE");
        // These are licence numbers 1 to 7 with expiry dates relative to today; the last argument
        // is the habilitacao text checked in the listing below.
        test::licence(db, 1, 1, today.addDays(-3), "111");
        test::licence(db, 2, 2, today.addDays(12), "222");
        test::licence(db, 3, 3, today.addDays(200), "333");
        test::licence(db, 4, 4, today.addYears(-5), "444");
        test::licence(db, 5, 4, today.addYears(5), "445");
        test::licence(db, 6, 5, today.addDays(30), "555");
        // Licence 7 was saved after licence 3 for employee 3, yet expired 400 days ago and is not
        // listed, so "latest" means the latest expiry, not the highest number.
        test::licence(db, 7, 3, today.addDays(-400), "332");

        QStringList listed;
        for (const people::ExpiringLicence& l : people::LicenceStore(db).expiring(today, 30))
            listed << QString("%1 %2 %3").arg(l.nome, l.habilitacao, l.datavencimento.toString(Qt::ISODate));
        // expiring(today, 30) lists, by date, licences already expired or expiring by today + 30
        // inclusive. 2026-07-15 is exactly 30 days out and is included, while the current licences
        // of employees 3 and 4 lie beyond the window.
        QCOMPARE(listed,
            (QStringList { "VENCIDO 111 2026-06-12", "A VENCER 222 2026-06-27", "VENCE NO LIMITE 555 2026-07-15" }));
        // A 29-day window ends on 2026-07-14, which drops the boundary licence.
        QCOMPARE(people::LicenceStore(db).expiring(today, 29).size(), std::size_t(2));
    }

    void licencesOfAnEmployeeByExpiry_data() { test::addEngineRows(); }
    void licencesOfAnEmployeeByExpiry()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const people::LicenceStore store(t.db());
        Licence l = someLicence();
        l.codfuncionario = 7;
        l.datavencimento = QDate(2030, 1, 1);
        const qint64 late = store.insert(l);
        l.datavencimento = QDate(2020, 1, 1);
        const qint64 early = store.insert(l);
        l.codfuncionario = 8;
        store.insert(l);
        QList<qint64> ids;
        for (const Licence& x : store.list(7))
            ids << x.codhabilitacao;
        // list(7) orders by expiry, so early comes first though it was saved second, and employee
        // 8's licence is left out.
        QCOMPARE(ids, (QList<qint64> { early, late }));
        l.codfuncionario = 7;
        l.categoria = "AE";
        store.update(late, l);
        QCOMPARE(store.get(late)->categoria, QString("AE"));
        // update rewrites every field, including the category and the employee number.
        QCOMPARE(store.get(late)->codfuncionario, 7);
    }

    void branchesSavedTwiceAreTwoBranches_data() { test::addEngineRows(); }
    void branchesSavedTwiceAreTwoBranches()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const people::BranchStore store(t.db());
        Branch b;
        b.razaosocial = "TRANSPORTES D'OESTE LTDA";
        b.fantasia = "D'OESTE";
        b.numero = 1500.5;
        b.fone = "11-4444-5555";
        b.email = "filial@oeste.com.br";
        QCOMPARE(store.insert(b), 1);
        // Saving the same value twice makes two branches numbered 1 and 2; nothing is merged.
        QCOMPARE(store.insert(b), 2);
        QCOMPARE(store.list().size(), std::size_t(2));
        // The stored copy equals b once codigo is set, so every other field, including the
        // fractional numero, round-trips.
        b.codigo = 2;
        QCOMPARE(store.get(2), std::optional<Branch>(b));
        b.fantasia = "OESTE 2";
        b.numero.reset();
        store.update(2, b);
        QCOMPARE(store.get(2), std::optional<Branch>(b));
        QCOMPARE(store.get(1)->fantasia, QString("D'OESTE"));
        // nameByCode takes the code as text and answers with the fantasia.
        QCOMPARE(store.nameByCode("2"), QString("OESTE 2"));
        // Updating a missing branch throws DbError.
        QVERIFY_THROWS_EXCEPTION(data::DbError, store.update(9, b));
    }

    void phonesSplitAtTheFirstDashAndJoinBackUnchanged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("fone");
        QTest::newRow("two-digit area code") << "11-33334444"
                                             << "11"
                                             << "33334444";
        QTest::newRow("three-digit area code") << "011-33334444"
                                               << "011"
                                               << "33334444";
        QTest::newRow("no hyphen") << "33334444"
                                   << ""
                                   << "33334444";
        // Only the first hyphen splits; later hyphens stay in the number.
        QTest::newRow("hyphen inside the number") << "11-97442-7491"
                                                  << "11"
                                                  << "97442-7491";
        // A leading hyphen gives an empty area code and a number without the hyphen.
        QTest::newRow("hyphen first") << "-3333"
                                      << ""
                                      << "3333";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void phonesSplitAtTheFirstDashAndJoinBackUnchanged()
    {
        QFETCH(QString, stored);
        QFETCH(QString, ddd);
        QFETCH(QString, fone);
        const Phone p = Phone::split(stored);
        QCOMPARE(p.ddd, ddd);
        QCOMPARE(p.fone, fone);
        // joined depends on the previous text it is given. These parts for "-3333" must give
        // "-3333" back, while in typedPhonesJoin an empty area code with a different previous text
        // gives the bare number.
        QCOMPARE(p.joined(stored), stored);
    }

    void typedPhonesJoin_data()
    {
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("fone");
        QTest::addColumn<QString>("stored");
        QTest::newRow("both") << "21"
                              << "99998888"
                              << "21-99998888";
        QTest::newRow("number only") << ""
                                     << "99998888"
                                     << "99998888";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void typedPhonesJoin()
    {
        QFETCH(QString, ddd);
        QFETCH(QString, fone);
        QFETCH(QString, stored);
        // The previous text "11-12345678" differs from what the parts give, so the result follows
        // the parts alone, adding the hyphen only when an area code is present.
        QCOMPARE((Phone { ddd, fone }.joined("11-12345678")), stored);
    }

    void expiryStates_data()
    {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<int>("state");
        QTest::newRow("yesterday") << -1 << int(ExpiryState::Expired);
        QTest::newRow("today") << 0 << int(ExpiryState::Soon);
        QTest::newRow("last day of the warning") << 30 << int(ExpiryState::Soon);
        // Soon spans today through today + 30 inclusive; anything earlier is Expired and anything
        // later is Valid.
        QTest::newRow("a day beyond") << 31 << int(ExpiryState::Valid);
    }
    void expiryStates()
    {
        QFETCH(int, daysFromToday);
        QFETCH(int, state);
        const QDate today(2026, 3, 1);
        QCOMPARE(int(people::expiryState(today.addDays(daysFromToday), today, 30)), state);
        // A null expiry date counts as Valid.
        QCOMPARE(people::expiryState({}, today, 30), ExpiryState::Valid);
    }
};

QTEST_GUILESS_MAIN(TestPeopleStores)
#include "tst_peoplestores.moc"
