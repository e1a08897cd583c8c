/*
 * Checks how `AccountStore` looks up accounts by description on each database engine. Several
 * accounts share the description "CONTA": one has no bank and two belong to different banks. The
 * test asserts which id each lookup returns, and the list of names at a bank.
 */
#include "finance/AccountStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;
using test::Fixture;

class TestAccountStore : public QObject {
    Q_OBJECT
private slots:
    // An account looked up by description: the lowest number wins, and gives its bank; the
    // entry looks among the chosen bank's accounts only.
    void lookupsByDescription_data() { test::addEngineRows(); }
    // The engine comes from the row added by `addEngineRows`, so the same checks run once per
    // engine.
    void lookupsByDescription()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        const Fixture f(db);
        f.bank(1).name("BANCO");
        f.bank(2).name("OUTRO BANCO");
        f.account(6).name("CONTA").bank(1);
        // Account 2 has no bank. It is also the lowest-numbered "CONTA".
        f.account(2).name("CONTA");
        f.account(9).name("CONTA").bank(2);
        f.account(4).name("POUPANCA").bank(1);
        const finance::AccountStore store(db);

        // Of accounts 2, 6 and 9, `byName` is expected to return 2, together with its null bank.
        const auto account = store.byName("CONTA");
        QVERIFY(account);
        QCOMPARE(account->idconta, 2);
        QVERIFY(account->idbanco.isNull());
        QCOMPARE(store.idByName("CONTA", 1), std::optional<qint64>(6));
        QCOMPARE(store.idByName("CONTA", 2), std::optional<qint64>(9));
        // Bank 0 is expected to give account 2, the bankless account with the lowest number.
        QCOMPARE(store.idByName("CONTA", 0), std::optional<qint64>(2));
        QCOMPARE(store.idByName("POUPANCA", 2), std::nullopt);
        QCOMPARE(store.idByName(QString(), 1), std::nullopt);

        // POUPANCA (account 4) is expected before CONTA (account 6).
        QCOMPARE(store.namesAtBank("BANCO"), (QStringList { "POUPANCA", "CONTA" }));
        QCOMPARE(store.namesAtBank("OUTRO BANCO"), QStringList { "CONTA" });
        QCOMPARE(store.namesAtBank("NENHUM"), QStringList {});
    }
};

QTEST_GUILESS_MAIN(TestAccountStore)
#include "tst_accountstore.moc"
