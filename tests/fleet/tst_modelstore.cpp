/*
 * Tests ModelStore on its own against each database engine, with no screen. It covers inserting a
 * model from the names of its type, brand and layout, removing a model only when no vehicle uses
 * it, and the lists behind the drop-downs. Two helpers read results back in a form that is the
 * same on every engine: storedModel prints one stored row as column=value texts, and listed runs
 * the store's own list statement. Each case builds a fresh test database, most of them seeded with
 * three models by addModels, so codes and counts start from the same state.
 */
#include "ModelFixture.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "fleet/ModelStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;
using fleet::ModelStore;
using fleet::NewModel;

namespace {

// The stored model as "column=value" texts; "-" for null.
QString storedModel(const data::Database& db, qint64 id)
{
    const data::Rows r = data::Rows::fetch(db,
        "SELECT codmodelo, modelo, quantidadeestepe, codtipomodelo, codmarca, codlayout FROM modelo"
        " WHERE codmodelo = :id",
        { { ":id", id } });
    // A missing row gives "none", so an absent model shows up in the comparison instead of failing
    // inside the loop.
    if (r.isEmpty())
        return "none";
    QStringList parts;
    for (int c = 0; c < r.columnCount(); ++c) {
        const QVariant v = r.value(0, c);
        // Field names are lowered so the text does not depend on the case an engine reports them
        // in.
        parts << r.fields().fieldName(c).toLower() + "="
                + (v.isNull() ? QString("-")
                              : data::displayText(v.typeId() == QMetaType::QString ? v : QVariant(data::toNumber(v))));
    }
    return parts.join(" ");
}

QStringList listed(const data::Database& db)
{
    QStringList out;
    // Uses the store's own statement and parameters, so the test sees exactly the rows the model
    // list reads.
    const data::ListStatement s = ModelStore::listStatement();
    const data::Rows r = data::Rows::fetch(db, s.sql, s.params);
    for (int i = 0; i < r.count(); ++i)
        out << QString("%1 %2 %3")
                   .arg(r.value(i, "codmodelo").toLongLong())
                   .arg(r.text(i, "modelo"), r.text(i, "descricao"));
    return out;
}

} // namespace

