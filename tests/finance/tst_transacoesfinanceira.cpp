/*
 * Tests the transaction book window: its listing, filters, totals, delete, new entries, printing,
 * export and window moving. Most tests seed rows with seedMarch, show the book, set the period
 * with listPeriod, act through its buttons and boxes, then compare listedIds and the recorded
 * messages. Totals are filled after the listing, so they are checked with QTRY_COMPARE.
 */
#include "FinanceHarness.h"
#include "finance/TransactionStore.h"
#include "report/PreviewWindow.h"
#include "ui/GridExport.h"

#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tramonel;
using data::Engine;
using test::FinanceHarness;
using N = test::FinanceNames;

namespace {

// These are the period bounds passed to listPeriod, and the period covers whole days.
const QDate from(2026, 3, 1);
const QDate to(2026, 3, 31);

// The edges of March 2026 and a transaction of five digits inside it.
void seedMarch(const data::Database& db)
{
    // Rows 1 and 2 sit on the period's first and last instants. Row 3 falls one second before the
    // period and row 4 on the first instant after it. Row 12345 lies inside the period, in branch
    // 2 and the other account.
    test::transaction(db, 1, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), -10);
    test::transaction(db, 2, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), 20, test::idOutroBanco,
        test::idContaOutroBanco, test::idCredito);
    test::transaction(db, 3, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), -30);
    test::transaction(
        db, 4, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 40, test::idBanco, test::idConta, test::idCredito);
    test::transaction(db, 12345, QDateTime(QDate(2026, 3, 15), QTime(12, 0)), -55.5, test::idBanco, test::idOutraConta,
        test::idDebito, 2);
}

} // namespace

