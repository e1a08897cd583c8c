#include "data/ConnectionSettings.h"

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
        QVERIFY(!c.describe().contains(c.password));
    }

    void commandLineArgument()
    {
        const ConnectionSettings base = ConnectionSettings::defaults();
        const ConnectionSettings pg = ConnectionSettings::fromArgument("postgres://ana:s3gr3do@srv:6543/frota", base);
        QCOMPARE(pg.engine, Engine::Postgres);
        QCOMPARE(pg.host, QString("srv"));
        QCOMPARE(pg.port, 6543);
        QCOMPARE(pg.user, QString("ana"));
        QCOMPARE(pg.password, QString("s3gr3do"));
        QCOMPARE(pg.database, QString("frota"));
        const ConnectionSettings file = ConnectionSettings::fromArgument("/tmp/x.db", base);
        QCOMPARE(file.engine, Engine::Sqlite);
        QCOMPARE(file.sqlitePath, QString("/tmp/x.db"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
