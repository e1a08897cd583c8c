/*
 * Qt Test cases for `people::SupplierStore`, most of them run once per database engine through
 * `test::TestDatabase`. The cases cover a full insert, read and update of a supplier whose text
 * holds apostrophes, how the stored `situacao` column maps to `ativo`, removal being refused while
 * the supplier is referenced, and the active-name list and payee search SQL. Each case builds a
 * fresh database and seeds it through `Fixture` or raw SQL. It then calls the store and checks the
 * result both through the store and by querying the tables directly.
 */
#include "PeopleFixture.h"
#include "data/Rows.h"
#include "people/SupplierStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;
using people::Supplier;
using test::Fixture;

namespace {

// Puts an apostrophe in several text fields and sets `ativo` to false, so one round trip checks
// both quoting and the inactive mapping to "I".
Supplier withApostrophes()
{
    Supplier s;
    s.razaosocial = "POSTO D'OESTE LTDA";
    s.fantasia = "POSTO D'OESTE";
    s.cnpj = "12.345.678/0001-90";
    s.ativo = false;
    s.cep = "89000-000";
    s.endereco = "RUA DOS ANDRADA'S, 10";
    s.cidade = "SANT'ANA";
    s.pais = "BRASIL";
    s.uf = "SC";
    return s;
}

} // namespace

class TestSupplierStore : public QObject {
    Q_OBJECT
private slots:
    // `addEngineRows` adds one row per engine under an int column "engine", which the test fetches
    // and turns back into an `Engine`.
    void supplierRoundTrip_data() { test::addEngineRows(); }
    // Every value is data: apostrophes included, stored and read back as typed.
    void supplierRoundTrip()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const people::SupplierStore store(t.db());
        const Supplier s = withApostrophes();
        const qint64 id = store.insert(s);
        // `storedTexts` compares every column as text. The expected map asserts that the first
        // insert into a fresh database gets identifier 1 and that `ativo` false is written as "I".
        QCOMPARE(test::storedTexts(t.db(), "SELECT * FROM fornecedor WHERE idfornec = :id", { { ":id", id } }),
            (QVariantMap { { "idfornec", "1" }, { "razaosocial", s.razaosocial }, { "fantasia", s.fantasia },
                { "cnpj", s.cnpj }, { "situacao", "I" }, { "cep", s.cep }, { "endereco", s.endereco },
                { "cidade", s.cidade }, { "pais", s.pais }, { "uf", s.uf } }));
        // Comparing whole `Supplier` values means every field must come back exactly as written.
        QCOMPARE(store.get(id), std::optional<Supplier>(s));

