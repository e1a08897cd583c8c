#include "FuelingListFixture.h"
#include "app/Screens.h"
#include "data/QueryModel.h"
#include "fueling/Abastecimento.h"
#include "fueling/CAbastecimento1.h"
#include "support/Child.h"
#include "support/TestDatabase.h"
#include "support/XlsxSheet.h"
#include "ui/CellFormat.h"
#include "ui/DateEdit.h"
#include "ui/FooterGridView.h"
#include "ui/GridExport.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel;
using data::Engine;
using fueling::Tf_Abastecimento;
using fueling::Tf_CAbastecimento1;
using test::listed;
using test::march;
using ui::Messages;

namespace {

struct ListControls {
    const QWidget* screen_ = nullptr;
    TEST_CONTROL(ui::UpperLineEdit, edtFilial)
    TEST_CONTROL(ui::UpperLineEdit, edtFantasia)
    TEST_CONTROL(ui::DateEdit, Data1)
    TEST_CONTROL(ui::DateEdit, data2)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(QPushButton, cxButton2)
    TEST_CONTROL(QTableView, cxGrid1DBTableView1)
    TEST_CONTROL(ui::FooterGridView, cxGrid1)
};

// A whole application on its own database, the fueling list open as the menu opens it.
struct Harness : ListControls {
    explicit Harness(Engine engine = Engine::Sqlite)
        : t(engine)
        , screens(t.db())
        , list(*screens.f_CAbastecimento1())
        , entry(*screens.f_Abastecimento())
    {
        screen_ = &list;
        test::addListRegistry(t.db());
        ui::Modality::setNonBlocking(true);
        ui::Modality::showModeless(&list);
    }
    ~Harness()
    {
        entry.hide();
        list.hide();
        ui::Modality::setNonBlocking(false);
    }

    void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    void period(const QString& from, const QString& to)
    {
        Data1()->setText(from);
        data2()->setText(to);
    }
    void pesquisar() { QTest::mouseClick(cxButton1(), Qt::LeftButton); }

    // What the grid shows in a cell, formatted.
    QString shown(int row, int c) const
    {
        const QTableView* v = cxGrid1DBTableView1();
        const auto* delegate = qobject_cast<const ui::FormatDelegate*>(v->itemDelegate());
        return delegate ? delegate->cellText(v->model()->index(row, c)) : QString();
    }

    QStringList column(int c) const
    {
        QStringList out;
        const QAbstractItemModel* m = cxGrid1DBTableView1()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, c).data().toString();
        return out;
    }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    Tf_CAbastecimento1& list;
    Tf_Abastecimento& entry;
};

// More fuelings than one page of the list, all in March, and one in April.
constexpr int manyFuelings = 250;
void addManyFuelings(const data::Database& db)
{
    data::Transaction tx(db);
    for (int i = 1; i <= manyFuelings; ++i)
        test::addFueling(db, listed(i).at(march(1 + i % 28, 8, 30)).km(1000 + i).qty(40.25).amount(1151.77));
    test::addFueling(db, listed(999).at(QDateTime(QDate(2026, 4, 1), QTime(8, 0))).qty(1000).amount(99999));
    tx.commit();
}

void addMonth(const data::Database& db)
{
    test::addFueling(db, listed(1).at(march(5)).km(1000).qty(50));
    test::addFueling(db, listed(2).trip(40).branch(2).at(march(31, 22)).km(1600).qty(60));
    test::addFueling(db, listed(3).vehicle(99).supplier(99).at(march(10)));
}

} // namespace

class TestCAbastecimento1 : public QObject {
    Q_OBJECT
private slots:
    // The grid's titles, in order, with "Km/l" last among the shown ones.
    void gridShowsTheColumnsInOrder()
    {
        Harness h;
        QTableView* v = h.cxGrid1DBTableView1();
        h.period("01/03/2026", "31/03/2026");
        h.pesquisar();
        QStringList shown;
        const QHeaderView* header = v->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int c = header->logicalIndex(visual);
            if (!header->isSectionHidden(c))
                shown << v->model()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(shown,
            QStringList({ "Abs", "Viagem", "Filial", "Data", "Veiculo", "Placa", "Hodometro", "Qtde", "Documento",
                "Pago com Adiantamento", "R$ Total", "Combustivel", "Cod.Fornec", "Fornecedor", "Km/l" }));
        QCOMPARE(h.list.windowTitle(), QString("Abastecimento"));
        QCOMPARE(h.cxButton1()->text(), QString("Pesquisar"));
        QCOMPARE(h.cxButton2()->text(), QString("Novo Abastecimento"));
    }

