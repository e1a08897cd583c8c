/*
 * Tests the database layer on each engine that test::engines lists: binding values, nested
 * Transaction guards, new-identifier helpers, error text and logging, reading stored dates and
 * locks between connections. Most tests build a TestDatabase and a scratch table, then use insert
 * and count to see which rows survived. Nested Transactions share one real transaction: an inner
 * commit counts only when the outer one commits, and an inner rollback or a caught failing
 * statement makes the outer commit throw DbError and undo everything. The new-identifier helpers
 * retry once after a unique violation only when no outer transaction is open. ErrorLog is global,
 * so tests set its path and user and then clear them.
 */
#include "data/Database.h"
#include "data/ErrorLog.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tramonel;
using data::Database;
using data::DbError;
using data::Engine;
using data::Transaction;

namespace {

// One column per kind of bound value the tests use: integer key, short text, timestamp and a
// two-decimal numeric.
void makeScratch(const Database& db)
{
    db.exec("CREATE TABLE scratch (id INTEGER PRIMARY KEY, nome VARCHAR(10), quando TIMESTAMP, valor NUMERIC(10,2))");
}

// Rows in scratch; tests read it to see what a rollback left behind.
int count(const Database& db)
{
    return db.scalar("SELECT COUNT(*) FROM scratch").toInt();
}

// Inserts only the key; a repeated id throws DbError as a unique violation.
void insert(const Database& db, int id)
{
    db.exec("INSERT INTO scratch (id) VALUES (:id)", { { ":id", id } });
}

// Ways an inner part of an operation fails while the outer part goes on to commit.
using InnerFailure = std::function<void(const Database&)>;

// Opens a nested Transaction, inserts id 2 and lets the guard end without commit, which rolls the
// inner part back.
InnerFailure innerRollback()
{
    return [](const Database& db) {
        Transaction inner(db);
        insert(db, 2);
    }; // not committed
}

// Inserts id 1, which the caller already inserted, and swallows the DbError, so only the layer
// knows of the failure.
InnerFailure failedStatementCaught()
{
    return [](const Database& db) {
        try {
            insert(db, 1); // duplicate key
        } catch (const DbError&) {
        }
    };
}

// The inner rollback comes first, then a sibling that commits; that later commit must not hide the
// earlier rollback.
InnerFailure innerCommitAfterSiblingRollback()
{
    return [](const Database& db) {
        innerRollback()(db);
        Transaction sibling(db);
        insert(db, 3);
        sibling.commit();
    };
}

// Returns the non-empty lines of a UTF-8 file, or an empty list when it cannot be opened.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A statement that fails at its fourth row, after rows were already produced.
QString failsAtFourthRow(Engine engine)
{
    // SQLite has no error for a division by zero; abs() of the smallest integer is one.
    return engine == Engine::Sqlite
        ? "SELECT id, CASE WHEN id = 4 THEN abs(-9223372036854775807 - 1) ELSE id END AS v FROM scratch"
        : "SELECT id, CASE WHEN id = 4 THEN 1 / (id - 4) ELSE id END AS v FROM scratch";
}

} // namespace