        Supplier changed = s;
        changed.ativo = true;
        changed.fantasia.clear(); // an edit is not checked: the empty name is saved
        QVERIFY(store.update(id, changed));
        QCOMPARE(store.get(id), std::optional<Supplier>(changed));
        // The cleared name is stored as NULL, not as an empty string, yet `get` above still
        // returns an empty `fantasia` for it.
        QVERIFY(t.db().scalar("SELECT fantasia FROM fornecedor WHERE idfornec = :id", { { ":id", id } }).isNull());
        // The database holds only `id`, so `id + 1` names no row: `update` reports false and `get`
        // returns nullopt.
        QVERIFY(!store.update(id + 1, changed));
        QCOMPARE(store.get(id + 1), std::nullopt);
    }

    // Only "I" is inactive.
    void supplierSituation_data()
    {
        // A `QVariant` column lets the "none" row store a SQL NULL.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("ativo");
        QTest::newRow("I") << QVariant("I") << false;
        QTest::newRow("A") << QVariant("A") << true;
        QTest::newRow("other") << QVariant("X") << true;
        QTest::newRow("none") << QVariant() << true;
    }
    void supplierSituation()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, ativo);
        test::TestDatabase t;
        // Writes `situacao` directly, without the store, so values the store would never write
        // ("X", NULL) can be read back.
        Fixture(t.db()).supplier(4).name("P").set("situacao", stored);
        const auto s = people::SupplierStore(t.db()).get(4);
        QVERIFY(s);
        QCOMPARE(s->ativo, ativo);
    }

    // A supplier named on a fueling or a trip expense stays; one named nowhere goes.
    // A supplier named on a fueling, a trip expense or as a bank transaction's payee
    // stays; one named nowhere goes.
    void supplierRemoval_data()
    {
        // The engine column is declared by hand because each scenario is repeated per engine. The
        // engine name prefixes every row name to keep the names unique.
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("fuelings");
        QTest::addColumn<int>("expenses");
        QTest::addColumn<int>("transactions");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e);
            QTest::newRow(qPrintable(n + " unused")) << int(e) << 0 << 0 << 0;
            QTest::newRow(qPrintable(n + " on fuelings")) << int(e) << 2 << 0 << 0;
            QTest::newRow(qPrintable(n + " on an expense")) << int(e) << 0 << 1 << 0;
            QTest::newRow(qPrintable(n + " on both")) << int(e) << 1 << 3 << 0;
            QTest::newRow(qPrintable(n + " payee of transactions")) << int(e) << 0 << 0 << 2;
        }
    }
    void supplierRemoval()
    {
        QFETCH(int, engine);
        QFETCH(int, fuelings);
        QFETCH(int, expenses);
        QFETCH(int, transactions);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        Fixture(db).supplier(5).name("POSTO");
        Fixture(db).supplier(6).name("OUTRO");
        for (int i = 1; i <= fuelings; ++i)
            db.exec("INSERT INTO abastecimento (idabs, codfornec) VALUES (:id, 5)", { { ":id", i } });
        for (int i = 1; i <= expenses; ++i)
            db.exec("INSERT INTO despesa (iddespesa, codfornec) VALUES (:id, 5)", { { ":id", i } });
        for (int i = 1; i <= transactions; ++i)
            db.exec("INSERT INTO transacoes (idtransacoes, iddestinatario, tipodestinatario) VALUES (:id, 5, 1)",
                { { ":id", i } });
        // Another supplier's use does not count, nor an employee or client of the same number.
        db.exec("INSERT INTO despesa (iddespesa, codfornec) VALUES (99, 6)");
        db.exec("INSERT INTO transacoes (idtransacoes, iddestinatario, tipodestinatario) VALUES (98, 5, 3)");
        db.exec("INSERT INTO transacoes (idtransacoes, iddestinatario, tipodestinatario) VALUES (99, 5, 2)");

        // The four counts come back in this order: fuelings, expenses, payee transactions, then
        // one that none of these rows fill. Any count above zero keeps the supplier.
        const data::InUse use = people::SupplierStore(db).remove(5);
        QCOMPARE(use.counts(), (QList<qint64> { fuelings, expenses, transactions, 0 }));
        const bool kept = fuelings + expenses + transactions > 0;
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM fornecedor WHERE idfornec = 5").toInt(), kept ? 1 : 0);
        // The total also shows that supplier 6 is never removed along with 5.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM fornecedor").toInt(), kept ? 2 : 1);
        // Only the "on both" row reaches this check. For example, 1 fueling and 3 expenses give "1
        // abastecimento(s) e 3 despesa(s) de viagem".
        if (fuelings > 0 && transactions == 0 && expenses > 0)
            QCOMPARE(
                use.listed(), QString("%1 abastecimento(s) e %2 despesa(s) de viagem").arg(fuelings).arg(expenses));
    }

    // The lists a new expense and the bank-transaction entry take suppliers from.
    void activeNamesAndPayeeSearch_data() { test::addEngineRows(); }
    void activeNamesAndPayeeSearch()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        const Fixture f(db);
        f.supplier(3).name("POSTO D'OESTE").active(true).set("cnpj", "12.345.678/0001-90");
        f.supplier(2).name("OFICINA").active(false).set("cnpj", "98.765.432/0001-10");
        f.supplier(4).name("posto sul").active(true);
        // The inactive OFICINA is left out of the names a new expense can choose.
        QCOMPARE(people::SupplierStore(db).activeNames(), (QStringList { "POSTO D'OESTE", "posto sul" }));

        // Runs the payee search SQL with the text uppercased and wrapped in `%` wildcards, and
        // collects its "nome" column in row order.
        const auto found = [&](bool byDocument, const QString& text) {
            QStringList names;
            const data::Rows r = data::Rows::fetch(
                db, people::SupplierStore::payeeSearchSql(byDocument), { { ":texto", '%' + text.toUpper() + '%' } });
            for (int i = 0; i < r.count(); ++i)
                names << r.value(i, "nome").toString();
            return names;
        };
        // "posto sul" matches the uppercased "%POSTO%", so the search ignores case.
        QCOMPARE(found(false, "posto"), (QStringList { "POSTO D'OESTE", "posto sul" }));
        // Unlike `activeNames`, the payee search also finds inactive suppliers.
        QCOMPARE(found(false, "OFI"), (QStringList { "OFICINA" }));
        // With `byDocument` set, the text is matched against the CNPJ, and "0001-10" is found only
        // in OFICINA's.
        QCOMPARE(found(true, "0001-10"), (QStringList { "OFICINA" }));
        QCOMPARE(found(false, "NINGUEM"), QStringList {});
    }
};

// The test needs no GUI objects. The `.moc` include is required because the `Q_OBJECT` class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestSupplierStore)
#include "tst_supplierstore.moc"
