#include "SaveTypes.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

using namespace tramonel;
using data::DbError;
using data::Engine;

// Each save made of several statements, failing at its first statement, then its second,
// and so on to its last: every time the caller gets the error and the database is as it
// was before the save began.
class TestFailurePoint : public QObject {
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression("Unable to free statement")); }

    void everyStatementFails_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("type");
        for (Engine e : test::engines())
            for (const reliability::SaveType& t : reliability::saveTypes())
                QTest::newRow(qPrintable(test::engineName(e) + " " + t.name)) << int(e) << t.name;
    }
    void everyStatementFails()
    {
        QFETCH(int, engine);
        QFETCH(QString, type);
        const reliability::SaveType& save = *reliability::saveType(type);
        test::TestDatabase t { Engine(engine) };
        const data::Database& db = t.db();
        reliability::seedRegistries(db);
        // Three saves in a row: a fueling update removes its bank transaction (102: no
        // account), creates it again (103), then rewrites it (104).
        for (int value = 2; value <= 4; ++value) {
            const qint64 subject = save.setup(db, value);
            const QStringList before = reliability::snapshot(db);
            int k = 1;
            for (;; ++k) {
                db.failStatementForTesting(k);
                bool threw = false;
                try {
                    save.save(db, subject, value + 100);
                } catch (const DbError&) {
                    threw = true;
                }
                const bool reached = db.statementsSinceHook() >= k;
                db.failStatementForTesting(0);
                if (!reached) {
                    QVERIFY2(!threw, qPrintable(QString("the save failed with no statement made to fail")));
                    break;
                }
                QVERIFY2(threw, qPrintable(QString("statement %1 failed and the save reported success").arg(k)));
                QVERIFY(!db.inTransaction());
                QCOMPARE(reliability::snapshot(db), before);
            }
            // Once no statement failed the save ran whole, and it did change the database.
            QVERIFY2(k > 2, qPrintable(QString("only %1 statement(s)").arg(k - 1)));
            QVERIFY(reliability::snapshot(db) != before);
        }
        // Failed statements were freed once their transaction ended: none is left on the server.
        if (db.engine() == Engine::Postgres)
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt(), 0);
        QCOMPARE(reliability::problems(db), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFailurePoint)
#include "tst_failpoint.moc"
