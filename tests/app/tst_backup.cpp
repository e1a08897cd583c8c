#include "app/Backup.h"
#include "schema/Schema.h"
#include "support/Snapshot.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tramonel;
using data::ConnectionSettings;
using data::Database;
using data::DbError;
using data::Engine;

namespace {

void addTrips(const Database& db, int from, int count)
{
    data::Transaction tx(db);
    for (int id = from; id < from + count; ++id)
        db.exec("INSERT INTO viagem (idviagem, placa, rota, obs, vlfrete) VALUES (:id, 'ABC1D23', :rota, :obs, :frete)",
            { { ":id", id }, { ":rota", QString("ROTA D'OESTE %1").arg(id) }, { ":obs", QString(90, 'X') },
                { ":frete", id * 1.5 } });
    tx.commit();
}

QString integrity(const Database& db)
{
    return db.scalar("PRAGMA integrity_check").toString();
}

ConnectionSettings sqliteAt(const QString& path)
{
    ConnectionSettings s;
    s.engine = Engine::Sqlite;
    s.sqlitePath = path;
    return s;
}

// Ways a copy can be unfit to put back; each takes a good copy and spoils it.
using Spoil = std::function<void(const QString& copy)>;

void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

} // namespace

Q_DECLARE_METATYPE(Spoil)

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    // The copy holds what was committed when it was taken, not what a writer still had
    // open, and putting it back brings exactly those rows back; the file it replaced is
    // kept aside with everything it held.
    void backupAndRestoreRoundTrip()
    {
        test::TestDatabase t;
        addTrips(t.db(), 1, 200);
        const QStringList atBackup = test::tableRows(t.db());
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.db");

        Database writer = Database::open(t.settings(), "writer");
        writer.begin();
        addTrips(writer, 1000, 5); // not committed while the copy is taken
        app::backupTo(t.db(), copy);
        writer.rollback();
        writer.close();

        addTrips(t.db(), 500, 10);
        t.db().exec("DELETE FROM viagem WHERE idviagem < 50");
        const QStringList changed = test::tableRows(t.db());
        t.db().close();

        const QString aside = app::restoreFrom(t.settings(), copy);
        Database restored = Database::open(t.settings(), "restored");
        QCOMPARE(integrity(restored), QString("ok"));
        QCOMPARE(test::tableRows(restored), atBackup);
        restored.close();

        QVERIFY(!aside.isEmpty());
        Database kept = Database::open(sqliteAt(aside), "kept");
        QCOMPARE(test::tableRows(kept), changed);
        kept.close();
        QVERIFY(!QFileInfo::exists(t.settings().sqlitePath + ".restaurando"));
    }

    void restoreRefusesUnfitCopies_data()
    {
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged pages") << Spoil([](const QString& copy) {
            overwrite(copy, 4096 * 3, QByteArray(4096 * 4, '\x55'));
        }) << "não foi restaurada";
        QTest::newRow("not a database") << Spoil([](const QString& copy) {
            QFile::remove(copy);
            QFile f(copy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("viagem;placa\n1;ABC1D23\n").repeated(500));
        }) << "não pôde ser lido";
        QTest::newRow("newer schema") << Spoil([](const QString& copy) {
            Database db = Database::open(sqliteAt(copy), "newer");
            db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", schema::programVersion() + 1 } });
            db.close();
        }) << "versão mais nova";
        QTest::newRow("no schema of ours") << Spoil([](const QString& copy) {
            Database db = Database::open(sqliteAt(copy), "foreign");
            db.exec("DROP TABLE tramonel_schema");
            db.close();
        }) << "não é um banco de dados do Tramonel";
        QTest::newRow("missing file") << Spoil([](const QString& copy) { QFile::remove(copy); }) << "não existe";
    }
    void restoreRefusesUnfitCopies()
    {
        QFETCH(Spoil, spoil);
        QFETCH(QString, reason);
        test::TestDatabase t;
        addTrips(t.db(), 1, 200);
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.db");
        app::backupTo(t.db(), copy);
        spoil(copy);
        addTrips(t.db(), 300, 3);
        const QStringList before = test::tableRows(t.db());
        t.db().close();

        try {
            app::restoreFrom(t.settings(), copy);
            QFAIL("an unfit copy was put back");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains(reason, Qt::CaseInsensitive), qPrintable(e.text()));
        }
        const QDir folder = QFileInfo(t.settings().sqlitePath).absoluteDir();
        QCOMPARE(folder.entryList({ "*antes-restauracao*", "*.restaurando*" }, QDir::Files), QStringList());
        Database db = Database::open(t.settings(), "after");
        QCOMPARE(test::tableRows(db), before);
        db.close();
    }

    // One copy a day, whatever the number of starts; the oldest go past the number kept,
    // and nothing else in the folder is touched.
    void dailyCopyKeepsTheLastOnes()
    {
        test::TestDatabase t;
        addTrips(t.db(), 1, 3);
        const QString file = t.settings().sqlitePath;
        const QDir folder(app::copiesFolder(file));
        QVERIFY(QDir().mkpath(folder.path()));
        for (const char* other : { "notas.txt", "outro-2020-01-01.db" }) {
            QFile f(folder.filePath(other));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        const QDate first(2026, 3, 1);
        for (int day = 0; day < 5; ++day) {
            addTrips(t.db(), 100 + day, 1);
            QVERIFY(app::makeDailyCopy(t.db(), first.addDays(day), 3));
            QVERIFY(!app::makeDailyCopy(t.db(), first.addDays(day), 3)); // a second start that day
        }
        const QString base = QFileInfo(file).completeBaseName();
        QStringList expected { "notas.txt", "outro-2020-01-01.db" };
        for (int day = 2; day < 5; ++day)
            expected << QFileInfo(app::dailyCopyPath(file, first.addDays(day))).fileName();
        expected.sort();
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), expected);

        // The last copy holds the database as it was that day.
        Database last = Database::open(sqliteAt(app::dailyCopyPath(file, first.addDays(4))), "last");
        QCOMPARE(integrity(last), QString("ok"));
        QCOMPARE(test::tableRows(last), test::tableRows(t.db()));
        last.close();
    }

    // A copy that cannot be made is told once a day and never stops the program.
    void failedDailyCopyIsToldOnce()
    {
        test::TestDatabase t;
        const QString file = t.settings().sqlitePath;
        QFile blocker(app::copiesFolder(file)); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSettings(data::ConnectionSettings::userSettingsFile(), QSettings::IniFormat).remove("backup");

        QStringList told;
        for (int start = 0; start < 2; ++start) {
            {
                app::DailyCopy copy(t.settings(), [&](const QString& text) { told << text; });
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(app::copiesFolder(file)), qPrintable(told.first()));
    }

    void serverDatabasesAreNotCopied()
    {
        if (!test::engines().contains(Engine::Postgres))
            QSKIP("TRAMONEL_TEST_PG not set");
        test::TestDatabase t(Engine::Postgres);
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.db");
        for (const auto& attempt : std::initializer_list<std::function<void()>> {
                 [&] { app::backupTo(t.db(), copy); }, [&] { app::restoreFrom(t.settings(), copy); } }) {
            try {
                attempt();
                QFAIL("a PostgreSQL database was copied by the program");
            } catch (const DbError& e) {
                QCOMPARE(e.text(), app::serverBackupText());
            }
        }
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(app::backupCommand(t.settings(), copy, {}), 1);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
