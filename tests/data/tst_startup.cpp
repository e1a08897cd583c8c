#include "app/Login.h"
#include "app/Screens.h"
#include "app/Startup.h"
#include "app/Users.h"
#include "data/ErrorLog.h"
#include "support/Child.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace tramonel;
using data::ConnectionSettings;
using data::Database;
using ui::Messages;

namespace {

// How start-up is made to fail, given a migrated database with one user.
using Breakage = std::function<app::ScreensFactory(test::TestDatabase&, ConnectionSettings&)>;

void addUser(const Database& db)
{
    app::addOrResetUser(db, "ANA", "S3NHA");
}

} // namespace

Q_DECLARE_METATYPE(Breakage)

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Whatever stops start-up before the login shows is told once, in the start-up
    // error box, and the program ends with a failure code instead of vanishing.
    void failuresShowTheStartupBox_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("database cannot be opened") << Breakage([](test::TestDatabase&, ConnectionSettings& s) {
            s.sqlitePath = "/proc/no-such-place/tramonel.db";
            return app::ScreensFactory();
        }) << "/proc/no-such-place/tramonel.db";
        QTest::newRow("user table unreadable") << Breakage([](test::TestDatabase& t, ConnectionSettings&) {
            t.db().exec("DROP TABLE usuario");
            return app::ScreensFactory();
        }) << "usuario";
        // A screen whose creation queries the database, on a database that refuses it.
        QTest::newRow("screen creation fails") << Breakage([](test::TestDatabase&, ConnectionSettings&) {
            return app::ScreensFactory([](const Database& db) {
                db.query("SELECT * FROM tabela_que_nao_existe");
                return std::make_unique<app::Screens>(db);
            });
        }) << "tabela_que_nao_existe";
    }
    void failuresShowTheStartupBox()
    {
        QFETCH(Breakage, breakage);
        QFETCH(QString, expected);
        test::TestDatabase t;
        addUser(t.db());
        ConnectionSettings settings = t.settings();
        const app::ScreensFactory factory = breakage(t, settings);
        Messages::Recorder messages;
        bool looped = false;
        const int code = app::start(
            settings,
            [&](app::Screens&) {
                looped = true;
                return 0;
            },
            factory);
        QCOMPARE(code, 1);
        QVERIFY(!looped);
        QCOMPARE(messages.records().size(), 1);
        const ui::MessageRecord& box = messages.records().first();
        QCOMPARE(box.caption, QString("Tramonel"));
        QCOMPARE(box.icon, ui::Icon::Critical);
        QVERIFY2(box.text.contains(expected), qPrintable(box.text));
        // It names the database that was tried.
        QVERIFY2(box.text.contains(settings.sqlitePath), qPrintable(box.text));
    }

    // The login shows before the event loop runs; the error log learns who works only
    // from a successful login.
    void loginShowsThenTheEventLoopRuns()
    {
        test::TestDatabase t;
        addUser(t.db());
        data::ErrorLog::setUser({});
        Messages::Recorder messages;
        bool loginVisible = false;
        QStringList logUsers;
        const int code = app::start(t.settings(), [&](app::Screens& screens) {
            app::Tf_Login* login = screens.f_Login();
            loginVisible = login->isVisible();
            for (const char* password : { "ERRADA", "S3NHA" }) {
                tramonel::test::child<QLineEdit>(login, "cxTextEdit1")->clear();
                tramonel::test::child<QLineEdit>(login, "cxTextEdit2")->clear();
                QTest::keyClicks(tramonel::test::child<QLineEdit>(login, "cxTextEdit1"), "ana");
                QTest::keyClicks(tramonel::test::child<QLineEdit>(login, "cxTextEdit2"), password);
                QTest::mouseClick(tramonel::test::child<QPushButton>(login, "cxButton1"), Qt::LeftButton);
                logUsers << data::ErrorLog::user();
            }
            return 7;
        });
        data::ErrorLog::setUser({});
        QCOMPARE(code, 7);
        QVERIFY(loginVisible);
        QCOMPARE(logUsers, QStringList({ "", "ANA" }));
        QCOMPARE(messages.texts(), QStringList { "Senha Invalida !" });
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
