/*
 * Tests EmployeeStore on every engine, together with the LicenceStore rows it writes.
 * insertWithLicence numbers a new employee and its first licence in one save, and a refused
 * licence leaves neither row behind. The list statement is built from an EmployeeFilter of
 * employee number, name and CPF, and the tests compare the numbers it lists in order. Updates are
 * checked by reading the employee back whole, and the commission is the value a trip copies from
 * its employee.
 */
#include "PeopleFixture.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "people/EmployeeStore.h"
#include "people/LicenceStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;
using people::Employee;
using people::Licence;

namespace {

// A leap-day birth date, apostrophes, accents and a fractional commission make the whole-record
// comparisons also check the round trip of each kind of value.
Employee someEmployee()
{
    Employee e;
    e.codfilial = 1;
    e.nome = "JOÃO D'ÁVILA";
    e.funcao = "MOTORISTA";
    e.cpf = "123.456.789-00";
    e.rg = "12.345.678-9";
    e.oe = "SSP";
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

} // namespace

class TestEmployeeStore : public QObject {
    Q_OBJECT
private slots:
    void employeeWithFirstLicenceTakesBothNumbersWhenSaving_data() { test::addEngineRows(); }
    // Employee 5 and licence 8 already exist, so the save takes 6 and 9.
    void employeeWithFirstLicenceTakesBothNumbersWhenSaving()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const test::Fixture f(t.db());
        f.employee(5).name("JA EXISTE");
        test::licence(t.db(), 8, 5, QDate(2026, 1, 1));

        const people::EmployeeStore store(t.db());
        const people::SavedEmployee saved = store.insertWithLicence(someEmployee(), test::someLicence());
        QCOMPARE(saved.matricula, 6);
        QCOMPARE(saved.codhabilitacao, 9);

        Employee expected = someEmployee();
        expected.matricula = 6;
        QCOMPARE(store.get(6), std::optional<Employee>(expected));
        Licence licence = test::someLicence();
        licence.codhabilitacao = 9;
        // The stored licence points at the employee number given out in the same save.
        licence.codfuncionario = 6;
        QCOMPARE(people::LicenceStore(t.db()).get(9), std::optional<Licence>(licence));
    }

    void aRefusedLicenceLeavesNoEmployee_data() { test::addEngineRows(); }
    void aRefusedLicenceLeavesNoEmployee()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        // The database now refuses every licence insert.
        test::refuseLicences(t.db());
        const people::EmployeeStore store(t.db());
        QVERIFY_THROWS_EXCEPTION(data::DbError, store.insertWithLicence(someEmployee(), test::someLicence()));
        // The employee written before the refused licence is undone too, so both tables stay
        // empty.
        QCOMPARE(test::countOf(t.db(), "funcionario"), 0);
        QCOMPARE(test::countOf(t.db(), "habilitacao"), 0);
    }

    void employeeUpdateAndSearches_data() { test::addEngineRows(); }
    void employeeUpdateAndSearches()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const people::EmployeeStore store(t.db());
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
            const data::ListStatement s = people::EmployeeStore::listStatement(filter);
            if (s.sql.isEmpty())
                return QList<qint64> {};
            const data::Rows r = data::Rows::fetch(t.db(), s.sql, s.params);
            QList<qint64> out;
            for (int i = 0; i < r.count(); ++i)
                out << qint64(data::toNumber(r.value(i, "matricula")));
            return out;
        };
        // Filter fields are number, name and CPF. "JO" matches all three employees, listed by
        // name: '%' sorts before '0', so "JOAQUIM 100%" comes before "JOAQUIM 1000".
        QCOMPARE(ids({ std::nullopt, "JO", {} }), (QList<qint64> { idb, idc, ida }));
        // The user's % is a letter like any other.
        QCOMPARE(ids({ std::nullopt, "JOAQUIM 100%", {} }), (QList<qint64> { idb }));
        QCOMPARE(ids({ std::nullopt, {}, "987" }), (QList<qint64> { idb }));
        QCOMPARE(ids({ idc, {}, {} }), (QList<qint64> { idc }));
        // An empty filter lists nothing. The lambda returns an empty list when listStatement gives
        // no SQL.
        QCOMPARE(ids({}), QList<qint64> {});

        b.nome = "JOAQUIM D'OESTE";
        b.numero.reset();
        b.dtnascimento = {};
        // Emptying the number and birth date and setting the commission to zero must all read back
        // equal.
        b.comisao = 0;
        store.update(idb, b);
        b.matricula = idb;
        QCOMPARE(store.get(idb), std::optional<Employee>(b));
        // Updating a number that has no row throws.
        QVERIFY_THROWS_EXCEPTION(data::DbError, store.update(999, b));
    }

    // The commission a trip copies: 0 when the employee has none, nothing without employee.
    void commissionCopiedIntoATrip_data() { test::addEngineRows(); }
    void commissionCopiedIntoATrip()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const test::Fixture f(t.db());
        f.employee(7).name("JOAO").commission(10.5);
        f.employee(8).name("PEDRO");
        const people::EmployeeStore employees(t.db());
        QCOMPARE(employees.commission(7), std::optional<double>(10.5));
        // Employee 8 was created without a commission and reads as 0, while an unknown employee
        // gives nothing.
        QCOMPARE(employees.commission(8), std::optional<double>(0));
        QCOMPARE(employees.commission(99), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestEmployeeStore)
#include "tst_employeestore.moc"
