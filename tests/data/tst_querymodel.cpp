#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

using namespace tramonel;
using data::Database;
using data::DbError;
using data::Engine;
using data::QueryModel;

namespace {

// Rows 1..n with value id * 10 and a name; "ORDER BY id DESC" lists them newest first.
void makeRows(const Database& db, int n)
{
    db.exec("CREATE TABLE scratch (id INTEGER PRIMARY KEY, nome VARCHAR(20), valor NUMERIC(10,2))");
    for (int id = 1; id <= n; ++id)
        db.exec("INSERT INTO scratch (id, nome, valor) VALUES (:id, :nome, :valor)",
            { { ":id", id }, { ":nome", QString("NOME %1").arg(id) }, { ":valor", id * 10.5 } });
}

const QString newestFirst = "SELECT id, nome, valor FROM scratch ORDER BY id DESC";

QList<qint64> ids(const QueryModel& m)
{
    QList<qint64> list;
    for (int row = 0; row < m.rowCount(); ++row)
        list << m.value(row, "id").toLongLong();
    return list;
}

QList<qint64> countdown(int from, int to)
{
    QList<qint64> list;
    for (int id = from; id >= to; --id)
        list << id;
    return list;
}

// Connections the cursors of the models opened and did not close.
int cursorConnections()
{
    int n = 0;
    for (const QString& name : QSqlDatabase::connectionNames())
        n += name.contains("-cursor-") ? 1 : 0;
    return n;
}

} // namespace

