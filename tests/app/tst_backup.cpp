#include "app/Backup.h"
#include "schema/Schema.h"
#include "schema/Tables.h"
#include "support/Snapshot.h"
#include "support/TestDatabase.h"

#include <QDateTime>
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

// Inserts ids from..from+count-1 in one transaction that commits after the last row; for example,
// from=1 and count=200 gives ids 1 to 200 with vlfrete 1.5 to 300.
void addTrips(const Database& db, int from, int count)
{
    data::Transaction tx(db);
    for (int id = from; id < from + count; ++id)
        db.exec("INSERT INTO viagem (idviagem, placa, rota, obs, vlfrete) VALUES (:id, 'ABC1D23', :rota, :obs, :frete)",
            { { ":id", id }, { ":rota", QString("ROTA D'OESTE %1").arg(id) }, { ":obs", QString(90, 'X') },
                { ":frete", id * 1.5 } });
    tx.commit();
}

// Returns "ok" for a sound database, which is the only value the tests accept.
QString integrity(const Database& db)
{
    return db.scalar("PRAGMA integrity_check").toString();
}

// Settings that open any file as SQLite, used to look inside copies and set-aside files without
// touching the test database's own settings.
ConnectionSettings sqliteAt(const QString& path)
{
    ConnectionSettings s;
    s.engine = Engine::Sqlite;
    s.sqlitePath = path;
    return s;
}

// Ways a copy can be unfit to put back; each takes a good copy and spoils it.
using Spoil = std::function<void(const QString& copy)>;

// Opens with ReadWrite rather than WriteOnly, so the file keeps its length and only the bytes from
// offset onward are replaced in place.
void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

// `attempt` must be refused with a DbError whose text says `why`.
void expectRefusal(const std::function<void()>& attempt, const QString& why)
{
    // QFAIL returns from this helper, so a missing throw fails the row; an exception of any other
    // type is not caught here.
    try {
        attempt();
        QFAIL(qPrintable(QString("not refused (%1)").arg(why)));
    } catch (const DbError& e) {
        QVERIFY2(e.text().contains(why, Qt::CaseInsensitive), qPrintable(e.text()));
    }
}

// What a restore leaves beside the database: a file set aside, a copy half put in.
QStringList restoreLeftovers(const ConnectionSettings& settings)
{
    // Looks in the database's own folder for names matching the two patterns; a refused restore
    // must leave none of them behind.
    return QFileInfo(settings.sqlitePath)
        .absoluteDir()
        .entryList({ "*antes-restauracao*", "*.restaurando*" }, QDir::Files);
}

int tripCount(const Database& db)
{
    return db.scalar("SELECT COUNT(*) FROM viagem").toInt();
}

// Where a backup is asked to go, given the database file and a scratch folder.
using Target = std::function<QString(const QString& database, const QDir& scratch)>;

// An empty result means the link could not be made; the caller's check for a non-empty path then
// fails that row.
QString linkTo(const QString& existing, const QString& link)
{
    return QFile::link(existing, link) ? link : QString();
}

