/*
 * Tests the supplier, item and gatehouse stores on each engine from test::engines, each test on a
 * fresh TestDatabase. The adding table pairs a registry's store insert with a Fixture call that
 * plants a row directly, so newIdentifiers can seed rows and then check the number the store
 * assigns. row turns one result row into a map of lowercased column names to text, so a whole
 * stored row can be compared in one QCOMPARE. Other slots cover quoted values, how situacao maps
 * to ativo, the use counts that remove reports, and branch lookup by code and name.
 */
#include "people/BranchStore.h"
#include "people/GatehouseStore.h"
#include "people/ItemStore.h"
#include "people/SupplierStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <functional>
#include <map>

using namespace tramonel;
using data::Database;
using data::Engine;
using people::Supplier;
using test::Fixture;

namespace {

// A new row of a registry through its store, and how a test adds one directly.
struct Adding {
    // table and idColumn are pasted into the count query with arg rather than bound, because SQL
    // parameters cannot name a table or a column.
    QString table;
    QString idColumn;
    // Saves one row through the store and returns the identifier the store chose; the supplier
    // entry saves a default Supplier, so no field values are involved.
    std::function<qint64(const Database&)> insert;
    std::function<void(const Fixture&, qint64)> existing;
};

// A function-local static, built on first use. Its keys label the data rows and are looked up with
// at, so a key missing here throws std::out_of_range inside the test.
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

// Reads only the first row and returns an empty map when there is none, so a missing row fails the
// comparison instead of crashing. Keys are lowercased so they match whatever case the engine
// reports. Nulls become an invalid QVariant and every other value becomes its text, so an
// identifier compares as "1".
QVariantMap row(const Database& db, const QString& sql, const data::Params& params)
{
    QVariantMap out;
    QSqlQuery q = db.query(sql, params);
    if (!q.next())
        return out;
    for (int i = 0; i < q.record().count(); ++i)
        out.insert(q.record().fieldName(i).toLower(), q.value(i).isNull() ? QVariant() : q.value(i).toString());
    return out;
}

// Quotes sit in several fields so a statement built by pasting text would break; ativo false
// should come back as situacao "I".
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

class TestPartnerStores : public QObject {
    Q_OBJECT
private slots:
    // The identifier is taken when saving: 1 in an empty table, the largest plus one after.
    void newIdentifiers_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("registry");
        QTest::addColumn<int>("stored");
        QTest::addColumn<qint64>("expected");
        // Each engine and registry gets two rows: an empty table that expects 1, and a table
        // holding identifiers 2 and 7 that expects 8.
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
        // Two rows are planted so the expected 8 can only come from the largest identifier plus
        // one; a row count would give 3.
        if (stored > 0) {
            a.existing(Fixture(t.db()), 2);
            a.existing(Fixture(t.db()), stored);
        }
        QCOMPARE(a.insert(t.db()), expected);
        QCOMPARE(t.db()
                     .scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2 = :id").arg(a.table, a.idColumn),
                         { { ":id", expected } })
                     .toInt(),
            1);
    }

    void supplierRoundTrip_data() { test::addEngineRows(); }
    // Every value is data: apostrophes included, stored and read back as typed.
    void supplierRoundTrip()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const people::SupplierStore store(t.db());
        const Supplier s = withApostrophes();
        const qint64 id = store.insert(s);
        // The map must match exactly, so the stored row may have no columns beyond these ten.
        // ativo has no column of its own, and false appears as situacao "I".
        QCOMPARE(row(t.db(), "SELECT * FROM fornecedor WHERE idfornec = :id", { { ":id", id } }),
            (QVariantMap { { "idfornec", "1" }, { "razaosocial", s.razaosocial }, { "fantasia", s.fantasia },
                { "cnpj", s.cnpj }, { "situacao", "I" }, { "cep", s.cep }, { "endereco", s.endereco },
                { "cidade", s.cidade }, { "pais", s.pais }, { "uf", s.uf } }));
        QCOMPARE(store.get(id), std::optional<Supplier>(s));

        Supplier changed = s;
        changed.ativo = true;
        changed.fantasia.clear(); // an edit is not checked: the empty name is saved
        QVERIFY(store.update(id, changed));
        QCOMPARE(store.get(id), std::optional<Supplier>(changed));
        // The empty fantasia is stored as NULL, yet get above returned the empty string, so
        // reading maps NULL back to empty.
        QVERIFY(t.db().scalar("SELECT fantasia FROM fornecedor WHERE idfornec = :id", { { ":id", id } }).isNull());
        // A missing identifier makes update return false rather than throw, and get returns
        // nullopt for it.
        QVERIFY(!store.update(id + 1, changed));
        QCOMPARE(store.get(id + 1), std::nullopt);
    }

    // Only "I" is inactive.
    void supplierSituation_data()
    {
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
        // set writes situacao as given, bypassing the store, so values the store would never
        // write, such as "X" or NULL, can be read back.
        Fixture(t.db()).supplier(4).name("P").set("situacao", stored);
        const auto s = people::SupplierStore(t.db()).get(4);
        QVERIFY(s);
        QCOMPARE(s->ativo, ativo);
    }

    // A supplier named on a fueling, a trip expense or as a bank transaction's payee
    // stays; one named nowhere goes.
    void supplierRemoval_data()
    {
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
        // Each payee row has tipodestinatario 1 and iddestinatario 5; only these rows should add
        // to use.transactions.
        for (int i = 1; i <= transactions; ++i)
            db.exec("INSERT INTO transacoes (idtransacoes, iddestinatario, tipodestinatario) VALUES (:id, 5, 1)",
                { { ":id", i } });
        // Another supplier's use does not count, nor an employee or client of the same number.
        db.exec("INSERT INTO despesa (iddespesa, codfornec) VALUES (99, 6)");
        db.exec("INSERT INTO transacoes (idtransacoes, iddestinatario, tipodestinatario) VALUES (98, 5, 3)");
        db.exec("INSERT INTO transacoes (idtransacoes, iddestinatario, tipodestinatario) VALUES (99, 5, 2)");

        // remove reports the use counts whether or not it deletes; supplier 5 goes only when all
        // three counts are zero.
        const people::SupplierUse use = people::SupplierStore(db).remove(5);
        QCOMPARE(use.fuelings, qint64(fuelings));
        QCOMPARE(use.expenses, qint64(expenses));
        QCOMPARE(use.transactions, qint64(transactions));
        // For example, the "on both" row has 1 + 3 + 0 = 4 uses, so supplier 5 stays and both
        // suppliers remain. "unused" sums to 0 and leaves only supplier 6, proving nothing else
        // was deleted.
        const bool kept = fuelings + expenses + transactions > 0;
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM fornecedor WHERE idfornec = 5").toInt(), kept ? 1 : 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM fornecedor").toInt(), kept ? 2 : 1);
    }

    void itemsAndGatehouses_data() { test::addEngineRows(); }
    void itemsAndGatehouses()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        const people::ItemStore items(db);
        const qint64 id = items.insert("ÓLEO D'ÁGUA");
        QCOMPARE(items.get(id), std::optional<QString>("ÓLEO D'ÁGUA"));
        QVERIFY(items.update(id, "LAVAGEM 'A SECO'"));
        QCOMPARE(items.get(id), std::optional<QString>("LAVAGEM 'A SECO'"));
        // An empty name is stored as none, with its own number.
        const qint64 empty = items.insert(QString());
        QCOMPARE(empty, id + 1);
        QVERIFY(db.scalar("SELECT item FROM item WHERE iditem = :id", { { ":id", empty } }).isNull());

        // Branch 3 is planted before branch 1, so the listing's order cannot come from insertion
        // order.
        Fixture(db).branch(3).name("FILIAL D'OESTE");
        Fixture(db).branch(1).name("MATRIZ");
        const people::BranchStore branches(db);
        // codeNames formats each branch as "code - name" and orders them by code.
        QCOMPARE(branches.codeNames(), (QStringList { "1 - MATRIZ", "3 - FILIAL D'OESTE" }));
        QCOMPARE(branches.idByCodeName("3 - FILIAL D'OESTE").value_or(0), 3);
        // Lookup needs the whole "code - name" text; a bare name or empty text finds nothing,
        // which value_or turns into 0.
        QCOMPARE(branches.idByCodeName("FILIAL D'OESTE").value_or(0), 0);
        QCOMPARE(branches.idByCodeName(QString()).value_or(0), 0);
        // The first argument is the branch code, stored in codfilial; as the first gatehouse, it
        // gets codigoportaria 1.
        const qint64 gate = people::GatehouseStore(db).insert(3, "PORTÃO D'ENTRADA");
        QCOMPARE(row(db, "SELECT * FROM portaria WHERE codigoportaria = :id", { { ":id", gate } }),
            (QVariantMap { { "codigoportaria", "1" }, { "codfilial", "3" }, { "portaria", "PORTÃO D'ENTRADA" } }));
    }
};

QTEST_GUILESS_MAIN(TestPartnerStores)
#include "tst_partnerstores.moc"
