#include "data/ConnectionSettings.h"
#include "data/DbError.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel::data;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void shippedTemplateGivesTheServerDefaults()
    {
        const ConnectionSettings d = ConnectionSettings::defaults();
        QCOMPARE(d.engine, Engine::Sqlite);
        QCOMPARE(d.database, QString("xe"));
        QCOMPARE(d.user, QString("system"));
        QVERIFY(!d.password.isEmpty());
        QCOMPARE(d.port, 5432);
    }

    void userFileIsMadeFromTheTemplateAndOverrides()
    {
        const QString file = ConnectionSettings::userSettingsFile();
        QVERIFY(QFile::exists(file));
        QCOMPARE(ConnectionSettings::fromFile(file).database, QString("xe"));

        QTemporaryDir dir;
        const QString own = dir.filePath("own.ini");
        QFile f(own);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[database]\nengine=postgres\n[postgres]\nhost=db.local\ndatabase=frota\n");
        f.close();
        const ConnectionSettings c = ConnectionSettings::fromFile(own);
        QCOMPARE(c.engine, Engine::Postgres);
        QCOMPARE(c.host, QString("db.local"));
        QCOMPARE(c.database, QString("frota"));
        QCOMPARE(c.user, QString("system")); // keys the file lacks keep the template's
        // ...but not its password: none is sent, and libpq looks in ~/.pgpass or PGPASSWORD.
        QVERIFY2(c.password.isEmpty(), qPrintable(c.password));

        QVERIFY(f.open(QIODevice::Append));
        f.write("password=escolhida\n");
        f.close();
        const ConnectionSettings chosen = ConnectionSettings::fromFile(own);
        QCOMPARE(chosen.password, QString("escolhida"));
        QVERIFY(!chosen.describe().contains(chosen.password));
    }

    void commandLineArgument()
    {
        ConnectionSettings base = ConnectionSettings::defaults();
        base.password = "do-arquivo";
        const ConnectionSettings pg = ConnectionSettings::fromArgument("postgres://ana@srv:6543/frota", base);
        QCOMPARE(pg.engine, Engine::Postgres);
        QCOMPARE(pg.host, QString("srv"));
        QCOMPARE(pg.port, 6543);
        QCOMPARE(pg.user, QString("ana"));
        QCOMPARE(pg.password, QString("do-arquivo")); // the settings file's, when it has one
        QCOMPARE(pg.database, QString("frota"));
        const ConnectionSettings file = ConnectionSettings::fromArgument("/tmp/x.db", base);
        QCOMPARE(file.engine, Engine::Sqlite);
        QCOMPARE(file.sqlitePath, QString("/tmp/x.db"));
    }

    // A password in the address would be in the process list for the whole run.
    void addressWithPasswordIsRefused()
    {
        for (const char* address : { "postgres://ana:s3gr3do@srv:6543/frota", "postgresql://ana:s3gr3do@srv/frota" }) {
            try {
                ConnectionSettings::fromArgument(address, ConnectionSettings {});
                QFAIL(qPrintable(QString("accepted %1").arg(address)));
            } catch (const DbError& e) {
                QVERIFY2(!e.text().contains("s3gr3do"), qPrintable(e.text()));
                for (const char* where : { "tramonel.ini", "~/.pgpass", "[postgres]" })
                    QVERIFY2(e.text().contains(where), qPrintable(e.text()));
            }
        }
        // An empty password is no password.
        QVERIFY(ConnectionSettings::fromArgument("postgres://ana:@srv/frota", {}).password.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
