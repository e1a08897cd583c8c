/*
 * Checks, once per database engine, that inserting a gatehouse for a branch writes one portaria
 * row holding that branch's code and the description exactly as given, apostrophe and accent
 * included.
 */
#include "PeopleFixture.h"
#include "people/GatehouseStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;
using test::Fixture;

class TestGatehouseStore : public QObject {
    Q_OBJECT
private slots:
    // addEngineRows supplies the engine column that the test fetches, so the check runs once for
    // each database engine.
    void gatehouseOfABranch_data() { test::addEngineRows(); }
    void gatehouseOfABranch()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        Fixture(db).branch(3).name("FILIAL D'OESTE");
        const qint64 gate = people::GatehouseStore(db).insert(3, "PORTÃO D'ENTRADA");
        // On a fresh database the first gatehouse is expected to get code 1, and every column of
        // the row is expected as text.
        QCOMPARE(test::storedTexts(db, "SELECT * FROM portaria WHERE codigoportaria = :id", { { ":id", gate } }),
            (QVariantMap { { "codigoportaria", "1" }, { "codfilial", "3" }, { "portaria", "PORTÃO D'ENTRADA" } }));
    }
};

QTEST_GUILESS_MAIN(TestGatehouseStore)
#include "tst_gatehousestore.moc"
