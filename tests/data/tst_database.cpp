#include "data/Database.h"
#include "data/SqlValues.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::DbError;
using data::Engine;
using data::Transaction;

namespace {

void makeScratch(const Database& db)
{
    db.exec("CREATE TABLE scratch (id INTEGER PRIMARY KEY, nome VARCHAR(10), quando TIMESTAMP, valor NUMERIC(10,2))");
}

int count(const Database& db)
{
    return db.scalar("SELECT COUNT(*) FROM scratch").toInt();
}

} // namespace

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    void bindsValuesAsData_data() { test::addEngineRows(); }
    void bindsValuesAsData()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        const QString tricky = "D'AVILA";
        t.db().exec("INSERT INTO scratch (id, nome, quando, valor) VALUES (:id, :nome, :quando, :valor)",
            {{":id", 1}, {":nome", tricky}, {":quando", QDate(2026, 3, 5)}, {":valor", 1234.56}});
        t.db().exec("INSERT INTO scratch (id, nome) VALUES (:id, :nome)", {{":id", 2}, {":nome", QString("")}});

        QCOMPARE(t.db().scalar("SELECT nome FROM scratch WHERE nome = :n", {{":n", tricky}}).toString(), tricky);
        // Empty text is stored as NULL, so it is never found by equality.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM scratch WHERE nome IS NULL").toInt(), 1);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM scratch WHERE nome = :n", {{":n", QString("")}}).toInt(), 0);
        // Dates compare as dates on both engines.
        QCOMPARE(t.db()
                     .scalar("SELECT COUNT(*) FROM scratch WHERE quando BETWEEN :a AND :b",
                         {{":a", QDate(2026, 3, 5)}, {":b", QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59))}})
                     .toInt(),
            1);
        QCOMPARE(data::toDate(t.db().scalar("SELECT quando FROM scratch WHERE id = 1")), QDate(2026, 3, 5));
        QCOMPARE(data::toNumber(t.db().scalar("SELECT valor FROM scratch WHERE id = 1")), 1234.56);
    }

    void transactionGuardRollsBack_data() { test::addEngineRows(); }
    void transactionGuardRollsBack()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        try {
            Transaction tx(t.db());
            t.db().exec("INSERT INTO scratch (id) VALUES (1)");
            t.db().exec("INSERT INTO scratch (id) VALUES (1)"); // fails: duplicate key
            tx.commit();
            QFAIL("the duplicate insert should have failed");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
        QCOMPARE(count(t.db()), 0);
        QVERIFY(!t.db().inTransaction());

        {
            Transaction outer(t.db());
            {
                Transaction inner(t.db());
                t.db().exec("INSERT INTO scratch (id) VALUES (2)");
                inner.commit();
            }
            QVERIFY(t.db().inTransaction());
            outer.commit();
        }
        QCOMPARE(count(t.db()), 1);

        {
            Transaction tx(t.db());
            t.db().exec("INSERT INTO scratch (id) VALUES (3)");
        } // not committed
        QCOMPARE(count(t.db()), 1);
    }

    void newIdRetriesOnceAfterConflict_data() { test::addEngineRows(); }
    void newIdRetriesOnceAfterConflict()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        QCOMPARE(data::nextId(t.db(), "scratch", "id"), 1);
        int calls = 0;
        const qint64 used = data::insertWithNewId(t.db(), "scratch", "id", [&](qint64 id) {
            if (calls++ == 0) // another workstation takes the number first
                t.db().exec("INSERT INTO scratch (id) VALUES (:id)", {{":id", id}});
            t.db().exec("INSERT INTO scratch (id) VALUES (:id)", {{":id", id}});
        });
        QCOMPARE(calls, 2);
        QCOMPARE(used, 2);
        QCOMPARE(data::nextId(t.db(), "scratch", "id"), 3);
    }

    void readsStoredDates_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime morning(QDate(2026, 3, 5), QTime(8, 0));
        QTest::newRow("stored text") << QVariant("2026-03-05 08:00:00") << morning;
        QTest::newRow("date only") << QVariant("2026-03-05") << QDate(2026, 3, 5).startOfDay();
        QTest::newRow("ISO with T") << QVariant("2026-03-05T08:00:00") << morning;
        QTest::newRow("driver date-time") << QVariant(morning) << morning;
        QTest::newRow("impossible day") << QVariant("2026-02-30 00:00:00") << QDateTime();
        QTest::newRow("garbage") << QVariant("05/03/2026") << QDateTime();
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << QDateTime();
    }
    void readsStoredDates()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDateTime, expected);
        QCOMPARE(data::toDateTime(stored), expected);
    }

    void openFailureNamesWhatWasTried()
    {
        data::ConnectionSettings s;
        s.engine = Engine::Sqlite;
        s.sqlitePath = "/proc/no-such-place/tramonel.db";
        try {
            Database::open(s, "bad");
            QFAIL("opening should fail");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains("/proc/no-such-place/tramonel.db"), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
