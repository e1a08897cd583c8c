/*
 * Tests the due-date notice that appears after login, the list window it leads to, and that list's
 * CSV export and printed report. fillDueRows seeds one due row of each kind, with dates counted
 * from the real current date. setAlerts writes the alert-day settings, and init resets them to 30
 * and 60 days before every test. cleanup deletes any notice left open so the next test cannot find
 * it. The helpers shown, summaryRows and gridRows turn visible windows and grids into plain text,
 * so whole screens can be compared at once.
 */
#include "data/BackgroundJob.h"
#include "data/ConnectionSettings.h"
#include "people/Funcionario.h"
#include "people/LicenceExpiry.h"
#include "support/AppHarness.h"
#include "support/Fixture.h"
#include "ui/GridExport.h"
#include "ui/Modality.h"
#include "ui/Zebra.h"
#include "upkeep/CDocumentacao.h"
#include "upkeep/DueListReport.h"
#include "upkeep/DueListWindow.h"
#include "upkeep/DueNotice.h"
#include "upkeep/Manutencao.h"
#include "upkeep/Multa.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace tramonel;
using upkeep::DueListWindow;
using upkeep::DueNotice;

namespace {

// The login flow is given no date of its own, so every seeded date is an offset from the real
// current date to match what the screens compute.
const QDate today = QDate::currentDate();

// An overdue licence, a document near its expiry, a service by days never done and a fine
// whose driver is to be named in 10 days (paid only in 70).
void fillDueRows(const data::Database& db)
{
    const test::Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.model(1).set("modelo", "TRUCK");
    f.vehicle(1).plate("ABC1D23").set("codmodelo", 1).branch(1);
    f.employee(1).name("ANA").branch(1);
    // Expired three days ago, so it is counted as overdue whatever the licence alert days are.
    test::FixtureRow(db, "habilitacao", "codhabilitacao", 7)
        .set("codfuncionario", 1)
        .set("habilitacao", "123")
        .set("categoria", "E")
        .set("datavencimento", today.addDays(-3));
    // Expires in 45 days, so it is listed only when the alert days for documents reach 45; with
    // the init value of 60 it is counted as due soon.
    test::FixtureRow(db, "documentoveiculo", "iddocumento", 9)
        .set("codveiculo", 1)
        .set("codtipodocumento", 1)
        .set("numero", "CR-1")
        .set("datavencimento", today.addDays(45));
    // A plan by days with no order for the vehicle, so the service shows as overdue and "nunca
    // realizado".
    test::FixtureRow(db, "planomanutencao", "idplano", 1)
        .set("servico", "REVISÃO GERAL")
        .set("codmodelo", 1)
        .set("intervalodias", 180);
    // The driver must be named in 10 days, so the fine shows as due soon under "INDICAR CONDUTOR",
    // ahead of its payment date in 70.
    test::FixtureRow(db, "multa", "idmulta", 4)
        .set("codveiculo", 1)
        .set("codfilial", 1)
        .set("codigoinfracao", "74550")
        .set("situacao", "A IDENTIFICAR")
        .set("prazoindicacao", today.addDays(10))
        .set("datavencimento", today.addDays(70));
}

// Writes to the INI file that the screens read their alert days from; a test may pass non-numeric
// values to check how they are read.
void setAlerts(const QVariant& licenceDays, const QVariant& days)
{
    QSettings s(data::ConnectionSettings::userSettingsFile(), QSettings::IniFormat);
    s.setValue("alertas/dias_cnh", licenceDays);
    s.setValue("alertas/dias_vencimentos", days);
}

// Returns the first visible top-level widget with that object name, or null when there is none or
// it is not a W.
template <class W> W* shown(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<W*>(w);
    return nullptr;
}

// Each row becomes "kind overdue due-soon", taken from the first three cells, e.g. "Documento 0
// 1". Every cell is expected to hold an item.
QStringList summaryRows(const QTableWidget* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << QString("%1 %2 %3").arg(grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text());
    return out;
}

// Dates become dd/MM/yyyy and empty cells stay empty, which gives the "||" in the expected
// document row.
QStringList gridRows(const QTableView* grid)
{
    QStringList out;
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant v = m->index(r, c).data();
            cells << (v.typeId() == QMetaType::QDate ? v.toDate().toString("dd/MM/yyyy") : v.toString());
        }
        out << cells.join('|');
    }
    return out;
}

} // namespace

