/*
 * Tests usesOf and removeUnlessUsed. Each reference pairs a count query on :id with a plural label
 * and an optional singular one. The functions count the rows naming a registry row and delete it
 * only when every count is zero. makeTables builds three tables with the requested number of
 * referencing rows.
 */
#include "data/InUse.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;

namespace {

// A registry row (pai) that two kinds of rows may name.
const std::vector<data::Reference> references {
    { "SELECT COUNT(*) FROM filho WHERE pai = :id", "%1 filhos", "%1 filho" },
    { "SELECT COUNT(*) FROM nota WHERE pai = :id", "%1 nota(s)" },
};

// Registry rows 1 and 2 exist; the requested children and notes all name row 1. The extra child of
// row 2 makes the filho total children + 1.
void makeTables(const Database& db, int children, int notes)
{
    db.exec("CREATE TABLE pai (id INTEGER PRIMARY KEY)");
    db.exec("CREATE TABLE filho (id INTEGER PRIMARY KEY, pai INTEGER)");
    db.exec("CREATE TABLE nota (id INTEGER PRIMARY KEY, pai INTEGER)");
    db.exec("INSERT INTO pai (id) VALUES (1)");
    db.exec("INSERT INTO pai (id) VALUES (2)");
    for (int i = 1; i <= children; ++i)
        db.exec("INSERT INTO filho (id, pai) VALUES (:id, 1)", { { ":id", i } });
    for (int i = 1; i <= notes; ++i)
        db.exec("INSERT INTO nota (id, pai) VALUES (:id, 1)", { { ":id", i } });
    // Rows naming another registry row never count.
    db.exec("INSERT INTO filho (id, pai) VALUES (100, 2)");
}

// Counts every row of the named table; the table name is concatenated, so it must be a fixed
// identifier.
int rows(const Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

} // namespace

class TestInUse : public QObject {
    Q_OBJECT
private slots:
    // The refusal names the kinds that have rows, with their counts, in the references'
    // order; the row goes only when nothing names it.
    void removeUnlessUsed_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("notes");
        QTest::addColumn<QString>("listed");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            QTest::newRow(qPrintable(n + "unused")) << int(e) << 0 << 0 << "";
            QTest::newRow(qPrintable(n + "one child")) << int(e) << 1 << 0 << "1 filho";
            QTest::newRow(qPrintable(n + "children")) << int(e) << 3 << 0 << "3 filhos";
            QTest::newRow(qPrintable(n + "one note")) << int(e) << 0 << 1 << "1 nota(s)";
            // Kinds are joined with " e ". A count of 1 uses the singular label when one is given,
            // so a child reads "1 filho" while a note keeps "1 nota(s)".
            QTest::newRow(qPrintable(n + "both")) << int(e) << 2 << 5 << "2 filhos e 5 nota(s)";
        }
    }
    void removeUnlessUsed()
    {
        QFETCH(int, engine);
        QFETCH(int, children);
        QFETCH(int, notes);
        QFETCH(QString, listed);
        test::TestDatabase t(Engine(engine), false);
        const Database& db = t.db();
        makeTables(db, children, notes);

        // usesOf counts without deleting, so its counts must equal those reported by
        // removeUnlessUsed.
        const data::InUse before = data::usesOf(db, 1, references);
        const data::InUse use = data::removeUnlessUsed(db, 1, references, "DELETE FROM pai WHERE id = :id");
        QCOMPARE(use.counts(), (QList<qint64> { children, notes }));
        QCOMPARE(before.counts(), use.counts());
        QCOMPARE(use.any(), children + notes > 0);
        QCOMPARE(use.listed(), listed);
        // Registry row 2 always remains; row 1 goes only when unused.
        QCOMPARE(rows(db, "pai"), use.any() ? 2 : 1);
        // Referencing rows are never deleted.
        QCOMPARE(rows(db, "filho"), children + 1);
    }

    // A refusal inside a larger save leaves that save able to commit.
    void aRefusalDoesNotSpoilAnOuterTransaction_data() { test::addEngineRows(); }
    void aRefusalDoesNotSpoilAnOuterTransaction()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        const Database& db = t.db();
        makeTables(db, 1, 0);
        {
            // Row 3 is inserted in the outer transaction before the refused removal of row 1.
            data::Transaction outer(db);
            db.exec("INSERT INTO pai (id) VALUES (3)");
            QVERIFY(data::removeUnlessUsed(db, 1, references, "DELETE FROM pai WHERE id = :id").any());
            outer.commit();
        }
        // Rows 1, 2 and 3: the refusal kept row 1, and the outer insert still committed.
        QCOMPARE(rows(db, "pai"), 3);
    }
};

QTEST_GUILESS_MAIN(TestInUse)
#include "tst_inuse.moc"
