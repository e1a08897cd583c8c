/*
 * Tests fleet::VehicleStore on its own, with no screens, for each engine a data row names. The
 * tests cover which codes, zeros and nulls a Vehicle's texts become in its row, how get() turns a
 * row back into texts, and how update keeps the number. They also cover how duplicate and too-long
 * values are refused as DbError, the retry when a number is already taken, lookups by plate,
 * refused removal of a vehicle in use, and the listing. Store pairs a seeded test database with a
 * store on it, and test::Fixture writes raw rows, including codes that match no registry row.
 * Expected rows are maps of column to value, compared with COMPARE_ROW.
 */
#include "VehicleFixture.h"
#include "data/Funcoes.h"
#include "fleet/VehicleStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::DbError;
using data::Engine;
using fleet::Vehicle;
using fleet::VehicleStore;
using N = test::VehicleNames;
namespace C = fleet::VehicleColumn;

namespace {

// An invalid QVariant: in an expected row it means the column holds NULL, and as a fixture value
// it writes NULL.
QVariant null()
{
    return {};
}

// Joins the table name into the SQL as it is; the tests pass fixed names only.
int count(const data::Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

// t is declared before store, so the database exists when the store is built on t.db(); the
// registry rows are seeded after both.
struct Store {
    explicit Store(Engine engine)
        : t(engine)
        , store(t.db())
    {
        test::seedVehicleRegistry(t.db());
    }
    const data::Database& db() { return t.db(); }

    test::TestDatabase t;
    VehicleStore store;
};

// Reads the CODVEICULO column of every row, in the listing's order.
QList<qint64> listedIds(const data::Rows& rows)
{
    QList<qint64> ids;
    for (int i = 0; i < rows.count(); ++i)
        ids << rows.value(i, C::CODVEICULO).toLongLong();
    return ids;
}

} // namespace

class TestVehicleStore : public QObject {
    Q_OBJECT
private slots:
    // What each kind of typed vehicle becomes in its row.
    void insertStoresTheRow_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<Vehicle>("vehicle");
        QTest::addColumn<QVariantMap>("expected");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // Returns the new row's QTestData by pointer with the engine already streamed, so each
            // line below goes on with the vehicle and its expected row.
            const auto row = [&](const char* name) { return &(QTest::newRow(qPrintable(en + name)) << int(e)); };
            *row("every field") << test::fullVehicle() << test::fullVehicleRow();

            // An empty fuel name with capacity 0 is stored as code 0, not as NULL.
            Vehicle noSecond = test::fullVehicle();
            noSecond.combustivel2.clear();
            noSecond.capacidade2 = 0;
            *row("no secondary fuel") << noSecond
                                      << test::withValues(test::fullVehicleRow(),
                                             { { "codcombustivel2", 0 }, { "capacidade2", 0 } });

            Vehicle towed = test::fullVehicle();
            towed.motorizado = false;
            *row("not motorised") << towed << test::withValues(test::fullVehicleRow(), { { "motorizado", 0 } });

            // Each name here matches no registry row, so every code is 0. In the store "truck"
            // gives codtipo 0, while typed into the screen's type box it is saved with code 3.
            Vehicle unknown = test::fullVehicle();
            unknown.modelo = "MODELO INEXISTENTE";
            unknown.grupo = "carretas";
            unknown.filial = N::filial; // the name alone is not the list's text
            unknown.centrodecusto = "NENHUM";
            unknown.combustivel1 = "QUEROSENE";
            unknown.tipoproprietario = "OUTRO";
            unknown.tipo = "truck";
            *row("names that match nothing")
                << unknown
                << test::withValues(test::fullVehicleRow(),
                       { { "codmodelo", 0 }, { "codgrupo", 0 }, { "codfilial", 0 }, { "codcentrodecusto", 0 },
                           { "codcombustivel1", 0 }, { "codtipoproprietario", 0 }, { "codtipo", 0 } });

