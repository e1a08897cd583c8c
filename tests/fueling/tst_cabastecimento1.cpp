#include "FuelingListFixture.h"
#include "app/Screens.h"
#include "data/QueryModel.h"
#include "fueling/Abastecimento.h"
#include "fueling/CAbastecimento1.h"
#include "support/Child.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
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
    // both dates show today again and the grid keeps the earlier result.
    void newFuelingThenDatesBackToToday()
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
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(h.Data1()->text(), today);
        QCOMPARE(h.data2()->text(), today);
        QCOMPARE(h.column(fueling::IDABS), QStringList({ "1", "3", "2" }));

        // The entry opened later from elsewhere leaves the list's dates alone.
        h.period("01/03/2026", "31/03/2026");
        h.entry.openWithoutTrip();
        ui::Modality::showModal(&h.entry);
        h.entry.close();
        QCOMPARE(h.Data1()->text(), QString("01/03/2026"));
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
