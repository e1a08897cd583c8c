/*
 * Tests the upkeep stores for maintenance orders, maintenance plans and vehicle documents, along
 * with the in-use checks that keep a vehicle, model or supplier from being deleted. Each test that
 * needs a database runs once per engine row: it builds a fresh TestDatabase, seeds the same small
 * fleet with seedFleet, and then drives a store. Results are checked through the store's get, raw
 * row counts, or a list statement fetched into Rows. Refused input must throw DbError and leave
 * the tables as they were. The file-type rule is static and is tested without a database.
 */
#include "data/Rows.h"
#include "fleet/ModelStore.h"
#include "fleet/VehicleStore.h"
#include "people/SupplierStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "upkeep/DocumentStore.h"
#include "upkeep/MaintenanceStore.h"
#include "upkeep/PlanStore.h"

#include <QTest>

using namespace tramonel;
using data::DbError;
using data::Engine;
using upkeep::DocumentStore;
using upkeep::MaintenancePlan;
using upkeep::ScannedFile;

// Lets MaintenancePlan serve as a QTest column type, so the plan test can read it with QFETCH.
Q_DECLARE_METATYPE(tramonel::upkeep::MaintenancePlan)

namespace {

// The table name is pasted into the SQL text, so callers pass only literal table names.
int count(const data::Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

// A vehicle of model 5 at branch 1, with a workshop (supplier 7) and a part (item 3).
void seedFleet(const data::Database& db)
{
    // Fixed ids let order() and the plans refer to these rows: branch 1, model 5, vehicle 1,
    // supplier 7 and item 3. The vehicle is tied to model 5, so a plan for model 5 also covers it.
    const test::Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.model(5).name("FH 540");
    f.vehicle(1).plate("ABC1D23").set("codmodelo", 5);
    f.supplier(7).name("OFICINA D'ESTRADA");
    f.item(3).name("FILTRO DE ÓLEO");
}

// One line has no item and the other points at item 3. The texts carry apostrophes and accented
// letters, so storing them exercises quoting and encoding.
upkeep::MaintenanceOrder order()
{
    upkeep::MaintenanceOrder o;
    o.codveiculo = 1;
    o.codfilial = 1;
    o.tipo = upkeep::preventive;
    o.dataentrada = QDate(2026, 3, 2);
    o.codfornec = 7;
    o.descricao = "TROCA DE ÓLEO E FILTROS D'AR";
    o.itens = { { "TROCA DE ÓLEO", std::nullopt, 1, 350.5 }, { "FILTRO", 3, 2, 89.9 } };
    return o;
}

// The 9-byte header is padded with 'x' up to exactly size bytes; pdf(1000), for example, gives the
// header plus 991 fillers.
QByteArray pdf(qint64 size)
{
    QByteArray bytes("%PDF-1.7\n");
    bytes.append(QByteArray(size - bytes.size(), 'x'));
    return bytes;
}

} // namespace

class TestUpkeepStores : public QObject {
    Q_OBJECT
private slots:
    // An order keeps its lines through insert, update, closing, reopening and the list.
    void orderWithLinesRoundTrips_data() { test::addEngineRows(); }
    void orderWithLinesRoundTrips()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        seedFleet(t.db());
        const upkeep::MaintenanceStore store(t.db());
        upkeep::MaintenanceOrder o = order();
        const qint64 id = store.insert(o);
        // Ids start at 1 in a fresh database.
        QCOMPARE(id, 1);
        QCOMPARE(store.get(id), o);

        o.itens = { { "REVISÃO GERAL", std::nullopt, 1, 1200 } };
        o.codfornec.reset();
        store.update(id, o);
        QCOMPARE(store.get(id), o);
        // One stored line after the update shows that update replaces the order's lines rather
        // than adding to them.
        QCOMPARE(count(t.db(), "manutencaoitem"), 1);

        store.close(id, QDate(2026, 3, 4), 123456.5);
        upkeep::MaintenanceOrder closed = o;
        closed.situacao = upkeep::orderClosed;
        closed.datasaida = QDate(2026, 3, 4);
        closed.hodometro = 123456.5;
        QCOMPARE(store.get(id), closed);

        // The filter's values are branch 1, a date range, the plate and the closed status; the
        // order entered on 2 March is listed under a range that ends on that day.
        const auto closedOrders = upkeep::MaintenanceStore::listStatement(
            { 1, QDate(2026, 3, 1), QDate(2026, 3, 2), "ABC1D23", upkeep::orderClosed });
        const data::Rows listed = data::Rows::fetch(t.db(), closedOrders.sql, closedOrders.params);
        QCOMPARE(listed.count(), 1);
        // The total is the single remaining line, and the workshop name is empty because codfornec
        // was cleared before closing.
        QCOMPARE(listed.number(0, "total"), std::optional<double>(1200));
        QCOMPARE(listed.text(0, "oficina"), QString());

        store.reopen(id);
        // Reopening restores the status, exit date and odometer of the unclosed order exactly.
        QCOMPARE(store.get(id), o);
        QCOMPARE(data::Rows::fetch(t.db(), closedOrders.sql, closedOrders.params).count(), 0);