void setModified(const QString& path, const QDateTime& when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these std::function types as row data.
Q_DECLARE_METATYPE(Spoil)
Q_DECLARE_METATYPE(Target)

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

        // A second connection holds an uncommitted transaction with ids 1000 to 1004 while the
        // copy is taken; atBackup excludes them, so a matching restore shows they never reached
        // the copy.
        Database writer = Database::open(t.settings(), "writer");
        writer.begin();
        addTrips(writer, 1000, 5); // not committed while the copy is taken
        app::backupTo(t.db(), copy);
        writer.rollback();
        writer.close();

        // Adds ids 500 to 509 and deletes ids below 50, so the live file differs from the copy;
        // `changed` is what the set-aside file must still hold.
        addTrips(t.db(), 500, 10);
        t.db().exec("DELETE FROM viagem WHERE idviagem < 50");
        const QStringList changed = test::tableRows(t.db());
        // Closed first, because restoreFrom refuses a database that is still open (see
        // restoreRefusesWhileInUse).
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
        // No half-written ".restaurando" file may survive a successful restore.
        QVERIFY(!QFileInfo::exists(t.settings().sqlitePath + ".restaurando"));
    }

    void restoreRefusesUnfitCopies_data()
    {
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged pages") << Spoil([](const QString& copy) {
            // Writes 16384 bytes of 0x55 from offset 12288, damaging pages inside a copy that
            // otherwise still starts like a database.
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
            // Sets the copy's schema version one past the program's, so the copy is newer than the
            // program.
            db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", schema::programVersion() + 1 } });
            db.close();
        }) << "versão mais nova";
        QTest::newRow("no schema of ours") << Spoil([](const QString& copy) {
            Database db = Database::open(sqliteAt(copy), "foreign");
            db.exec("DROP TABLE tramonel_schema");
            db.close();
        }) << "não é um banco de dados do Tramonel";
        QTest::newRow("current version, a table missing") << Spoil([](const QString& copy) {
            Database db = Database::open(sqliteAt(copy), "tables");
            // Drops only the last table in schema::tables() and leaves tramonel_schema at the
            // current version, so the version check passes and the table check must catch it.
            db.exec(QString("DROP TABLE %1").arg(schema::tables().back().name));
            db.close();
        }) << "faltam tabelas";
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
        // Ids 300 to 302 are added after the copy, so `before` differs from the copy; a refused
        // restore must leave exactly `before` in place.
        addTrips(t.db(), 300, 3);
        const QStringList before = test::tableRows(t.db());
        t.db().close();

        expectRefusal([&] { app::restoreFrom(t.settings(), copy); }, reason);
        QCOMPARE(restoreLeftovers(t.settings()), QStringList());
        Database db = Database::open(t.settings(), "after");
        QCOMPARE(test::tableRows(db), before);
        db.close();
    }

    // A backup written over the live database or its journal, while another connection
    // saves, would leave a file set that no longer opens.
    void backupRefusesTheDatabaseItself_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the file") << Target([](const QString& db, const QDir&) { return db; }) << true;
        QTest::newRow("a roundabout path") << Target([](const QString& db, const QDir&) {
            const QFileInfo f(db);
            // For example, /tmp/x/db.sqlite becomes /tmp/x/./../x/db.sqlite, a different string
            // naming the same file.
            return f.absolutePath() + "/./../" + f.dir().dirName() + "/" + f.fileName();
        }) << true;
        QTest::newRow("a link to it") << Target([](const QString& db, const QDir& scratch) {
            return linkTo(db, scratch.filePath("atalho.db"));
        }) << true;
        QTest::newRow("through a linked folder") << Target([](const QString& db, const QDir& scratch) {
            const QString folder = linkTo(QFileInfo(db).absolutePath(), scratch.filePath("pasta"));
            return folder + "/" + QFileInfo(db).fileName();
        }) << true;
        // One row for each of -wal, -shm and -journal beside the database; each lambda captures
        // its own suffix literal.
        for (const char* suffix : { "-wal", "-shm", "-journal" })
            QTest::newRow(suffix) << Target([suffix](const QString& db, const QDir&) { return db + suffix; }) << true;
        QTest::newRow("a link to its journal") << Target([](const QString& db, const QDir& scratch) {
            return linkTo(db + "-wal", scratch.filePath("diario"));
        }) << true;
        // The only accepted target: the same file name, but in the scratch folder.
        QTest::newRow("same name, another folder")
            << Target([](const QString& db, const QDir& scratch) { return scratch.filePath(QFileInfo(db).fileName()); })
            << false;
    }
    void backupRefusesTheDatabaseItself()
    {
        QFETCH(Target, target);
        QFETCH(bool, refused);
        test::TestDatabase t;
        addTrips(t.db(), 1, 50);
        // A second connection stays open across the attempt and commits ids 100 to 104, so the
        // copy, if made, holds 50 + 5 = 55 trips.
        Database writer = Database::open(t.settings(), "writer");
        addTrips(writer, 100, 5);
        QTemporaryDir scratch;
        const QString path = target(t.settings().sqlitePath, QDir(scratch.path()));
        QVERIFY(!path.isEmpty());

        if (refused)
            expectRefusal([&] { app::backupTo(t.db(), path); }, "próprio banco de dados");
        else
            app::backupTo(t.db(), path);
        // The writer saves ids 200 to 204 after the attempt; the live file must then reopen sound
        // with 60 trips whether or not the backup ran.
        addTrips(writer, 200, 5);
        writer.close();
        t.db().close();
        Database reopened = Database::open(t.settings(), "reopened");
        QCOMPARE(integrity(reopened), QString("ok"));
        QCOMPARE(tripCount(reopened), 60);
        reopened.close();
        if (!refused) {
            Database copy = Database::open(sqliteAt(path), "copy");
            QCOMPARE(tripCount(copy), 55);
            copy.close();
        }
    }

    // Saves still in the chosen file's journal are part of what is put back: a set left by
    // a stopped program, or the set put aside by an earlier restore.
    void restoreBringsTheJournalAlong()
    {
        test::TestDatabase t;
        QTemporaryDir dir;
        const QString source = dir.filePath("origem.db");
        const QString copy = dir.filePath("copia.db");
        Database writer = Database::open(sqliteAt(source), "source");
        schema::migrate(writer);
        // Turning off automatic checkpoints after a TRUNCATE checkpoint keeps the five new rows
        // only in the -wal file, which the next line confirms.
        writer.exec("PRAGMA wal_autocheckpoint = 0");
        writer.query("PRAGMA wal_checkpoint(TRUNCATE)");
        addTrips(writer, 1, 5);
        QVERIFY(QFileInfo(source + "-wal").size() > 0);
        // Copies the main file and its -wal while the writer is still open, so the copied main
        // file alone lacks the rows; a count of 5 after restore holds only if the journal came
        // along.
        for (const QString& suffix : { QString(), QString("-wal") })
            QVERIFY(QFile::copy(source + suffix, copy + suffix));
        writer.close();
        t.db().close();

        app::restoreFrom(t.settings(), copy);
        Database restored = Database::open(t.settings(), "restored");
        QCOMPARE(integrity(restored), QString("ok"));
        QCOMPARE(tripCount(restored), 5);
        restored.close();
    }

    // While another connection has the database open, a restore would move it aside under
    // that connection, whose saves would then go into the file set aside.
    void restoreRefusesWhileInUse_data()
    {
        QTest::addColumn<bool>("midTransaction");
        QTest::newRow("open") << false;
        QTest::newRow("saving") << true;
    }
    void restoreRefusesWhileInUse()
    {
        QFETCH(bool, midTransaction);
        test::TestDatabase t;
        addTrips(t.db(), 1, 20);
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.db");
        // The copy holds 20 trips; ids 100 to 102 follow, then ids 200 to 201, inside an open
        // transaction when midTransaction is set.
        app::backupTo(t.db(), copy);
        addTrips(t.db(), 100, 3);
        if (midTransaction)
            t.db().begin();
        addTrips(t.db(), 200, 2);

        expectRefusal([&] { app::restoreFrom(t.settings(), copy); }, "em uso");
        if (midTransaction)
            t.db().commit();
        addTrips(t.db(), 300, 1);
        t.db().close();
        QCOMPARE(restoreLeftovers(t.settings()), QStringList());
        Database db = Database::open(t.settings(), "after");
        // 20 + 3 + 2 + 1 = 26 shows the refusal changed nothing, and the rows saved during the
        // open transaction were kept once it committed.
        QCOMPARE(tripCount(db), 26);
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
        // Two unrelated files, one with a dated-looking name, must survive the pruning of old
        // copies.
        for (const char* other : { "notas.txt", "outro-2020-01-01.db" }) {
            QFile f(folder.filePath(other));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        const QDate first(2026, 3, 1);
        // Five days with one trip added each; a second call on the same day returns false, and
        // with 3 kept only the copies for days 2, 3 and 4 remain.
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
        // Nothing changes after day 4's copy, so that copy must match the live rows.
        QCOMPARE(test::tableRows(last), test::tableRows(t.db()));
        last.close();
    }

    // Copies go by when they were written, not by the date in their names: names from a
    // clock once set ahead never push out today's copy.
    void dailyCopiesGoByAge()
    {
        test::TestDatabase t;
        addTrips(t.db(), 1, 3);
        const QString file = t.settings().sqlitePath;
        QVERIFY(QDir().mkpath(app::copiesFolder(file)));
        const QDate today = QDate::currentDate();
        const QDateTime now = QDateTime::currentDateTime();
        // name date -> days since written
        const QList<std::pair<QDate, int>> earlier { { QDate(2099, 1, 1), 2 }, { QDate(2099, 1, 2), 3 },
            { QDate(2099, 1, 3), 9 }, { today.addDays(-1), 1 }, { today.addDays(-5), 5 } };
        for (const auto& [day, age] : earlier) {
            const QString path = app::dailyCopyPath(file, day);
            QVERIFY(QFile::copy(file, path));
            setModified(path, now.addDays(-age));
        }

        // Run twice: a second start on the same day must leave the same three files.
        for (int start = 0; start < 2; ++start) {
            app::makeDailyCopy(t.db(), today, 3);
            QStringList left;
            for (const QDate& day : { today, today.addDays(-1), QDate(2099, 1, 1) })
                left << QFileInfo(app::dailyCopyPath(file, day)).fileName();
            left.sort();
            QCOMPARE(QDir(app::copiesFolder(file)).entryList(QDir::Files, QDir::Name), left);
        }
    }

    // A copy that cannot be made is told once a day and never stops the program.
    void failedDailyCopyIsToldOnce()
    {
        test::TestDatabase t;
        const QString file = t.settings().sqlitePath;
        // A plain file at the copies folder's path, so the daily copy cannot create its folder
        // there.
        QFile blocker(app::copiesFolder(file)); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Removes the "backup" group from the user settings file before the two starts.
        QSettings(data::ConnectionSettings::userSettingsFile(), QSettings::IniFormat).remove("backup");

        QStringList told;
        for (int start = 0; start < 2; ++start) {
            {
                // Each start builds and destroys a DailyCopy in its own scope, and processEvents
                // lets queued work run; two starts must produce exactly one message, and it must
                // name the folder.
                app::DailyCopy copy(t.settings(), [&](const QString& text) { told << text; });
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(app::copiesFolder(file)), qPrintable(told.first()));
    }

    void serverDatabasesAreNotCopied()
    {
        // Runs only when the test engines include PostgreSQL.
        if (!test::engines().contains(Engine::Postgres))
            QSKIP("TRAMONEL_TEST_PG not set");
        test::TestDatabase t(Engine::Postgres);
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.db");
        // backupTo and restoreFrom must each throw with exactly serverBackupText(), and neither
        // may create the copy file.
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
        // The command-line backup path reports failure with exit code 1 for a server database.
        QCOMPARE(app::backupCommand(t.settings(), copy, {}), 1);
    }
};

// Runs without a GUI application object, which is enough for these tests: they create no widgets
// and call only QCoreApplication::processEvents.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