            // A default Vehicle with three fields set. Its empty texts and unset year are written
            // as NULL, while the codes and the capacity are written as 0.
            Vehicle sparse;
            sparse.veiculo = "REBOQUE";
            sparse.placa = "REB0001";
            sparse.motorizado = false;
            *row("empty texts are null") << sparse
                                         << QVariantMap { { "veiculo", "REBOQUE" }, { "placa", "REB0001" },
                                                { "situacao", null() }, { "cidade", null() }, { "renavam", null() },
                                                { "chassi", null() }, { "anofabricado", null() }, { "capacidade1", 0 },
                                                { "codcombustivel2", 0 }, { "codmedida", 0 } };
        }
    }
    void insertStoresTheRow()
    {
        QFETCH(int, engine);
        QFETCH(Vehicle, vehicle);
        QFETCH(QVariantMap, expected);
        Store s { Engine(engine) };
        const qint64 id = s.store.insert(vehicle);
        // The first insert into the empty table gets number 1.
        QCOMPARE(id, 1);
        COMPARE_ROW(test::vehicleRow(s.db(), id), expected);
    }

    // Units are stored in any case and found by the box's upper-case text.
    void unitIsFoundWhateverItsStoredCase_data() { test::addEngineRows(); }
    void unitIsFoundWhateverItsStoredCase()
    {
        QFETCH(int, engine);
        Store s { Engine(engine) };
        // Code 9 is written in mixed case straight into the unit table.
        s.db().exec("INSERT INTO medida (codmedida, unidadedemedida) VALUES (9, 'Tonelada')");
        Vehicle v = test::fullVehicle();
        v.medida = "TONELADA";
        // The upper-case "TONELADA" finds that row, so the vehicle's codmedida is 9.
        QCOMPARE(test::vehicleRow(s.db(), s.store.insert(v)).value("codmedida").toInt(), 9);
    }

    void getShowsTheStoredVehicle_data() { test::addEngineRows(); }
    void getShowsTheStoredVehicle()
    {
        QFETCH(int, engine);
        Store s { Engine(engine) };
        Vehicle v = test::fullVehicle();
        v.motorizado = false;
        const qint64 id = s.store.insert(v);
        // An empty result for a number with no row, as get(id + 1) shows below.
        const auto got = s.store.get(id);
        QVERIFY(got);
        // Both lists name the fields in the same order, so every text read back is compared with
        // the one inserted.
        const QStringList fields { got->veiculo, got->modelo, got->grupo, got->filial, got->centrodecusto,
            got->situacao, got->medida, got->combustivel1, got->combustivel2, got->tipoproprietario,
            got->nomeproprietario, got->placa, got->cidade, got->uf, got->rntrcantt, got->renavam, got->chassi,
            got->tipo, got->cor };
        const QStringList typed { v.veiculo, v.modelo, v.grupo, v.filial, v.centrodecusto, v.situacao, v.medida,
            v.combustivel1, v.combustivel2, v.tipoproprietario, v.nomeproprietario, v.placa, v.cidade, v.uf,
            v.rntrcantt, v.renavam, v.chassi, v.tipo, v.cor };
        QCOMPARE(fields, typed);
        QCOMPARE(got->capacidade1, v.capacidade1);
        QCOMPARE(got->capacidade2, v.capacidade2);
        QCOMPARE(got->anofabricado, v.anofabricado);
        QCOMPARE(got->anomodelo, v.anomodelo);
        QCOMPARE(got->motorizado, false);
        QVERIFY(!s.store.get(id + 1));
    }

    // Rows written by hand: empty codes, codes of deleted rows, any motorised value.
    void getOfARowWrittenElsewhere_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QVariant>("codes"); // every code column
        QTest::addColumn<QVariant>("motorizado");
        QTest::addColumn<bool>("motorised");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // A null code and a null motorizado read as motorised. Code 77 names nothing, and a
            // motorizado of 0 reads as not motorised. The values 1 and 7 both read as motorised.
            QTest::newRow(qPrintable(en + "empty codes")) << int(e) << null() << null() << true;
            QTest::newRow(qPrintable(en + "codes of nothing")) << int(e) << QVariant(77) << QVariant(0) << false;
            QTest::newRow(qPrintable(en + "zero codes")) << int(e) << QVariant(0) << QVariant(1) << true;
            QTest::newRow(qPrintable(en + "motorised 7")) << int(e) << QVariant(0) << QVariant(7) << true;
        }
    }
    void getOfARowWrittenElsewhere()
    {
        QFETCH(int, engine);
        QFETCH(QVariant, codes);
        QFETCH(QVariant, motorizado);
        QFETCH(bool, motorised);
        Store s { Engine(engine) };
        // Vehicle 4 gets the row's value in all nine code columns and in motorizado, with no
        // capacity given.
        test::Fixture(s.db())
            .vehicle(4)
            .plate("XYZ9A87")
            .set("codmodelo", codes)
            .set("codgrupo", codes)
            .set("codfilial", codes)
            .set("codcentrodecusto", codes)
            .set("codmedida", codes)
            .set("codcombustivel1", codes)
            .set("codcombustivel2", codes)
            .set("codtipoproprietario", codes)
            .set("codtipo", codes)
            .set("motorizado", motorizado);
        const auto got = s.store.get(4);
        QVERIFY(got);
        QCOMPARE(got->placa, QString("XYZ9A87"));
        const QStringList names { got->modelo, got->grupo, got->filial, got->centrodecusto, got->medida,
            got->combustivel1, got->combustivel2, got->tipoproprietario, got->tipo };
        // Nine empty names whatever the codes: NULL, 0 and 77 all match no registry row here.
        QCOMPARE(names, QStringList(9, QString()));
        QCOMPARE(got->motorizado, motorised);
        // An unset capacity reads as 0.0.
        QCOMPARE(got->capacidade1, 0.0);
    }

    void updateKeepsTheNumber_data() { test::addEngineRows(); }
    void updateKeepsTheNumber()
    {
        QFETCH(int, engine);
        Store s { Engine(engine) };
        Vehicle first = test::fullVehicle();
        s.store.insert(first);
        Vehicle second = test::fullVehicle();
        second.placa = "DEF4G56";
        second.renavam = "111";
        second.chassi = "222";
        QCOMPARE(s.store.insert(second), 2);

        // changed starts from first, so every column not touched here must keep first's value.
        Vehicle changed = first;
        changed.placa = "NEW1A23";
        changed.modelo = N::outroModelo;
        // The branch is named by its list text, N::matrizText, which resolves to test::idMatriz.
        // The cleared colour becomes NULL and the cleared second fuel becomes code 0.
        changed.filial = N::matrizText;
        changed.cor.clear();
        changed.combustivel2.clear();
        changed.capacidade2 = 0;
        changed.motorizado = false;
        changed.anomodelo = QDate(2021, 6, 30);
        s.store.update(1, changed);

        QCOMPARE(count(s.db(), "veiculo"), 2);
        COMPARE_ROW(test::vehicleRow(s.db(), 1),
            test::withValues(test::fullVehicleRow(),
                { { "codveiculo", 1 }, { "placa", "NEW1A23" }, { "codmodelo", test::idOutroModelo },
                    { "codfilial", test::idMatriz }, { "cor", null() }, { "codcombustivel2", 0 }, { "capacidade2", 0 },
                    { "motorizado", 0 }, { "anomodelo", QDate(2021, 6, 30) } }));
        // Only two of vehicle 2's columns are checked, which is enough to see that update(1, …)
        // left it alone.
        COMPARE_ROW(test::vehicleRow(s.db(), 2), { { "placa", "DEF4G56" }, { "renavam", "111" } });
        // Updating a number with no row throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, s.store.update(99, changed));
    }

    // Each unique column is refused on insert and on update with its own message.
    void duplicatesAreRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // The error's text is mapped by retornaMessagemBanco, giving one message per unique
            // column.
            QTest::newRow(qPrintable(en + "plate")) << int(e) << "placa"
                                                    << "A PLACA INFORMADO JA ESTA CADASTRADA !";
            QTest::newRow(qPrintable(en + "chassis")) << int(e) << "chassi"
                                                      << "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
            QTest::newRow(qPrintable(en + "renavam")) << int(e) << "renavam"
                                                      << "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
        }
    }
    void duplicatesAreRefused()
    {
        QFETCH(int, engine);
        QFETCH(QString, column);
        QFETCH(QString, message);
        Store s { Engine(engine) };
        const Vehicle first = test::fullVehicle();
        s.store.insert(first);
        Vehicle other = test::fullVehicle();
        other.placa = "OTH0001";
        other.chassi = "OTHERCHASSI";
        other.renavam = "OTHERRENAVAM";
        // clash is other with one column taken from first, so only that column clashes.
        Vehicle clash = other;
        if (column == "placa")
            clash.placa = first.placa;
        else if (column == "chassi")
            clash.chassi = first.chassi;
        else
            clash.renavam = first.renavam;

        try {
            s.store.insert(clash);
            QFAIL("a second vehicle with the same value was stored");
        } catch (const DbError& e) {
            QCOMPARE(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), message);
        }
        QCOMPARE(count(s.db(), "veiculo"), 1);

        // other clashes with nothing and still takes number 2 after the refused insert.
        QCOMPARE(s.store.insert(other), 2);
        try {
            // Updating row 2 to clash must fail in the same way and leave the row as other was
            // stored.
            s.store.update(2, clash);
            QFAIL("an update took another vehicle's value");
        } catch (const DbError& e) {
            QCOMPARE(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), message);
        }
        COMPARE_ROW(test::vehicleRow(s.db(), 2),
            { { "placa", "OTH0001" }, { "chassi", "OTHERCHASSI" }, { "renavam", "OTHERRENAVAM" } });
    }

    // A text longer than its column is refused by the database on either engine, with
    // its own message, and nothing is stored.
    void tooLongTextIsRefused_data() { test::addEngineRows(); }
    void tooLongTextIsRefused()
    {
        QFETCH(int, engine);
        Store s { Engine(engine) };
        Vehicle v = test::fullVehicle();
        // A plate 21 characters long.
        v.placa = QString(21, 'X');
        try {
            s.store.insert(v);
            QFAIL("a plate longer than its column was stored");
        } catch (const DbError& e) {
            QVERIFY(!e.text().isEmpty());
            // retornaMessagemBanco returns this error's text unchanged, and that text is not
            // empty.
            QCOMPARE(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), e.text());
        }
        QCOMPARE(count(s.db(), "veiculo"), 0);
    }

    // Another workstation stored number 1 after this one read the largest number.
    void retriesOnceWhenTheNumberWasTaken_data() { test::addEngineRows(); }
    void retriesOnceWhenTheNumberWasTaken()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedVehicleRegistry(t.db());
        test::Fixture(t.db()).vehicle(1).plate("OUTRA01");
        bool stale = true;
        // The number function receives the database, table and column. std::exchange gives true
        // only on the first call, which therefore gets the taken number 1; later calls use
        // data::nextId.
        const VehicleStore store(t.db(), [&](const data::Database& db, const QString& table, const QString& column) {
            if (std::exchange(stale, false))
                return qint64(1);
            return data::nextId(db, table, column);
        });
        // The first try with number 1 meets vehicle 1 from the fixture. The retry takes number 2,
        // and only one vehicle is added.
        QCOMPARE(store.insert(test::fullVehicle()), 2);
        QCOMPARE(test::vehicleRow(t.db(), 2).value("placa").toString(), QString("ABC1D23"));
        QCOMPARE(count(t.db(), "veiculo"), 2);
    }

    // What the trip and fueling screens ask of a typed plate.
    void lookupsByPlate_data() { test::addEngineRows(); }
    void lookupsByPlate()
    {
        QFETCH(int, engine);
        Store s { Engine(engine) };
        test::Fixture(s.db()).vehicle(4).plate("ABC1D23").name("CAVALO 01");
        QCOMPARE(s.store.nameByPlate("ABC1D23"), QString("CAVALO 01"));
        // A plate with a quote in it finds nothing and gets an empty name.
        QCOMPARE(s.store.nameByPlate("ZZZ'9"), QString());
        QCOMPARE(s.store.idByPlate("ABC1D23"), std::optional<qint64>(4));
        // An empty plate gives no number.
        QCOMPARE(s.store.idByPlate(QString()), std::nullopt);
    }

    // A vehicle that trips (by plate) or fuelings (by number) refer to stays.
    void removeKeepsAVehicleInUse_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("trips");
        QTest::addColumn<int>("fuelings");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            QTest::newRow(qPrintable(en + "unused")) << int(e) << 0 << 0;
            QTest::newRow(qPrintable(en + "trips")) << int(e) << 2 << 0;
            QTest::newRow(qPrintable(en + "fuelings")) << int(e) << 0 << 1;
            QTest::newRow(qPrintable(en + "both")) << int(e) << 1 << 3;
        }
    }
    void removeKeepsAVehicleInUse()
    {
        QFETCH(int, engine);
        QFETCH(int, trips);
        QFETCH(int, fuelings);
        Store s { Engine(engine) };
        const test::Fixture f(s.db());
        f.vehicle(1).plate("ABC1D23");
        f.vehicle(2).plate("OTH0001");
        // Rows of the other vehicle never count.
        f.trip(100).plate("OTH0001");
        f.fueling(100).set("codveiculo", 2);
        for (int i = 1; i <= trips; ++i)
            f.trip(i).plate("ABC1D23");
        for (int i = 1; i <= fuelings; ++i)
            f.fueling(i).set("codveiculo", 1);

        // remove returns what still refers to the vehicle, and the vehicle is deleted only when
        // nothing does.
        const data::InUse u = s.store.remove(1);
        // For the "both" row the counts are {1, 3, 0, 0, 0} and any() is true, so vehicle 1 stays
        // beside vehicle 2.
        QCOMPARE(u.counts(), (QList<qint64> { trips, fuelings, 0, 0, 0 }));
        QCOMPARE(count(s.db(), "veiculo"), u.any() ? 2 : 1);
        QCOMPARE(test::vehicleRow(s.db(), 1).isEmpty(), !u.any());
        // Trips stay whether or not the vehicle is removed: the table keeps this vehicle's trips
        // plus vehicle 2's one.
        QCOMPARE(count(s.db(), "viagem"), trips + 1);
    }

    // Every vehicle once, by number, whether or not what it names exists; or one branch's.
    void listsVehicles_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QVariant>("branch");
        QTest::addColumn<QList<qint64>>("ids");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            // Vehicles are listed by number as 1, 3, 8 and 9. Branch 2 holds 3 and 9, branch 44
            // holds 8 although that branch row is gone, and branch 5 holds none.
            QTest::newRow(qPrintable(en + "all")) << int(e) << QVariant() << QList<qint64> { 1, 3, 8, 9 };
            QTest::newRow(qPrintable(en + "branch 2")) << int(e) << QVariant(2) << QList<qint64> { 3, 9 };
            QTest::newRow(qPrintable(en + "branch 44")) << int(e) << QVariant(44) << QList<qint64> { 8 };
            QTest::newRow(qPrintable(en + "no such branch")) << int(e) << QVariant(5) << QList<qint64> {};
        }
    }
    void listsVehicles()
    {
        QFETCH(int, engine);
        QFETCH(QVariant, branch);
        QFETCH(QList<qint64>, ids);
        Store s { Engine(engine) };
        const test::Fixture f(s.db());
        // Written out of number order: 9, 1, 8, 3.
        f.vehicle(9).plate("P9").branch(2).set("codmodelo", test::idModelo).set("codcombustivel1", 1);
        f.vehicle(1).plate("P1").branch(1).set("codmodelo", test::idOutroModelo);
        // Its model and branch are gone.
        f.vehicle(8).plate("P8").branch(44).set("codmodelo", 404).set("codcombustivel1", 99);
        f.vehicle(3).plate("P3").branch(2);

        // An invalid QVariant in the data row means no branch and is passed as std::nullopt.
        const data::Rows rows
            = s.store.list(branch.isValid() ? std::optional<qint64>(branch.toLongLong()) : std::nullopt);
        QCOMPARE(listedIds(rows), ids);
        QCOMPARE(rows.columnCount(), int(C::Count));
        for (int i = 0; i < rows.count(); ++i) {
            const qint64 id = rows.value(i, C::CODVEICULO).toLongLong();
            const QString modelo = rows.value(i, C::MODELO).toString();
            const QString fantasia = rows.value(i, C::FANTASIA).toString();
            // Vehicles 9 and 1 show their models' names, and 8 and 3 show none; 8 is the only
            // vehicle without a branch name.
            QCOMPARE(modelo, id == 9 ? N::modelo : id == 1 ? N::outroModelo : QString());
            QCOMPARE(fantasia, id == 8 ? QString() : id == 1 ? N::matriz : N::filial);
            // Only vehicle 9's CODCOMBUSTIVAL1 is non-null; vehicle 8's code 99 matches no fuel
            // and reads as null, like an unset code.
            QCOMPARE(rows.value(i, C::CODCOMBUSTIVAL1).isNull(), id != 9);
        }
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application, since no widget is used.
QTEST_GUILESS_MAIN(TestVehicleStore)
#include "tst_vehiclestore.moc"