        // Removing an order also removes its lines.
        store.remove(id);
        QCOMPARE(store.get(id), std::nullopt);
        QCOMPARE(count(t.db(), "manutencaoitem"), 0);
    }

    // A failing line leaves neither the order nor its other lines.
    void orderThatFailsLeavesNothing_data() { test::addEngineRows(); }
    void orderThatFailsLeavesNothing()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        seedFleet(t.db());
        upkeep::MaintenanceOrder o = order();
        // Item 99 is not seeded, so this line breaks a reference.
        o.itens.append({ "PEÇA QUE NÃO EXISTE", 99, 1, 10 });
        QVERIFY_THROWS_EXCEPTION(DbError, upkeep::MaintenanceStore(t.db()).insert(o));
        // Neither table keeps a row, so the order and its lines are written all together or not at
        // all.
        QCOMPARE(count(t.db(), "manutencao"), 0);
        QCOMPARE(count(t.db(), "manutencaoitem"), 0);
    }

    void plansNeedOneTargetAndAnInterval_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<MaintenancePlan>("plan");
        QTest::addColumn<bool>("accepted");
        for (Engine e : test::engines()) {
            // The lambda returns a pointer because a deduced lambda return type drops the
            // reference. Prefixing the engine name keeps the row names unique across engines.
            const auto row
                = [&](const char* name) { return &QTest::newRow(qPrintable(test::engineName(e) + ' ' + name)); };
            *row("model every 20000 km") << int(e) << MaintenancePlan { "TROCA DE ÓLEO", 5, {}, 20000, {} } << true;
            *row("vehicle every 180 days") << int(e) << MaintenancePlan { "FILTROS", {}, 1, {}, 180 } << true;
            *row("km and days") << int(e) << MaintenancePlan { "REVISÃO GERAL", 5, {}, 50000, 365 } << true;
            *row("neither km nor days") << int(e) << MaintenancePlan { "FILTROS", 5, {}, {}, {} } << false;
            *row("zero km and days") << int(e) << MaintenancePlan { "FILTROS", 5, {}, 0, 0 } << false;
            *row("negative days") << int(e) << MaintenancePlan { "FILTROS", 5, {}, 10000, -30 } << false;
            *row("model and vehicle") << int(e) << MaintenancePlan { "FILTROS", 5, 1, 10000, {} } << false;
            *row("no model nor vehicle") << int(e) << MaintenancePlan { "FILTROS", {}, {}, 10000, {} } << false;
        }
    }
    void plansNeedOneTargetAndAnInterval()
    {
        QFETCH(int, engine);
        QFETCH(MaintenancePlan, plan);
        QFETCH(bool, accepted);
        test::TestDatabase t { Engine(engine) };
        seedFleet(t.db());
        const upkeep::PlanStore store(t.db());
        if (accepted) {
            QCOMPARE(store.get(store.insert(plan)), plan);
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, store.insert(plan));
            QCOMPARE(count(t.db(), "planomanutencao"), 0);
            // An edit into the same shape is refused too, and the stored plan kept.
            const MaintenancePlan good { "FILTROS", 5, {}, 10000, {} };
            // This valid plan is the base that the refused shape then tries to overwrite through
            // update.
            const qint64 id = store.insert(good);
            QVERIFY_THROWS_EXCEPTION(DbError, store.update(id, plan));
            QCOMPARE(store.get(id), good);
        }
    }

    // The file rule, by the file's name and first bytes; a refusal names the file.
    void scannedFileRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type"); // empty: refused
        // The length is given explicitly so every byte is kept, whatever the bytes are.
        const QByteArray png("\x89PNG\r\n\x1A\n....", 12);
        const QByteArray jpeg("\xFF\xD8\xFF\xE0....", 8);
        QTest::newRow("pdf") << "crlv.pdf" << pdf(1000) << "PDF";
        // A file of exactly maxFileBytes is accepted, and the extension matches regardless of
        // case; one byte more is refused.
        QTest::newRow("pdf of 10 MB") << "crlv.PDF" << pdf(DocumentStore::maxFileBytes) << "PDF";
        QTest::newRow("pdf of 10 MB and 1 byte") << "crlv.pdf" << pdf(DocumentStore::maxFileBytes + 1) << "";
        QTest::newRow("png") << "ipva.png" << png << "PNG";
        QTest::newRow("jpeg") << "seguro.jpeg" << jpeg << "JPEG";
        QTest::newRow("jpg") << "seguro.jpg" << jpeg << "JPEG";
        QTest::newRow("text") << "anotacoes.txt" << QByteArray("placa ABC1D23") << "";
        // The name alone is not enough: the first bytes must match the type the extension claims.
        QTest::newRow("text named pdf") << "falso.pdf" << QByteArray("placa ABC1D23") << "";
        QTest::newRow("png named pdf") << "trocado.pdf" << png << "";
        // An empty name is refused even when the content is a valid PDF.
        QTest::newRow("no name") << "" << pdf(100) << "";
    }
    void scannedFileRule()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        const ScannedFile file { name, bytes };
        if (!type.isEmpty()) {
            QCOMPARE(DocumentStore::fileType(file), type);
            return;
        }
        try {
            DocumentStore::fileType(file);
            QFAIL("the file should have been refused");
        } catch (const DbError& e) {
            // For the empty-name row, this expects a pair of double quotes with nothing between
            // them.
            QVERIFY2(e.text().contains('"' + name + '"'), qPrintable(e.text()));
        }
    }

    // A document keeps its file in the database; a refused file writes nothing.
    void documentKeepsItsFile_data() { test::addEngineRows(); }
    void documentKeepsItsFile()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        seedFleet(t.db());
        const DocumentStore store(t.db());
        QCOMPARE(store.typeByName("CRONOTACÓGRAFO"), std::optional<qint64>(5));
        QCOMPARE(store.typeName(5), QString("CRONOTACÓGRAFO"));
        // An unknown type id gives an empty string rather than an error.
        QCOMPARE(store.typeName(99), QString());
        QByteArray png("\x89PNG\r\n\x1A\n", 8);
        // Appending every byte value from 0 to 255, NUL included, checks that the stored content
        // survives unchanged.
        for (int i = 0; i < 256; ++i)
            png.append(char(i));
        upkeep::VehicleDocument d { 1, *store.typeByName("CRLV"), "123456789", QDate(2026, 1, 10), QDate(2027, 1, 10),
            180.35, "PAGO D'ANTEMÃO", ScannedFile { "crlv 2026.png", png } };
        const qint64 id = store.insert(d);
        QCOMPARE(store.get(id), d);
        // The type detected from the file is what the tipoarquivo column stores.
        QCOMPARE(t.db().scalar("SELECT tipoarquivo FROM documentoveiculo").toString(), QString("PNG"));

        // A refused file stops both update and insert, and the row already stored keeps its
        // original content.
        d.arquivo = ScannedFile { "crlv.txt", "texto" };
        QVERIFY_THROWS_EXCEPTION(DbError, store.update(id, d));
        QVERIFY_THROWS_EXCEPTION(DbError, store.insert(d));
        QCOMPARE(count(t.db(), "documentoveiculo"), 1);
        QCOMPARE(store.get(id)->arquivo->conteudo, png);

        d.arquivo.reset();
        store.update(id, d);
        // Updating with no file clears the stored file instead of keeping the old one.
        QCOMPARE(store.get(id), d);
        const auto list = DocumentStore::listStatement(1);
        const data::Rows rows = data::Rows::fetch(t.db(), list.sql, list.params);
        QCOMPARE(rows.count(), 1);
        // The list joins in the document type's name.
        QCOMPARE(rows.text(0, "tipodocumento"), QString("CRLV"));
    }

    // A vehicle with orders, documents or a plan of its own is kept, named by what it has,
    // and so is an order's workshop; a model's plans go with the model.
    void vehicleInUseIsKept_data() { test::addEngineRows(); }
    void vehicleInUseIsKept()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        seedFleet(t.db());
        const fleet::VehicleStore vehicles(t.db());
        upkeep::MaintenanceStore(t.db()).insert(order());
        // remove reports what still refers to the vehicle instead of deleting it.
        const data::InUse withOrder = vehicles.remove(1);
        QCOMPARE(withOrder.listed(), QString("1 ordem de serviço"));
        // The workshop it names is kept as well.
        QCOMPARE(people::SupplierStore(t.db()).remove(7).listed(), QString("1 ordem(ns) de serviço"));

        const DocumentStore documents(t.db());
        documents.insert({ 1, 1, "1", {}, QDate(2027, 1, 1), {}, {}, {} });
        documents.insert({ 1, 2, "2", {}, QDate(2027, 1, 1), {}, {}, {} });
        // A plan of the vehicle's own counts against removing it; the model plan on the next line
        // does not.
        upkeep::PlanStore(t.db()).insert({ "FILTROS", {}, 1, 10000, {} });
        const qint64 modelPlan = upkeep::PlanStore(t.db()).insert({ "FILTROS", 5, {}, 10000, {} });
        // The vehicle row is still there after the refusal.
        QCOMPARE(vehicles.remove(1).listed(), QString("1 ordem de serviço, 2 documentos e 1 plano de manutenção"));
        QCOMPARE(count(t.db(), "veiculo"), 1);

        // Lines are deleted before their orders, since they refer to them.
        t.db().exec("DELETE FROM manutencaoitem");
        t.db().exec("DELETE FROM manutencao");
        t.db().exec("DELETE FROM documentoveiculo");
        t.db().exec("DELETE FROM planomanutencao WHERE codveiculo = 1");
        QVERIFY(!vehicles.remove(1).any());
        // With nothing else referring to it, the model is removed, and its plan is deleted along
        // with it.
        QVERIFY(fleet::ModelStore(t.db()).remove(5).isEmpty());
        QCOMPARE(upkeep::PlanStore(t.db()).get(modelPlan), std::nullopt);
    }
};

// Runs the tests on a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestUpkeepStores)
#include "tst_upkeepstores.moc"