    // "Pesquisar" lists fuelings of trips and without trip, the last day included, a
    // fueling whose vehicle and supplier are gone with those columns empty.
    void listsThePeriod_data() { test::addEngineRows(); }
    void listsThePeriod()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        addMonth(h.t.db());
        h.period("01/03/2026", "31/03/2026");
        h.pesquisar();
        using namespace fueling;
        QCOMPARE(h.column(IDABS), QStringList({ "1", "3", "2" }));
        QCOMPARE(h.column(IDVIAGEM), QStringList({ "", "", "40" }));
        QCOMPARE(h.column(PLACA), QStringList({ "ABC1D23", "", "ABC1D23" }));
        QCOMPARE(h.column(FANTASIA), QStringList({ "AUTO POSTO D'ÁGUA", "", "AUTO POSTO D'ÁGUA" }));
        QCOMPARE(h.column(KML), QStringList({ "", "", "10" }));
        QCOMPARE(h.messages.records().size(), 0);

        // One branch, by its code; its trade name shows when the box is left.
        h.type(h.edtFilial(), "2");
        QCOMPARE(h.edtFantasia()->text(), QString("FILIAL D'OESTE"));
        h.pesquisar();
        QCOMPARE(h.column(IDABS), QStringList({ "2" }));
    }

    // A branch that is no number is named, and nothing is read: the grid keeps its rows.
    // An unknown code shows no name and still searches.
    void branchFilterMustBeANumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("letters") << "MATRIZ" << QStringList { "O campo Filial não contém um número válido !" }
                                 << QStringList { "1", "3", "2" };
        QTest::newRow("quote") << "1'" << QStringList { "O campo Filial não contém um número válido !" }
                               << QStringList { "1", "3", "2" };
        QTest::newRow("unknown code") << "9" << QStringList {} << QStringList {};
    }
    void branchFilterMustBeANumber()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, ids);
        Harness h;
        addMonth(h.t.db());
        h.period("01/03/2026", "31/03/2026");
        h.pesquisar();
        h.type(h.edtFilial(), typed);
        QCOMPARE(h.edtFantasia()->text(), QString());
        h.pesquisar();
        QCOMPARE(h.messages.texts(), warnings);
        QCOMPARE(h.column(fueling::IDABS), ids);
    }

    // "Novo Abastecimento" opens the entry for a fueling without trip; once it is closed
    // the list keeps its period and the earlier result.
    void newFuelingKeepsThePeriod()
    {
        Harness h;
        addMonth(h.t.db());
        h.period("01/03/2026", "31/03/2026");
        h.pesquisar();
        QTest::mouseClick(h.cxButton2(), Qt::LeftButton);
        QVERIFY(h.entry.isVisible());
        QCOMPARE(h.entry.codoperacao(), 0);
        QCOMPARE(h.Data1()->text(), QString("01/03/2026")); // not yet

        h.entry.close();
        QVERIFY(!h.entry.isVisible());
        QCOMPARE(h.Data1()->text(), QString("01/03/2026"));
        QCOMPARE(h.data2()->text(), QString("31/03/2026"));
        QCOMPARE(h.column(fueling::IDABS), QStringList({ "1", "3", "2" }));

        // The entry opened later from elsewhere leaves the list's dates alone too.
        h.entry.openWithoutTrip();
        ui::Modality::showModal(&h.entry);
        h.entry.close();
        QCOMPARE(h.Data1()->text(), QString("01/03/2026"));
    }

    // Litres and amounts show with two decimals and a thousands point; the footer totals
    // the whole period, not the page read so far, and summing reads no further page.
    void amountsAndFooterTotals_data() { test::addEngineRows(); }
    void amountsAndFooterTotals()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        addManyFuelings(h.t.db());
        h.period("01/03/2026", "31/03/2026");
        h.pesquisar();
        using namespace fueling;
        QAbstractItemModel* m = h.cxGrid1DBTableView1()->model();
        QVERIFY(m->rowCount() < manyFuelings);
        QCOMPARE(h.shown(0, VALORTOTAL), QString("1.151,77"));
        QCOMPARE(h.shown(0, QTDE), QString("40,25"));
        QCOMPARE(h.shown(0, DATA), QString("01/03/2026 08:30:00"));
        QCOMPARE(h.cxGrid1()->footerText(QTDE), QString("10.062,50"));
        QCOMPARE(h.cxGrid1()->footerText(VALORTOTAL), QString("287.942,50"));
        QCOMPARE(h.cxGrid1()->footerText(HODOMETRO), QString());
        QVERIFY(m->rowCount() < manyFuelings);
        QVERIFY(m->canFetchMore({}));

        // Another period sums anew.
        h.period("01/04/2026", "30/04/2026");
        h.pesquisar();
        QCOMPARE(h.cxGrid1()->footerText(VALORTOTAL), QString("99.999,00"));
        QCOMPARE(h.messages.records().size(), 0);
    }

    // The exported workbook holds every fueling of the period, dates as dates and
    // litres and amounts as numbers, each with its number format.
    void exportHasTypedDatesAndAmounts_data() { test::addEngineRows(); }
    void exportHasTypedDatesAndAmounts()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        addManyFuelings(h.t.db());
        h.period("01/03/2026", "31/03/2026");
        h.pesquisar();
        QTemporaryDir dir;
        const QString path = dir.filePath("abastecimento.xlsx");
        QCOMPARE(ui::writeGrid(h.cxGrid1DBTableView1(), path, data::ExportFormat::Xlsx), QString());
        const test::Sheet s = test::readXlsx(path);

        // Shown columns: Abs A, Viagem B, Filial C, Data D, ... Qtde H, ... R$ Total K.
        QCOMPARE(s.text("D1"), QString("Data"));
        QCOMPARE(s.text("H1"), QString("Qtde"));
        QCOMPARE(s.text("K1"), QString("R$ Total"));
        const QString last = QString::number(manyFuelings + 1);
        QVERIFY(s.cells.contains("A" + last));
        QVERIFY(!s.cells.contains("A" + QString::number(manyFuelings + 2)));
        for (const QString& row : { QString("2"), last }) {
            for (const QString col : { "D", "H", "K" })
                QCOMPARE(s.cells[col + row].type, QString()); // a number, not a text
        }
        const double morning = test::excelDay(QDate(2026, 3, 1)) + 8.5 / 24;
        QVERIFY(qFuzzyCompare(s.cells["D2"].value.toDouble(), morning));
        QCOMPARE(s.numberFormat("D2"), QString("dd/mm/yyyy hh:mm:ss"));
        QCOMPARE(s.cells["H2"].value, QString("40.25"));
        QCOMPARE(s.numberFormat("H2"), QString("#,##0.00"));
        QCOMPARE(s.cells["K2"].value, QString("1151.77"));
        QCOMPARE(s.numberFormat("K2"), QString("#,##0.00"));
    }

    // A long period is read a page at a time as the grid scrolls.
    void longListIsReadInPages()
    {
        Harness h;
        {
            data::Transaction tx(h.t.db());
            for (int i = 1; i <= 450; ++i)
                test::addFueling(h.t.db(), listed(i).at(march(1 + i % 28, 8)));
            tx.commit();
        }
        h.period("01/03/2026", "31/03/2026");
        h.pesquisar();
        QAbstractItemModel* m = h.cxGrid1DBTableView1()->model();
        QVERIFY(m->rowCount() < 450);
        QVERIFY(m->canFetchMore({}));
        while (m->canFetchMore({}))
            m->fetchMore({});
        QCOMPARE(m->rowCount(), 450);
    }
};

QTEST_MAIN(TestCAbastecimento1)
#include "tst_cabastecimento1.moc"