class TestDueScreens : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // With non-blocking modality, the windows the test opens do not stop it in a local event
        // loop.
        ui::Modality::setNonBlocking(true);
        setAlerts(30, 60);
    }
    void cleanup()
    {
        // Notices are top-level widgets, so one left from a test would still be found by shown()
        // in the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("tramonel::upkeep::DueNotice"))
                delete w;
    }

    // The summary after login counts each kind with the user's alert days; its rows lead
    // to the list of that kind, and a chosen row to the screen it belongs to.
    void theNoticeAfterLoginLeadsToTheListAndOn()
    {
        test::App a;
        fillDueRows(a.t.db());
        a.logIn("ANA", "S3NHA");
        QVERIFY(a.menu()->isVisible());
        // The notice appears only once the reading after login is done, hence the retry.
        QTRY_VERIFY(shown<DueNotice>("f_AvisoVencimentos"));
        auto* notice = shown<DueNotice>("f_AvisoVencimentos");
        QCOMPARE(notice->windowTitle(), QString("Vencimentos"));
        // The licence and the service never done are overdue. The document at 45 days falls inside
        // the 60 days, and so does the fine.
        QCOMPARE(summaryRows(notice->summary()),
            (QStringList { "Habilitação 1 0", "Documento 0 1", "Serviço preventivo 1 0", "Multa 0 1" }));

        // Row 1 is the documents row, so Enter opens the list filtered to documents.
        notice->summary()->setCurrentCell(1, 0);
        QTest::keyClick(notice->summary(), Qt::Key_Return);
        auto* list = a.screens->f_Vencimentos();
        QVERIFY(list->isVisible());
        QCOMPARE(test::child<QComboBox>(list, "cbTipo")->currentText(), QString("Documentos"));
        auto* grid = test::child<QTableView>(list, "grdVencimentos");
        QTRY_COMPARE(gridRows(grid),
            QStringList { QString("Documento|MATRIZ|ABC1D23|CRLV CR-1|%1||vence em 45 dias")
                              .arg(today.addDays(45).toString("dd/MM/yyyy")) });
        // The row is due soon rather than overdue, so it carries the colour for due soon.
        QCOMPARE(grid->model()->index(0, 0).data(ui::RowMarkRole).value<QColor>(), people::soonColour);

        // The spy must exist before Enter, or the signal would be missed.
        QSignalSpy documents(list, &DueListWindow::documentRequested);
        QTRY_VERIFY(grid->hasFocus()); // sent from the notice, the caret is on the rows
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(documents.size(), 1);
        // The signal carries the document's own key, 9 as seeded.
        QCOMPARE(documents.first().first().toLongLong(), qint64(9));
        auto* documentacao = a.screens->f_CDocumentacao();
        QVERIFY(documentacao->isVisible());
        QCOMPARE(test::child<QLineEdit>(documentacao, "edtNumero")->text(), QString("CR-1"));
        documentacao->hide();

        // Every kind, overdue first; Enter on the licence opens the employee on it.
        auto* tipo = test::child<QComboBox>(list, "cbTipo");
        tipo->setCurrentIndex(0);
        // A programmatic index change does not emit activated in Qt, so the signal is sent by hand
        // for the list to reload with every kind.
        emit tipo->activated(0);
        QTRY_COMPARE(grid->model()->rowCount(), 4);
        // Overdue rows come first: the service never done, then the licence three days late.
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("Serviço preventivo"));
        QCOMPARE(grid->model()->index(0, 6).data().toString(), QString("nunca realizado"));
        QCOMPARE(grid->model()->index(1, 3).data().toString(), QString("CNH 123 (E)"));
        QCOMPARE(grid->model()->index(1, 6).data().toString(), QString("vencida há 3 dias"));
        QCOMPARE(grid->model()->index(1, 0).data(ui::RowMarkRole).value<QColor>(), people::expiredColour);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(a.screens->f_Funcionario()->isVisible());
        a.screens->f_Funcionario()->hide();

        // The service never done opens a new order of that vehicle and service.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        auto* manutencao = a.screens->f_Manutencao();
        QVERIFY(manutencao->isVisible());
        QCOMPARE(test::child<QLineEdit>(manutencao, "edtPlaca")->text(), QString("ABC1D23"));
        QCOMPARE(test::child<QComboBox>(manutencao, "cbFilial")->currentText(), QString("MATRIZ"));
        manutencao->hide();

        // The fine opens on itself.
        QCOMPARE(grid->model()->index(2, 3).data().toString(), QString("INDICAR CONDUTOR 74550"));
        grid->setCurrentIndex(grid->model()->index(2, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        auto* multa = a.screens->f_Multa();
        QVERIFY(multa->isVisible());
        // The fine screen shows the fine's own key, 4.
        QCOMPARE(test::child<QLineEdit>(multa, "edtNumero")->text(), QString("4"));
        multa->hide();
        list->close();
    }

    void theAlertDaysComeFromTheSettings_data()
    {
        QTest::addColumn<QVariant>("licenceDays");
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<QStringList>("summary");
        // With the "alertas" group removed, the 45-day document is not counted, while the overdue
        // licence and service and the fine still are.
        QTest::newRow("defaults") << QVariant() << QVariant()
                                  << QStringList { "Habilitação 1 0", "Documento 0 0", "Serviço preventivo 1 0",
                                         "Multa 0 1" };
        // Zero licence days still count the licence that is already overdue.
        QTest::newRow("documents 60 days ahead")
            << QVariant(0) << QVariant(60)
            << QStringList { "Habilitação 1 0", "Documento 0 1", "Serviço preventivo 1 0", "Multa 0 1" };
        // Non-numeric values give the same counts as having no setting at all.
        QTest::newRow("not a number") << QVariant("x") << QVariant("y")
                                      << QStringList { "Habilitação 1 0", "Documento 0 0", "Serviço preventivo 1 0",
                                             "Multa 0 1" };
    }
    void theAlertDaysComeFromTheSettings()
    {
        QFETCH(QVariant, licenceDays);
        QFETCH(QVariant, days);
        QFETCH(QStringList, summary);
        // Clears the values init wrote, so the "defaults" row reads no setting.
        QSettings(data::ConnectionSettings::userSettingsFile(), QSettings::IniFormat).remove("alertas");
        // Only the "defaults" row has invalid values; every other row writes its own.
        if (licenceDays.isValid())
            setAlerts(licenceDays, days);
        test::TestDatabase t;
        fillDueRows(t.db());
        DueNotice* notice
            = upkeep::showDueNotice(upkeep::DueList(t.db()).items(upkeep::dueNoticeFilter(today)), nullptr);
        QVERIFY(notice);
        QCOMPARE(summaryRows(notice->summary()), summary);
        delete notice;
    }

    void noNoticeWhenNothingFallsDue()
    {
        test::App a;
        test::Fixture(a.t.db()).employee(1).name("ANA");
        // Expires in 400 days, beyond any alert window, so nothing falls due.
        test::FixtureRow(a.t.db(), "habilitacao", "codhabilitacao", 1)
            .set("codfuncionario", 1)
            .set("datavencimento", today.addDays(400));
        a.logIn("ANA", "S3NHA");
        QVERIFY(a.menu()->isVisible());
        const auto* reading = a.screens->findChild<data::BackgroundJob*>("avisoVencimentos");
        QVERIFY(reading);
        // Waiting for the background reading to finish keeps the check below from passing before a
        // notice could have appeared.
        QTRY_VERIFY(!reading->isRunning());
        QVERIFY(!shown<DueNotice>("f_AvisoVencimentos"));
    }

    // The list exported and printed is the one shown.
    void exportAndPrint()
    {
        test::TestDatabase t;
        fillDueRows(t.db());
        DueListWindow list(t.db());
        list.show();
        auto* grid = test::child<QTableView>(&list, "grdVencimentos");
        // The list is filled after it is shown, so the test retries until all four rows are in.
        QTRY_COMPARE(grid->model()->rowCount(), 4);

        QTemporaryDir dir;
        const QString path = dir.filePath("vencimentos.csv");
        // An empty string means the export succeeded.
        QCOMPARE(ui::writeGrid(grid, path, data::ExportFormat::Csv), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        // The CSV uses ';' between cells and writes dates as dd/MM/yyyy.
        QVERIFY(csv.contains("Habilitação;MATRIZ;ANA;CNH 123 (E);" + today.addDays(-3).toString("dd/MM/yyyy")));
        QVERIFY(csv.contains("Documento;MATRIZ;ABC1D23;CRLV CR-1"));

        // The cast relies on the list window's grid model being a DueListModel.
        const auto* model = static_cast<const upkeep::DueListModel*>(grid->model());
        upkeep::DueFilter filter;
        const report::LaidOutReport r = upkeep::buildDueListReport(model->items(), filter, "Todos");
        QCOMPARE(r.pages.size(), 1);
        QStringList states;
        for (const report::Located& l : r.named("ESTADO"))
            states << l.item.text;
        // The items are grouped under two state headings, overdue first.
        QCOMPARE(states, (QStringList { "Vencidos", "A vencer" }));
        QStringList subjects;
        for (const report::Located& l : r.named("SUJEITO"))
            subjects << l.item.text;
        // The order is the grid's: the service, the licence, then the document and the fine, three
        // of them on the same plate.
        QCOMPARE(subjects, (QStringList { "ABC1D23", "ANA", "ABC1D23", "ABC1D23" }));
        // Each group has its own count line, and both groups hold two items.
        QCOMPARE(r.named("quantidade").size(), 2);
        QCOMPARE(r.named("quantidade").first().item.text, QString("Itens: 2"));
        // No text was cut to fit its field.
        QVERIFY(r.cutTexts().isEmpty());
    }
};

QTEST_MAIN(TestDueScreens)
#include "tst_duescreens.moc"