class TestModelStore : public QObject {
    Q_OBJECT
private slots:
    // Names are looked up as typed; a name that matches nothing is stored as 0, and a
    // model stored with layout 0 is never listed.
    void insertStoresCodesOfTheNames_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("isListed");
        // For each engine: all names known; a layout that is unknown, in the wrong case or empty,
        // each stored as 0 and not listed; and a type and brand that are unknown, both stored as 0
        // while the model stays listed through layout 4X2.
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // newRow returns a reference; taking its address lets each row below keep streaming
            // values after the engine column.
            const auto row = [&](const char* name) { return &(QTest::newRow(qPrintable(en + name)) << int(e)); };
            *row("all known") << "SEMIRREBOQUE"
                              << "PLANALTO"
                              << "BITREM"
                              << "codtipomodelo=3 codmarca=3 codlayout=8" << true;
            *row("unknown layout") << "SEMIRREBOQUE"
                                   << "PLANALTO"
                                   << "BITREM 9 EIXOS"
                                   << "codtipomodelo=3 codmarca=3 codlayout=0" << false;
            *row("layout in other case") << "SEMIRREBOQUE"
                                         << "PLANALTO"
                                         << "bitrem"
                                         << "codtipomodelo=3 codmarca=3 codlayout=0" << false;
            *row("empty layout") << "SEMIRREBOQUE"
                                 << "PLANALTO"
                                 << ""
                                 << "codtipomodelo=3 codmarca=3 codlayout=0" << false;
            *row("unknown brand and type") << "FOGUETE"
                                           << "ACME"
                                           << "4X2"
                                           << "codtipomodelo=0 codmarca=0 codlayout=1" << true;
        }
    }
    void insertStoresCodesOfTheNames()
    {
        QFETCH(int, engine);
        QFETCH(QString, tipo);
        QFETCH(QString, marca);
        QFETCH(QString, layout);
        QFETCH(QString, stored);
        QFETCH(bool, isListed);
        test::TestDatabase t { Engine(engine) };
        test::addModels(t.db());
        const ModelStore store(t.db());

        // The fields go in as name, spare tyres, type, brand and layout, matching the columns
        // storedModel prints after the code.
        const qint64 id = store.insert({ "GRANELEIRA D'OURO", 2, tipo, marca, layout });
        QCOMPARE(id, 4); // largest plus one
        QCOMPARE(storedModel(t.db(), id), "codmodelo=4 modelo=GRANELEIRA D'OURO quantidadeestepe=2 " + stored);
        QStringList expected { "1 CAVALO D'ELBA 440 4X2", "2 GRANELEIRA 3E CARRETA 3 EIXOS" };
        if (isListed)
            expected << "4 GRANELEIRA D'OURO " + layout;
        QCOMPARE(listed(t.db()), expected);
        // get finds a model only when it would be listed, so an unlisted model reads as absent.
        QCOMPARE(store.get(id).has_value(), isListed);
    }

    void emptySpareTyresAreStoredAsNull_data() { test::addEngineRows(); }
    void emptySpareTyresAreStoredAsNull()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const ModelStore store(t.db());
        // No addModels here, so the table starts empty and the first model gets code 1. The empty
        // spare-tyre count reaches the table as null, printed as -.
        QCOMPARE(store.insert({ "TOCO", std::nullopt, "CAMINHAO", "OUTRA", "4X2" }), 1);
        QCOMPARE(storedModel(t.db(), 1),
            QString("codmodelo=1 modelo=TOCO quantidadeestepe=- codtipomodelo=1 codmarca=5 codlayout=1"));
    }

    // A model a vehicle uses stays, and the store says which vehicles use it.
    void removeRefusesAModelInUse_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("users");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            QTest::newRow(qPrintable(en + "in use")) << int(e) << 1 << QStringList { "ABC1D23", "CAVALO 09" };
            QTest::newRow(qPrintable(en + "unused")) << int(e) << 2 << QStringList {};
            QTest::newRow(qPrintable(en + "unlisted, unused")) << int(e) << 3 << QStringList {};
        }
    }
    void removeRefusesAModelInUse()
    {
        QFETCH(int, engine);
        QFETCH(int, model);
        QFETCH(QStringList, users);
        test::TestDatabase t { Engine(engine) };
        test::addModels(t.db());
        // A second vehicle of model 1 without a plate is named by its description.
        test::Fixture(t.db()).vehicle(9).name("CAVALO 09").set("codmodelo", 1);
        const ModelStore store(t.db());

        // remove hands back the names of the vehicles that use the model, by plate or by
        // description; an empty list means the model was deleted.
        QCOMPARE(store.remove(model), users);
        const int left
            = t.db().scalar("SELECT COUNT(*) FROM modelo WHERE codmodelo = :id", { { ":id", model } }).toInt();
        // A model in use is kept, leaving 1; otherwise it is deleted, leaving 0. The total falls
        // from 3 to 2 only when a model is deleted.
        QCOMPARE(left, users.isEmpty() ? 0 : 1);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM modelo").toInt(), users.isEmpty() ? 2 : 3);
        // Whether it refuses or deletes, remove leaves no transaction open.
        QVERIFY(!t.db().inTransaction());
    }

    void listsForTheDropDowns_data() { test::addEngineRows(); }
    void listsForTheDropDowns()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::addModels(t.db());
        const ModelStore store(t.db());
        // Layouts come in this seeded order, not sorted by name, so BITREM follows the CARRETA
        // rows.
        QCOMPARE(store.layouts(),
            QStringList(
                { "4X2", "6X2", "6X4", "8X2", "8X4", "CARRETA 2 EIXOS", "CARRETA 3 EIXOS", "BITREM", "RODOTREM" }));
        QCOMPARE(store.brands().first(), QString("RODOVIARIA"));
        QCOMPARE(store.types().first(), QString("CAMINHAO"));
        // SEM LAYOUT is model 3; names() includes it even though the model list does not.
        QCOMPARE(store.names(), QStringList({ "CAVALO D'ELBA 440", "GRANELEIRA 3E", "SEM LAYOUT" }));
        QCOMPARE(store.idByName("GRANELEIRA 3E").value_or(0), 2);
        // An empty name finds no model.
        QVERIFY(!store.idByName("").has_value());
    }
};

// Runs without a GUI application, since no screen is built here.
QTEST_GUILESS_MAIN(TestModelStore)
#include "tst_modelstore.moc"