// Registers the std::function type so it can be a QTest data column.
Q_DECLARE_METATYPE(InnerFailure)

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A failed statement inside a transaction is freed only after the rollback.
        QTest::failOnWarning(QRegularExpression("Unable to free statement"));
        // Runs before each test, so a connection closed while still in use also fails that test.
        QTest::failOnWarning(QRegularExpression("connection .* is still in use"));
    }

    void bindsValuesAsData_data() { test::addEngineRows(); }
    void bindsValuesAsData()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        const QString tricky = "D'AVILA";
        // The name carries a quote and the date and number go in as QVariants, all bound as
        // parameters rather than written into the SQL text.
        t.db().exec("INSERT INTO scratch (id, nome, quando, valor) VALUES (:id, :nome, :quando, :valor)",
            { { ":id", 1 }, { ":nome", tricky }, { ":quando", QDate(2026, 3, 5) }, { ":valor", 1234.56 } });
        // The empty string of id 2 becomes NULL, as the counts below check.
        t.db().exec("INSERT INTO scratch (id, nome) VALUES (:id, :nome)", { { ":id", 2 }, { ":nome", QString("") } });

        QCOMPARE(t.db().scalar("SELECT nome FROM scratch WHERE nome = :n", { { ":n", tricky } }).toString(), tricky);
        // Empty text is stored as NULL, so it is never found by equality.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM scratch WHERE nome IS NULL").toInt(), 1);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM scratch WHERE nome = :n", { { ":n", QString("") } }).toInt(), 0);
        // Dates compare as dates on both engines.
        QCOMPARE(t.db()
                     .scalar("SELECT COUNT(*) FROM scratch WHERE quando BETWEEN :a AND :b",
                         { { ":a", QDate(2026, 3, 5) }, { ":b", QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)) } })
                     .toInt(),
            1);
        // toDate and toNumber turn what each driver returns back into a QDate and a double.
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
            // The second insert throws inside this scope, so tx is destroyed without commit and
            // rolls back; the catch sees a unique violation and no row remains.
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
                // An inner commit leaves the outer transaction open; only the outer commit writes
                // id 2.
                Transaction inner(t.db());
                t.db().exec("INSERT INTO scratch (id) VALUES (2)");
                inner.commit();
            }
            QVERIFY(t.db().inTransaction());
            outer.commit();
        }
        QCOMPARE(count(t.db()), 1);

        {
            // Leaving the scope without commit undoes id 3, so the count stays 1.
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
        // nextId gives the largest id plus one, which is 1 for an empty table.
        QCOMPARE(data::nextId(t.db(), "scratch", "id"), 1);
        int calls = 0;
        // The first call finds id 1 already taken and fails with a unique violation;
        // insertWithNewId calls again with 2, which is inserted.
        const qint64 used = data::insertWithNewId(t.db(), "scratch", "id", [&](qint64 id) {
            if (calls++ == 0) // another workstation takes the number first
                t.db().exec("INSERT INTO scratch (id) VALUES (:id)", { { ":id", id } });
            t.db().exec("INSERT INTO scratch (id) VALUES (:id)", { { ":id", id } });
        });
        QCOMPARE(calls, 2);
        QCOMPARE(used, 2);
        QCOMPARE(data::nextId(t.db(), "scratch", "id"), 3);
    }

    // Whatever failed inside an operation, its commit reports the failure and nothing of
    // it stays, not even what ran after the failure.
    void commitAfterInnerFailureThrows_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<InnerFailure>("failure");
        // Three rows per engine, one for each kind of inner failure.
        for (Engine e : test::engines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " inner rollback") << int(e) << innerRollback();
            QTest::newRow(n + " failed statement caught") << int(e) << failedStatementCaught();
            QTest::newRow(n + " inner commit after sibling rollback") << int(e) << innerCommitAfterSiblingRollback();
        }
    }
    void commitAfterInnerFailureThrows()
    {
        QFETCH(int, engine);
        QFETCH(InnerFailure, failure);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        try {
            // Id 1 is written before the inner failure; the outer commit must still undo it,
            // leaving zero rows.
            Transaction outer(t.db());
            insert(t.db(), 1);
            try {
                failure(t.db());
            } catch (const DbError&) {
                // a sibling commit may already refuse; the outer commit must too
            }
            try {
                insert(t.db(), 4); // would be saved on its own if the inner failure had ended the transaction
            } catch (const DbError&) {
                // PostgreSQL refuses statements in a transaction that had an error
            }
            outer.commit();
            QFAIL("the commit should have failed");
        } catch (const DbError& e) {
            // The error text must say the work was undone ("desfeito").
            QVERIFY2(e.text().contains("desfeito"), qPrintable(e.text()));
        }
        // After the failed commit no transaction stays open, and a fresh one commits id 5
        // normally.
        QVERIFY(!t.db().inTransaction());
        QCOMPARE(count(t.db()), 0);
        // The connection is usable again.
        {
            Transaction tx(t.db());
            insert(t.db(), 5);
            tx.commit();
        }
        QCOMPARE(count(t.db()), 1);
    }

    // Both helpers retry once on a taken number when they are on their own, and never
    // inside an outer transaction (its caller is the one to run everything again).
    void retriesOnlyOutsideTransactions_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("viaSave");
        QTest::addColumn<bool>("outer");
        QTest::addColumn<int>("conflicts");
        QTest::addColumn<int>("calls");
        QTest::addColumn<bool>("saved");
        for (Engine e : test::engines()) {
            for (bool viaSave : { false, true }) {
                const QByteArray n = test::engineName(e).toUtf8() + (viaSave ? " saveWithRetry" : " insertWithNewId");
                // Alone, one conflict succeeds on the second call; alone, two conflicts stop after
                // two calls and throw; inside an outer transaction the first conflict throws at
                // once for the caller to handle.
                QTest::newRow(n + ", alone, one conflict") << int(e) << viaSave << false << 1 << 2 << true;
                QTest::newRow(n + ", alone, two conflicts") << int(e) << viaSave << false << 2 << 2 << false;
                QTest::newRow(n + ", inside, one conflict") << int(e) << viaSave << true << 1 << 1 << false;
            }
        }
    }
    void retriesOnlyOutsideTransactions()
    {
        QFETCH(int, engine);
        QFETCH(bool, viaSave);
        QFETCH(bool, outer);
        QFETCH(int, conflicts);
        QFETCH(int, calls);
        QFETCH(bool, saved);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        const Database& db = t.db();
        int made = 0;
        // Another workstation takes the number just before each of the first attempts.
        auto attempt = [&](qint64 id) {
            // For the first conflicts calls the key about to be used is inserted first, so the
            // insert below it violates the key.
            if (made++ < conflicts)
                insert(db, int(id) + 100);
            db.exec("INSERT INTO scratch (id) VALUES (:id)", { { ":id", id + 100 } });
        };
        // saveWithRetry reruns the whole lambda, which asks nextId itself, while insertWithNewId
        // passes the id into attempt.
        auto run = [&] {
            if (viaSave)
                data::saveWithRetry(db, [&] {
                    attempt(data::nextId(db, "scratch", "id"));
                    return 0;
                });
            else
                data::insertWithNewId(db, "scratch", "id", attempt);
        };
        bool ok = true;
        try {
            if (outer) {
                Transaction tx(db);
                run();
                tx.commit();
            } else {
                run();
            }
        } catch (const DbError&) {
            ok = false;
        }
        // made counts attempts: 2 when alone, 1 inside a transaction.
        QCOMPARE(made, calls);
        QCOMPARE(ok, saved);
        QVERIFY(!db.inTransaction());
    }

    void errorKeepsStatement_data() { test::addEngineRows(); }
    void errorKeepsStatement()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        const QString sql = "INSERT INTO scratch (id, nome) VALUES (:id, :nome)";
        t.db().exec(sql, { { ":id", 1 }, { ":nome", QString("A") } });
        try {
            t.db().exec(sql, { { ":id", 1 }, { ":nome", QString("B") } });
            QFAIL("the duplicate should fail");
        } catch (const DbError& e) {
            // The DbError carries the statement exactly as it was passed to exec.
            QCOMPARE(e.statement(), sql);
            QVERIFY(e.isUniqueViolation());
        }
    }

    // A failing statement leaves one line: time, user, the driver's text and the
    // statement as written; never a bound value, not even one the driver repeats.
    void errorsAreLogged_data() { test::addEngineRows(); }
    void errorsAreLogged()
    {
        QFETCH(int, engine);
        QTemporaryDir dir;
        // ErrorLog is global; path and user are cleared right after the failing exec, so later
        // tests do not write into this directory.
        data::ErrorLog::setPath(dir.filePath("erros.log"));
        data::ErrorLog::setUser("ANA");
        test::TestDatabase t(Engine(engine), false);
        t.db().exec("CREATE TABLE segredo (id INTEGER NOT NULL, senha VARCHAR(40))");
        const QString sql = "INSERT INTO segredo (id, senha)\nVALUES (:id, :senha)";
        QVERIFY_THROWS_EXCEPTION(
            DbError, t.db().exec(sql, { { ":id", QVariant() }, { ":senha", QString("SEGREDO-123") } }));
        data::ErrorLog::setPath({});
        data::ErrorLog::setUser({});

        const QStringList lines = readLines(dir.filePath("erros.log"));
        QCOMPARE(lines.size(), 1);
        const QString line = lines.first();
        // The line must begin with an ISO date-time with milliseconds, any zone text, then a
        // space.
        static const QRegularExpression when(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}\S* )");
        QVERIFY2(when.match(line).hasMatch(), qPrintable(line));
        QVERIFY2(line.contains("usuário=ANA"), qPrintable(line));
        // The newline in the statement is written as a space, which keeps the entry on one line.
        QVERIFY2(line.contains("sql=INSERT INTO segredo (id, senha) VALUES (:id, :senha)"), qPrintable(line));
        QVERIFY2(!line.contains("SEGREDO-123"), qPrintable(line));
    }

    void logRotatesBySize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("erros.log");
        data::ErrorLog::setPath(path);
        // Limits the file to 400 bytes and keeps three older files, .1 to .3, which the checks
        // below require to exist.
        data::ErrorLog::setRotation(400, 3);
        for (int i = 0; i < 40; ++i)
            data::ErrorLog::write(QString("erro número %1").arg(i, 3, 10, QChar('0')), "SELECT 1");
        // Set back to 1 MiB before the path is cleared.
        data::ErrorLog::setRotation(1024 * 1024, 3);
        data::ErrorLog::setPath({});

        for (const QString& name : { path, path + ".1", path + ".2", path + ".3" }) {
            QVERIFY2(QFile::exists(name), qPrintable(name));
            QVERIFY2(QFile(name).size() <= 400, qPrintable(name));
        }
        QVERIFY(!QFile::exists(path + ".4"));
        QVERIFY(readLines(path).last().contains("erro número 039"));
        // The files hold consecutive lines, oldest in the highest number.
        const QStringList older = readLines(path + ".1");
        const QStringList newer = readLines(path);
        // The last number in .1 plus one must equal the first number in the current file, so no
        // line was lost at the rotation.
        const int lastOlder = older.last().section("erro número ", 1).left(3).toInt();
        const int firstNewer = newer.first().section("erro número ", 1).left(3).toInt();
        QCOMPARE(firstNewer, lastOlder + 1);
    }

    // A statement that fails after it began returning rows is an error, not a shorter list.
    void failureBetweenRowsIsAnError_data() { test::addEngineRows(); }
    void failureBetweenRowsIsAnError()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        for (int id = 1; id <= 6; ++id)
            insert(t.db(), id);
        // Rows before id 4 are produced before it fails; fetch must throw instead of returning
        // them as a shorter list, and the count shows the table unchanged.
        QVERIFY_THROWS_EXCEPTION(DbError, data::Rows::fetch(t.db(), failsAtFourthRow(Engine(engine))));
        QCOMPARE(count(t.db()), 6);
    }

    void readsStoredDates_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime morning(QDate(2026, 3, 5), QTime(8, 0));
        QTest::newRow("stored text") << QVariant("2026-03-05 08:00:00") << morning;
        // Date-only text reads as the start of that day.
        QTest::newRow("date only") << QVariant("2026-03-05") << QDate(2026, 3, 5).startOfDay();
        QTest::newRow("ISO with T") << QVariant("2026-03-05T08:00:00") << morning;
        QTest::newRow("driver date-time") << QVariant(morning) << morning;
        // An impossible day gives an invalid QDateTime, not a day in March.
        QTest::newRow("impossible day") << QVariant("2026-02-30 00:00:00") << QDateTime();
        QTest::newRow("padded") << QVariant(" 2026-03-05 08:00:00 ") << morning;
        QTest::newRow("garbage") << QVariant("05/03/2026") << QDateTime();
        // A null QVariant of type QString, as a driver gives for NULL, reads as an invalid
        // date-time.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << QDateTime();
    }
    void readsStoredDates()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDateTime, expected);
        QCOMPARE(data::toDateTime(stored), expected);
        // The date alone takes a shorter road for stored text; it must agree.
        QCOMPARE(data::toDate(stored), expected.date());
    }

    void openFailureNamesWhatWasTried()
    {
        data::ConnectionSettings s;
        s.engine = Engine::Sqlite;
        // The path lies under a directory that does not exist, so opening fails; the error must
        // name that path.
        s.sqlitePath = "/proc/no-such-place/tramonel.db";
        try {
            Database::open(s, "bad");
            QFAIL("opening should fail");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains("/proc/no-such-place/tramonel.db"), qPrintable(e.text()));
        }
    }

    // A writing transaction keeps other writers out from its first statement, even one
    // that only reads: two workstations cannot both read the same "largest plus one".
    void writeTransactionBeginsImmediately()
    {
        test::TestDatabase t(Engine::Sqlite, false);
        makeScratch(t.db());
        // A second connection to the same SQLite file; busy_timeout 0 makes it fail at once
        // instead of waiting for the lock.
        Database other = Database::open(t.settings(), "other");
        other.exec("PRAGMA busy_timeout = 0");
        {
            Transaction tx(t.db());
            // Only a read so far, yet the other connection's insert must already be refused as
            // locked.
            QCOMPARE(data::nextId(t.db(), "scratch", "id"), 1);
            try {
                insert(other, 1);
                QFAIL("another connection wrote inside an open write transaction");
            } catch (const DbError& e) {
                QVERIFY2(e.text().contains("locked"), qPrintable(e.text()));
            }
            insert(t.db(), 1);
            tx.commit();
        }
        // Once the commit is done the other connection can write, and both rows are there.
        insert(other, 2);
        QCOMPARE(count(t.db()), 2);
        other.close();
    }

    // On PostgreSQL taking a new identifier holds a lock on its table, seen by every other
    // connection, until the transaction ends; a lone insert holds it while it inserts.
    void newIdsAreTakenUnderALock_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("inside a transaction") << true;
        QTest::newRow("lone insert") << false;
    }
    void newIdsAreTakenUnderALock()
    {
        QFETCH(bool, inTransaction);
        // Runs only when test::engines includes PostgreSQL.
        if (!test::engines().contains(Engine::Postgres))
            QSKIP("TRAMONEL_TEST_PG not set");
        test::TestDatabase t(Engine::Postgres, false);
        makeScratch(t.db());
        t.db().exec("CREATE TABLE outra (id INTEGER PRIMARY KEY)");
        Database other = Database::open(t.settings(), "other");
        // The backend process id of the main connection, so the other connection can count the
        // advisory locks granted to it in pg_locks.
        const qint64 pid = t.db().scalar("SELECT pg_backend_pid()").toLongLong();
        const auto locksHeld = [&] {
            return other
                .scalar("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = :pid AND granted",
                    { { ":pid", pid } })
                .toInt();
        };
        QCOMPARE(locksHeld(), 0);
        int whileInserting = -1;
        const auto insertBoth = [&] {
            for (const char* table : { "scratch", "outra" })
                data::insertWithNewId(t.db(), table, "id", [&](qint64 id) {
                    // Keeps the most locks seen while inserting: 2 inside a transaction, since the
                    // first table's lock is still held during the second insert, and 1 for lone
                    // inserts.
                    whileInserting = std::max(whileInserting, locksHeld());
                    t.db().exec(QString("INSERT INTO %1 (id) VALUES (:id)").arg(table), { { ":id", id } });
                });
        };
        if (inTransaction) {
            Transaction tx(t.db());
            insertBoth();
            QCOMPARE(locksHeld(), 2); // one per table, until the commit
            tx.commit();
        } else {
            insertBoth();
        }
        QCOMPARE(whileInserting, inTransaction ? 2 : 1);
        // No lock remains after the commit or after each lone insert.
        QCOMPARE(locksHeld(), 0);
        other.close();
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