class TestQueryModel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression("Unable to free statement|still in use|Query results lost"));
    }

    // A title given to a column replaces the field's name and stays when the list is read
    // again; columns without one keep their field's name.
    void columnTitles()
    {
        test::TestDatabase t;
        makeRows(t.db(), 2);
        QueryModel m(t.db(), { newestFirst });
        QVERIFY(m.setHeaderData(1, Qt::Horizontal, "Razão Social"));
        QVERIFY(!m.setHeaderData(0, Qt::Vertical, "X"));
        m.open();
        m.refresh();
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Razão Social"));
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString().toLower(), QString("id"));
    }

    // The store's titles show over its fields; a grid's title still wins over them, and a
    // field past the store's list keeps its name.
    void storeTitles()
    {
        test::TestDatabase t;
        makeRows(t.db(), 1);
        QueryModel m(t.db(), { newestFirst, {}, { { "Código" }, { "Nome" } } });
        QVERIFY(m.setHeaderData(1, Qt::Horizontal, "Razão Social"));
        m.open();
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("Código"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Razão Social"));
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString().toLower(), QString("valor"));
    }

    // Rows arrive a page at a time, in order, none lost or repeated at the page
    // boundaries, until the last (short) page; then the cursor's connection is gone.
    void readsByPages_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        for (Engine e : test::engines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " 7 rows, pages of 3") << int(e) << 7 << 3;
            QTest::newRow(n + " 6 rows, pages of 3") << int(e) << 6 << 3;
            QTest::newRow(n + " 2 rows, pages of 3") << int(e) << 2 << 3;
            QTest::newRow(n + " 0 rows, pages of 3") << int(e) << 0 << 3;
            QTest::newRow(n + " 5 rows, pages of 1") << int(e) << 5 << 1;
        }
    }
    void readsByPages()
    {
        QFETCH(int, engine);
        QFETCH(int, rows);
        QFETCH(int, page);
        test::TestDatabase t(Engine(engine), false);
        makeRows(t.db(), rows);
        QueryModel m(t.db(), { newestFirst });
        m.setPageSize(page);
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        m.open();
        QCOMPARE(m.rowCount(), qMin(rows, page));
        QCOMPARE(m.columnCount(), 3);

        int pages = 1;
        while (m.canFetchMore()) {
            const int before = m.rowCount();
            m.fetchMore();
            QVERIFY(m.rowCount() - before <= page);
            ++pages;
            QVERIFY2(pages <= rows / page + 2, "the model asks for more pages than there are");
        }
        QVERIFY(m.isComplete());
        QCOMPARE(ids(m), countdown(rows, 1));
        for (int row = 0; row < m.rowCount(); ++row) {
            const qint64 id = rows - row;
            QCOMPARE(m.value(row, "nome").toString(), QString("NOME %1").arg(id));
            QCOMPARE(data::toNumber(m.value(row, "valor")), id * 10.5);
        }
        // Each later page is one insertion of its rows at the end.
        for (const QList<QVariant>& args : std::as_const(inserted)) {
            QVERIFY(args.at(1).toInt() % page == 0);
            QVERIFY(args.at(2).toInt() - args.at(1).toInt() < page);
        }
        QCOMPARE(cursorConnections(), 0);
    }

    // The list is the one of the moment it opened: rows written meanwhile on the shared
    // connection neither repeat nor shift rows across a page boundary.
    void pagesAreOneSnapshot_data() { test::addEngineRows(); }
    void pagesAreOneSnapshot()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeRows(t.db(), 10);
        QueryModel m(t.db(), { newestFirst });
        m.setPageSize(4);
        m.open();
        t.db().exec("INSERT INTO scratch (id, nome) VALUES (11, 'NOVA')");
        t.db().exec("DELETE FROM scratch WHERE id = 5");
        m.fetchAll();
        QCOMPARE(ids(m), countdown(10, 1));
        m.refresh();
        m.fetchAll();
        QCOMPARE(m.rowCount(), 10);
        QCOMPARE(m.value(0, "nome").toString(), QString("NOVA"));
    }

    // Inside a transaction only the shared connection sees what was written: the list
    // is read there, whole.
    void insideTransactionReadsOnSharedConnection_data() { test::addEngineRows(); }
    void insideTransactionReadsOnSharedConnection()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeRows(t.db(), 5);
        data::Transaction tx(t.db());
        t.db().exec("INSERT INTO scratch (id, nome) VALUES (6, 'AINDA NAO GRAVADA')");
        QueryModel m(t.db(), { newestFirst });
        m.setPageSize(2);
        m.open();
        QVERIFY(m.isComplete());
        QCOMPARE(ids(m), countdown(6, 1));
        QCOMPARE(cursorConnections(), 0);
    }

    // Sums cover every row of the statement, read or not, with its bound values, and
    // keep a limit written in it.
    void sumsCoverEveryRow_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("id");
        for (Engine e : test::engines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " all") << int(e) << newestFirst << 0 << 20 * 21 / 2 * 10.5 << 210.0;
            QTest::newRow(n + " filtered")
                << int(e) << "SELECT id, nome, valor FROM scratch WHERE id > :min ORDER BY id" << 15
                << (16 + 17 + 18 + 19 + 20) * 10.5 << 90.0;
            QTest::newRow(n + " none") << int(e) << "SELECT id, nome, valor FROM scratch WHERE id > :min" << 99 << 0.0
                                       << 0.0;
            QTest::newRow(n + " limit kept") << int(e) << "SELECT id, nome, valor FROM scratch ORDER BY id DESC LIMIT 2"
                                             << 0 << (20 + 19) * 10.5 << 39.0;
            QTest::newRow(n + " ordered subquery")
                << int(e)
                << "SELECT s.id, s.nome, s.valor FROM (SELECT * FROM scratch WHERE id <= 3 ORDER BY id) s "
                   "WHERE s.id >= :min"
                << 2 << (2 + 3) * 10.5 << 5.0;
        }
    }
    void sumsCoverEveryRow()
    {
        QFETCH(int, engine);
        QFETCH(QString, sql);
        QFETCH(int, minimum);
        QFETCH(double, valor);
        QFETCH(double, id);
        test::TestDatabase t(Engine(engine), false);
        makeRows(t.db(), 20);
        QueryModel m(t.db());
        m.setPageSize(3);
        m.open({ sql, sql.contains(":min") ? data::Params { { ":min", minimum } } : data::Params {} });
        const QList<double> sums = m.sums({ m.fieldIndex("valor"), m.fieldIndex("id") });
        QCOMPARE(sums.size(), 2);
        QCOMPARE(sums.at(0), valor);
        QCOMPARE(sums.at(1), id);
        QVERIFY(m.rowCount() <= 3);
    }

    // A failure while reading a later page (the view asked for it while painting) is
    // reported by a signal; the rows already shown stay and no more are asked for.
    void failureOnLaterPageIsReported_data() { test::addEngineRows(); }
    void failureOnLaterPageIsReported()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeRows(t.db(), 8);
        // SQLite has no error for a division by zero; abs() of the smallest integer is one.
        // No ordering: both engines then return the rows as stored, one by one.
        const QString boom = Engine(engine) == Engine::Sqlite ? "abs(-9223372036854775807 - 1)" : "1 / (id - 6)";
        QueryModel m(
            t.db(), { QString("SELECT id, CASE WHEN id = 6 THEN %1 ELSE id END AS v FROM scratch").arg(boom) });
        m.setPageSize(2);
        QSignalSpy failed(&m, &QueryModel::fetchFailed);
        m.open();
        m.fetchMore();
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ids(m), (QList<qint64> { 1, 2, 3, 4 }));
        m.fetchMore();
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(!m.canFetchMore());
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(cursorConnections(), 0);
        // The list stays short: whoever needs every row is told, not handed the four.
        QVERIFY_THROWS_EXCEPTION(DbError, m.fetchAll());
        // Reading the rest for a report throws instead.
        m.refresh();
        QVERIFY_THROWS_EXCEPTION(DbError, m.fetchAll());
        QVERIFY(m.isComplete());
    }

    // Closing a list half read, or re-running it, ends its cursor at once.
    void closingEndsTheCursor_data() { test::addEngineRows(); }
    void closingEndsTheCursor()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeRows(t.db(), 50);
        {
            QueryModel m(t.db(), { "SELECT id FROM scratch WHERE id > :min ORDER BY id" }, nullptr);
            m.setPageSize(5);
            m.open({ "SELECT id FROM scratch WHERE id > :min ORDER BY id", { { ":min", 10 } } });
            QCOMPARE(cursorConnections(), 1);
            m.open({ "SELECT id FROM scratch WHERE id > :min ORDER BY id", { { ":min", 40 } } });
            QCOMPARE(cursorConnections(), 1);
            QCOMPARE(ids(m), (QList<qint64> { 41, 42, 43, 44, 45 }));
            m.close();
            QCOMPARE(cursorConnections(), 0);
            QCOMPARE(m.rowCount(), 0);
            m.open();
        }
        QCOMPARE(cursorConnections(), 0);
        // The shared connection was never disturbed.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM scratch").toInt(), 50);
    }

    // Without a page size the whole result is read at once, as before.
    void readsEverythingByDefault_data() { test::addEngineRows(); }
    void readsEverythingByDefault()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeRows(t.db(), 12);
        QueryModel m(t.db(), { newestFirst });
        m.open();
        QVERIFY(!m.canFetchMore());
        QCOMPARE(ids(m), countdown(12, 1));
        QCOMPARE(cursorConnections(), 0);
    }
};

QTEST_GUILESS_MAIN(TestQueryModel)
#include "tst_querymodel.moc"
