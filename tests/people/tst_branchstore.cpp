/*
 * Tests BranchStore on every engine. The first test covers numbering, reading back, updating and
 * the list statement. The second covers the text forms the drop-downs use, "code - name" and
 * "code-name", and the lookups that turn them back into a code. Names with apostrophes and a
 * fractional street number check that quoting and values survive a round trip.
 */
#include "data/Rows.h"
#include "people/BranchStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;
using people::Branch;
using test::Fixture;

class TestBranchStore : public QObject {
    Q_OBJECT
private slots:
    void branchesSavedTwiceAreTwoBranches_data() { test::addEngineRows(); }
    // Saving the same branch twice gives two branches, numbered 1 and 2; nothing stops duplicates.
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
        QCOMPARE(store.insert(b), 2);
        const data::ListStatement listed = people::BranchStore::listStatement();
        QCOMPARE(data::Rows::fetch(t.db(), listed.sql, listed.params).count(), 2);
        // get returns the branch with its code filled in, so the expected value needs codigo 2.
        b.codigo = 2;
        QCOMPARE(store.get(2), std::optional<Branch>(b));
        b.fantasia = "OESTE 2";
        // An emptied number reads back as empty after the update.
        b.numero.reset();
        store.update(2, b);
        QCOMPARE(store.get(2), std::optional<Branch>(b));
        // Updating branch 2 leaves branch 1 as it was.
        QCOMPARE(store.get(1)->fantasia, QString("D'OESTE"));
        QCOMPARE(store.nameByCode("2"), QString("OESTE 2"));
        // Updating a code that has no row throws instead of silently changing nothing.
        QVERIFY_THROWS_EXCEPTION(data::DbError, store.update(9, b));
    }

    // The drop-downs' forms of a branch, "code - name" and "code-name", and back.
    void codeNames_data() { test::addEngineRows(); }
    // Branches are created as 3 and then 1, yet codeNames lists them by code.
    void codeNames()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        Fixture(db).branch(3).name("FILIAL D'OESTE");
        Fixture(db).branch(1).name("MATRIZ");
        const people::BranchStore branches(db);
        QCOMPARE(branches.codeNames(), (QStringList { "1 - MATRIZ", "3 - FILIAL D'OESTE" }));
        // Only the full "code - name" form resolves. A bare name or an empty text gives nothing,
        // which value_or turns into 0.
        QCOMPARE(branches.idByCodeName("3 - FILIAL D'OESTE").value_or(0), 3);
        QCOMPARE(branches.idByCodeName("FILIAL D'OESTE").value_or(0), 0);
        QCOMPARE(branches.idByCodeName(QString()).value_or(0), 0);
        QCOMPARE(branches.nameByCode("1"), QString("MATRIZ"));
        // Spaces around the code are ignored, and a code that is not a number or is unknown gives
        // an empty name.
        QCOMPARE(branches.nameByCode(" 3 "), QString("FILIAL D'OESTE"));
        QCOMPARE(branches.nameByCode("9"), QString());
        QCOMPARE(branches.nameByCode("X'1"), QString());
        QCOMPARE(branches.compactCodeNames(), (QStringList { "1-MATRIZ", "3-FILIAL D'OESTE" }));
        QCOMPARE(branches.idByCompactCodeName("3-FILIAL D'OESTE"), std::optional<qint64>(3));
        // The compact lookup ignores the letter case of the name but rejects the spaced form.
        QCOMPARE(branches.idByCompactCodeName("3-filial d'oeste"), std::optional<qint64>(3));
        QCOMPARE(branches.idByCompactCodeName("3 - FILIAL D'OESTE"), std::nullopt);
        QCOMPARE(branches.idByCompactCodeName(QString()), std::nullopt);
        // compactCodeNameOf builds an SQL expression from a column expression. Code 9 has no
        // branch, so it yields an empty text.
        QCOMPARE(data::Rows::fetch(db,
                     "SELECT " + people::BranchStore::compactCodeNameOf("v.n")
                         + " AS nome FROM "
                           "(SELECT 3 AS n UNION ALL SELECT 9) v ORDER BY v.n")
                     .texts("nome"),
            (QStringList { "3-FILIAL D'OESTE", "" }));
    }
};

QTEST_GUILESS_MAIN(TestBranchStore)
#include "tst_branchstore.moc"