class TestTransacoesFinanceira : public QObject {
    Q_OBJECT
private slots:
    // The first showing lists every transaction, newest first; the sums follow the rows.
    void firstShowingListsEverything()
    {
        FinanceHarness h;
        const QDate today = QDate::currentDate();
        // Ids 1, 2 and 3 get dates going back in time, yet the list is expected as 3, 2, 1, so it
        // follows descending id rather than date.
        test::transaction(h.db(), 1, QDateTime(today, QTime(0, 0)), 10);
        test::transaction(h.db(), 2, QDateTime(today.addYears(-1), QTime(12, 0)), -4);
        test::transaction(h.db(), 3, QDateTime(today.addYears(-9), QTime(12, 0)), 7);
        h.showBook();
        QCOMPARE(h.listedIds(), (QList<qint64> { 3, 2, 1 }));
        // The balance shows a placeholder until its sums arrive. It then shows 10 - 4 + 7 = 13,
        // and credits of 10 + 7 = 17.
        QCOMPARE(h.book.lblSaldo()->text(), QString("Saldo: calculando…"));
        QTRY_COMPARE(h.book.lblSaldo()->text(), QString("Saldo: 13,00"));
        QCOMPARE(h.book.lblCredito()->text(), QString("Créditos: 17,00"));
        QCOMPARE(h.lista.totals().rows, 3);
        // The pickers default to the first day of the current month through today.
        QCOMPARE(h.book.DateTimePicker1()->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(h.book.DateTimePicker2()->date(), today);
        QVERIFY(h.book.ComboBox1()->findText(N::debito) >= 0);
        QVERIFY(h.messages.records().isEmpty());
        // Later showings keep the last listing.
        test::type(h.book.Edit1(), "2");
        h.lista.close();
        h.showBook();
        QCOMPARE(h.listedIds(), QList<qint64> { 2 });
        QTRY_COMPARE(h.book.lblSaldo()->text(), QString("Saldo: -4,00"));
    }

    // Each filter as a person uses it; the period takes whole days.
    void filters_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("box"); // Edit1, Edit2, ComboBox1, or "" for "Todos"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("ids");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            // With no filter, the period lists 12345, 2 and 1, while 3 and 4 fall outside it.
            QTest::newRow(qPrintable(n + "Todos, first and last instants")) << int(e) << ""
                                                                            << "" << QList<qint64> { 12345, 2, 1 };
            QTest::newRow(qPrintable(n + "operation type"))
                << int(e) << "ComboBox1" << N::credito << QList<qint64> { 2 };
            QTest::newRow(qPrintable(n + "identifier of five digits")) << int(e) << "Edit1"
                                                                       << "12345" << QList<qint64> { 12345 };
            // The identifier filter ignores the period, so row 3 is found although it lies
            // outside.
            QTest::newRow(qPrintable(n + "identifier outside the period")) << int(e) << "Edit1"
                                                                           << "3" << QList<qint64> { 3 };
            // "1234" does not match 12345, so the identifier must match in full.
            QTest::newRow(qPrintable(n + "its first four digits")) << int(e) << "Edit1"
                                                                   << "1234" << QList<qint64> {};
            QTest::newRow(qPrintable(n + "branch")) << int(e) << "Edit2"
                                                    << "2" << QList<qint64> { 12345 };
            // The branch filter also reaches rows outside the period, such as 3 and 4.
            QTest::newRow(qPrintable(n + "branch of all")) << int(e) << "Edit2"
                                                           << "1" << QList<qint64> { 4, 3, 2, 1 };
        }
    }
    void filters()
    {
        QFETCH(int, engine);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, ids);
        FinanceHarness h { Engine(engine) };
        seedMarch(h.db());
        h.showBook();
        h.listPeriod(from, to);
        // ComboBox1 is chosen by its text, and the other boxes are found by object name and typed
        // into; an empty name applies no filter.
        if (box == "ComboBox1")
            test::choose(h.book.ComboBox1(), text);
        else if (!box.isEmpty())
            test::type(test::child<QLineEdit>(&h.lista, qPrintable(box)), text);
        QCOMPARE(h.listedIds(), ids);
        QVERIFY(h.messages.records().isEmpty());
    }

    // Emptying a filter box lists the period again; "Todos" empties the boxes.
    void emptiedBoxListsThePeriod()
    {
        FinanceHarness h;
        seedMarch(h.db());
        h.showBook();
        h.listPeriod(from, to);
        test::type(h.book.Edit1(), "3");
        QCOMPARE(h.listedIds(), QList<qint64> { 3 });
        // Emptying the identifier box lists the whole period again.
        test::type(h.book.Edit1(), QString());
        QCOMPARE(h.listedIds(), (QList<qint64> { 12345, 2, 1 }));
        test::choose(h.book.ComboBox1(), N::debito);
        test::type(h.book.Edit2(), "2");
        // SpeedButton1 clears the combo and both edits and relists the period.
        QTest::mouseClick(h.book.SpeedButton1(), Qt::LeftButton);
        QCOMPARE(h.listedIds(), (QList<qint64> { 12345, 2, 1 }));
        QCOMPARE(h.book.ComboBox1()->currentText(), QString());
        QCOMPARE(h.book.Edit1()->text(), QString());
        QCOMPARE(h.book.Edit2()->text(), QString());
    }

    void lettersInAFilterBoxAreNamed_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("warning");
        QTest::newRow("branch") << "Edit2"
                                << "O campo Fantasia Filial não contém um número válido !";
        QTest::newRow("identifier") << "Edit1"
                                    << "O campo Transação não contém um número válido !";
    }
    void lettersInAFilterBoxAreNamed()
    {
        QFETCH(QString, box);
        QFETCH(QString, warning);
        FinanceHarness h;
        seedMarch(h.db());
        h.showBook();
        h.listPeriod(from, to);
        // A letter gives a warning naming the box, and the listing is left unchanged.
        test::type(test::child<QLineEdit>(&h.lista, qPrintable(box)), "A");
        QCOMPARE(h.messages.texts(), QStringList { warning });
        QCOMPARE(h.listedIds(), (QList<qint64> { 12345, 2, 1 }));
    }

    // Under the list: the database's sums over every listed row.
    void totalsUnderTheList()
    {
        FinanceHarness h;
        seedMarch(h.db());
        h.showBook();
        h.listPeriod(from, to);
        const auto shown = [&] {
            return QStringList { h.book.lblCredito()->text(), h.book.lblDebito()->text(), h.book.lblSaldo()->text() };
        };
        // Credits are 20 from row 2, debits are -10 - 55.5 = -65.50 and the balance is -45.50.
        QTRY_COMPARE(shown(), (QStringList { "Créditos: 20,00", "Débitos: -65,50", "Saldo: -45,50" }));
        test::type(h.book.Edit1(), "2");
        QTRY_COMPARE(h.book.lblSaldo()->text(), QString("Saldo: 20,00"));
    }

    // Delete asks first and addresses the row by its full number.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("ok");
        for (Engine e : test::engines()) {
            QTest::newRow(qPrintable(test::engineName(e) + " OK")) << int(e) << true;
            QTest::newRow(qPrintable(test::engineName(e) + " Cancel")) << int(e) << false;
        }
    }
    void deleteAsksFirst()
    {
        QFETCH(int, engine);
        QFETCH(bool, ok);
        FinanceHarness h { Engine(engine) };
        seedMarch(h.db());
        // Row 1234 is added so that deleting 12345 must address the full number; by descending id
        // it sits at grid row 1, under 12345.
        test::transaction(h.db(), 1234, QDateTime(QDate(2026, 3, 16), QTime(9, 0)), 1);
        h.showBook();
        h.listPeriod(from, to);
        h.book.DBCtrlGrid1()->view()->setCurrentIndex(h.book.DBCtrlGrid1()->model()->index(1, 0));
        QCOMPARE(h.lista.currentId(), 1234);
        h.book.DBCtrlGrid1()->view()->setCurrentIndex(h.book.DBCtrlGrid1()->model()->index(0, 0));
        QCOMPARE(h.lista.currentId(), 12345);
        // The answer is queued before the click that asks the question.
        h.messages.answerNext(ok ? ui::Answer::Ok : ui::Answer::Cancel);
        QTest::mouseClick(h.book.SpeedButton4(), Qt::LeftButton);
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        QCOMPARE(h.messages.records().first().text, QString("Deseja realmente excluir a transação ?"));
        QCOMPARE(h.messages.records().first().buttons, ui::Buttons::OkCancel);
        if (!ok) {
            QCOMPARE(h.messages.records().size(), 1);
            // After Cancel only the question was shown and all six rows remain.
            QCOMPARE(h.count(), 6);
            return;
        }
        QCOMPARE(h.messages.texts().last(), QString("Transação Excluido com Sucesso !"));
        // Only row 12345 is gone, and 1234 is still listed.
        QCOMPARE(h.db().scalar("SELECT COUNT(*) FROM transacoes WHERE idtransacoes = 12345").toInt(), 0);
        QCOMPARE(h.count(), 5);
        QCOMPARE(h.listedIds(), (QList<qint64> { 1234, 2, 1 }));
    }

    // Without a row, "Editar" and "Excluir" do nothing.
    void noRowNoAction()
    {
        FinanceHarness h;
        seedMarch(h.db());
        h.showBook();
        // "999" matches no row, so there is no current row to edit or delete.
        test::type(h.book.Edit1(), "999");
        QCOMPARE(h.listedIds(), QList<qint64> {});
        QTest::mouseClick(h.book.SpeedButton2(), Qt::LeftButton);
        QTest::mouseClick(h.book.SpeedButton4(), Qt::LeftButton);
        QVERIFY(!h.lancamento.isVisible());
        QVERIFY(h.messages.records().isEmpty());
        QCOMPARE(h.count(), 5);
    }

    // "Novo" saves and the book lists the new row in its current listing.
    void newTransactionShowsInTheList()
    {
        FinanceHarness h;
        h.showBook();
        h.openNew();
        test::type(h.lancamento.findChild<QLineEdit*>("Edit3"), "15");
        h.confirm();
        // The new row joins the current listing, with a balance of 15.
        QCOMPARE(h.listedIds(), QList<qint64> { 1 });
        QTRY_COMPARE(h.book.lblSaldo()->text(), QString("Saldo: 15,00"));
    }

    // "Imprimir" previews exactly the rows listed, grouped by bank.
    void printPreviewsTheListedRows()
    {
        FinanceHarness h;
        seedMarch(h.db());
        h.showBook();
        h.listPeriod(from, to);
        // The spy is attached before the click because printing finishes later; the wait allows up
        // to 30 seconds.
        QSignalSpy done(&h.lista, &finance::Tf_TransacoesFinanceira::printFinished);
        QTest::mouseClick(h.book.SpeedButton6(), Qt::LeftButton);
        QVERIFY(h.lista.isPrinting());
        QVERIFY(done.wait(30000));
        QVERIFY(h.messages.records().isEmpty());
        report::PreviewWindow* p = h.lista.preview();
        QVERIFY(p);
        QStringList ids;
        for (const report::Located& l : p->report().named("IDTRANSACOES"))
            ids << l.item.text;
        // Rows 1 and 12345 come first and row 2 last, since row 2 is in the other bank; the
        // shorter ids are printed padded to four digits.
        QCOMPARE(ids, (QStringList { "0001", "12345", "0002" }));
        QVERIFY(p->findChild<QPushButton*>("exportar"));
        p->close();
    }

    // The list exports every row of its listing, not just those read so far.
    void listExports()
    {
        FinanceHarness h;
        // The day 1 + i % 28 keeps all 450 rows within days 1 to 28 of the period, each with
        // amount i.
        for (int i = 1; i <= 450; ++i)
            test::transaction(h.db(), i, QDateTime(QDate(2026, 3, 1 + i % 28), QTime(10, 0)), i);
        h.showBook();
        h.listPeriod(from, to);
        // The model has read fewer than 450 rows so far, yet the export must write them all: 450
        // lines plus a header gives 451. An empty returned string means no error.
        QVERIFY(h.lista.transactionList()->rowCount() < 450);
        QTemporaryDir dir;
        const QString path = dir.filePath("lista.csv");
        QCOMPARE(ui::writeGrid(h.book.DBCtrlGrid1()->view(), path, data::ExportFormat::Csv), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 451);
        QVERIFY2(lines.first().contains("Movimentação"), qPrintable(lines.first()));
    }

    void borderlessWindowsMoveAndClose()
    {
        FinanceHarness h;
        h.showBook();
        QWidget* header = h.lista.findChild<QWidget*>("Panel1");
        QVERIFY(header);
        const QPoint before = h.lista.pos();
        // Pressing at (10, 10) and moving to (60, 40) with the left button held moves the window
        // by (50, 30).
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent move(
            QEvent::MouseMove, QPointF(60, 40), header->mapToGlobal(QPointF(60, 40)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(header, &move);
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(60, 40));
        QCOMPARE(h.lista.pos() - before, QPoint(50, 30));
        // Esc closes the book window.
        QTest::keyClick(&h.lista, Qt::Key_Escape);
        QVERIFY(!h.lista.isVisible());
    }
};

QTEST_MAIN(TestTransacoesFinanceira)
#include "tst_transacoesfinanceira.moc"
