/*
 * Drives the real login screen against a test database and checks the licence-expiry notice that
 * appears once the main screen opens: which employees it lists, its row texts and colours, and
 * that its grid exports as shown. App builds the application with one user, ANA; logIn types the
 * credentials and clicks the button; notices finds the visible notice windows among the top-level
 * widgets. A separate data-driven test checks daysText on a fixed date.
 */
#include "PeopleFixture.h"
#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "app/Users.h"
#include "people/LicenceExpiry.h"
#include "support/Child.h"
#include "support/TestDatabase.h"
#include "ui/GridExport.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/Zebra.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tramonel;
using people::LicenceExpiryNotice;

namespace {

// A whole application on its own database, a user ready to log in.
struct App {
    test::TestDatabase t;
    ui::Messages::Recorder messages;
    std::unique_ptr<app::Screens> screens;

    App()
    {
        // Set before the screens are built, so that windows opened during login do not hold up the
        // test.
        ui::Modality::setNonBlocking(true);
        // The password is stored through app::hashPassword, so the plain S3NHA typed by logIn has
        // to match it through the same hashing.
        t.db().exec("INSERT INTO usuario (codigo, nome, senha, usuario) VALUES (1, 'ANA', :senha, 'ANA')",
            { { ":senha", app::hashPassword("S3NHA") } });
        screens = std::make_unique<app::Screens>(t.db());
        screens->f_Login()->show();
    }
    ~App()
    {
        // App holds no pointer to the notices, so it finds the visible ones again and deletes
        // them; a notice already hidden is not found and not deleted here.
        for (LicenceExpiryNotice* n : notices())
            delete n;
    }

    void logIn()
    {
        // Going by what is typed, cxTextEdit1 takes the user name, cxTextEdit2 the password and
        // cxButton1 confirms.
        QTest::keyClicks(tramonel::test::child<QLineEdit>(screens->f_Login(), "cxTextEdit1"), "ANA");
        QTest::keyClicks(tramonel::test::child<QLineEdit>(screens->f_Login(), "cxTextEdit2"), "S3NHA");
        QTest::mouseClick(tramonel::test::child<QPushButton>(screens->f_Login(), "cxButton1"), Qt::LeftButton);
    }

    static QList<LicenceExpiryNotice*> notices()
    {
        QList<LicenceExpiryNotice*> out;
        // Every top-level widget is checked, and a notice counts only while it is visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<LicenceExpiryNotice*>(w); n && n->isVisible())
                out << n;
        return out;
    }
};

// Flattens a grid's model into one string per row, with cells joined by " | ", so whole rows can
// be compared at once.
QStringList rowsOf(QTableView* grid)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QVariant v = grid->model()->index(r, c).data();
            // Dates are written dd/MM/yyyy to match the expected texts; every other cell uses its
            // plain string form.
            cells << (v.typeId() == QMetaType::QDate ? v.toDate().toString("dd/MM/yyyy") : v.toString());
        }
        out << cells.join(" | ");
    }
    return out;
}

} // namespace

class TestLicenceNotice : public QObject {
    Q_OBJECT
private slots:
    void afterLoginTheExpiringLicencesAreListed()
    {
        App a;
        const auto& db = a.t.db();
        const test::Fixture f(db);
        const QDate today = QDate::currentDate();
        f.employee(1).name("EM DIA");
        f.employee(2).name("VENCIDO");
        f.employee(3).name("A VENCER");
        f.employee(4).name("RENOVADO");
        // The second argument is the employee, as employee 4 gets two licences below; the grid
        // shows the licence number and category.
        test::licence(db, 1, 1, today.addDays(300), "111", "B");
        test::licence(db, 2, 2, today.addDays(-5), "222", "E");
        test::licence(db, 3, 3, today.addDays(1), "333", "D");
        // Employee 4's licence that expired 900 days ago is followed by licence 5, valid for 900
        // more days, so RENOVADO must not be listed.
        test::licence(db, 4, 4, today.addDays(-900), "444", "C");
        test::licence(db, 5, 4, today.addDays(900), "445", "C");
        a.logIn();
        QVERIFY(a.screens->f_Principal()->isVisible());
        const QList<LicenceExpiryNotice*> shown = App::notices();
        // One notice window holds the whole list: EM DIA (300 days ahead) and RENOVADO stay out,
        // leaving VENCIDO five days past and A VENCER one day ahead, in that order.
        QCOMPARE(shown.size(), 1);
        QTableView* grid = shown.first()->grid();
        const QString venc = today.addDays(-5).toString("dd/MM/yyyy");
        QCOMPARE(rowsOf(grid),
            (QStringList {
                QString("VENCIDO | 222 | E | %1 | vencida há 5 dias").arg(today.addDays(-5).toString("dd/MM/yyyy")),
                QString("A VENCER | 333 | D | %1 | vence em 1 dia").arg(today.addDays(1).toString("dd/MM/yyyy")) }));
        // RowMarkRole carries each row's colour: the expired colour for the past date, the soon
        // colour for tomorrow.
        QCOMPARE(grid->model()->index(0, 0).data(ui::RowMarkRole).value<QColor>(), people::expiredColour);
        QCOMPARE(grid->model()->index(1, 0).data(ui::RowMarkRole).value<QColor>(), people::soonColour);
        QVERIFY(shown.first()->findChild<QPushButton*>("btnExportar"));

        // What "Exportar" writes is the list as shown.
        QTemporaryDir dir;
        const QString path = dir.filePath("habilitacoes.csv");
        // An empty returned string is what the test takes as a successful write.
        QCOMPARE(ui::writeGrid(grid, path, data::ExportFormat::Csv), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        // The CSV separates cells with semicolons and carries the same date text as the grid; EM
        // DIA's absence shows that only the listed rows are written.
        QVERIFY(csv.contains("VENCIDO;222;E;" + venc));
        QVERIFY(!csv.contains("EM DIA"));
    }

    void noNoticeWhenEveryLicenceIsValid()
    {
        App a;
        test::Fixture(a.t.db()).employee(1).name("EM DIA");
        // 31 days ahead is one day past the 30-day window that expiryStates marks as Soon, so no
        // notice appears.
        test::licence(a.t.db(), 1, 1, QDate::currentDate().addDays(31), "111");
        a.logIn();
        QVERIFY(a.screens->f_Principal()->isVisible());
        QCOMPARE(App::notices().size(), 0);
    }

    void daysLeftOrPast_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("past") << -2 << "vencida há 2 dias";
        QTest::newRow("yesterday") << -1 << "vencida há 1 dia";
        QTest::newRow("today") << 0 << "vence hoje";
        QTest::newRow("ahead") << 12 << "vence em 12 dias";
    }
    void daysLeftOrPast()
    {
        QFETCH(int, days);
        QFETCH(QString, text);
        // A fixed date keeps the texts independent of the day the test runs; a count of one takes
        // the singular "dia", and zero gives "vence hoje".
        const QDate today(2026, 2, 27);
        QCOMPARE(people::daysText(today.addDays(days), today), text);
    }
};

// QTEST_MAIN creates a full QApplication, which the login, main and notice windows need.
QTEST_MAIN(TestLicenceNotice)
#include "tst_licencenotice.moc"
