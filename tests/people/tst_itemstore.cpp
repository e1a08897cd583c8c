/*
 * Checks on each engine that ItemStore returns names with quotes and accents unchanged through
 * insert, get and update, and that an empty name still takes the next id while leaving the item
 * column null.
 */
#include "people/ItemStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;

class TestItemStore : public QObject {
    Q_OBJECT
private slots:
    void itemsKeepTheirNamesAsTyped_data() { test::addEngineRows(); }
    void itemsKeepTheirNamesAsTyped()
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
        // Ids follow insert order, so the second insert is expected to be exactly one past the
        // first.
        QCOMPARE(empty, id + 1);
        // The column is read straight from the table, so this checks the stored null and not what
        // get returns.
        QVERIFY(db.scalar("SELECT item FROM item WHERE iditem = :id", { { ":id", empty } }).isNull());
    }
};

QTEST_GUILESS_MAIN(TestItemStore)
#include "tst_itemstore.moc"
