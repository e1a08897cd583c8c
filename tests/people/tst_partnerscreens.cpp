/*
 * Drives the supplier list and form, the item list and form, and the gatehouse form through a full
 * app::Screens on a test database, checking what each one writes, which messages it shows and what
 * it keeps on screen. Harness builds the screens, binds references to the forms, closes them
 * afterwards, and offers helpers for typing, saving and reading back one row. Messages are
 * recorded rather than shown, and answerNext queues the reply to the next question, so a test sets
 * its answer before the click that asks. The cases cover required fields, the active flag, deletes
 * blocked by references, refused writes, the filter box with its stripes, item renames and
 * gatehouses.
 */
#include "app/Screens.h"
#include "data/ErrorLog.h"
#include "people/CFornecedor.h"
#include "people/CPortaria.h"
#include "people/FornecedorConsulta.h"
#include "people/Item.h"
#include "people/ItemConsulta.h"
#include "support/Child.h"
#include "support/Fixture.h"
#include "support/GridClicks.h"
#include "support/LookupQuestion.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"
#include "ui/Zebra.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel;
using test::child;
using test::Fixture;
using ui::Answer;
using ui::Messages;
using ui::UpperLineEdit;

namespace {

// The exact text the supplier form shows when a required box is empty, spelling and spacing
// included, so it must match character for character.
const QString obrigatorios = "Campos obrigatorio (Razão Social, Fantasia, CNPJ/CPF )";

// A whole application on its own database, with the supplier, item and gatehouse screens.
struct Harness {
    // Members are initialised in declaration order, so t and messages exist before screens is
    // built from the database, and the form references are then taken from the built screens.
    Harness()
        : screens(t.db())
        , lista(*screens.f_FornecedorConsulta())
        , fornecedor(*screens.f_CFornecedor())
        , itens(*screens.f_itemConsulta())
        , item(*screens.f_Item())
        , portaria(*screens.f_CPortaria())
    {
        // Non-blocking modality lets showModal return, so a test can go on typing into an open
        // modal form, as noKeepsTheScreen does.
        ui::Modality::setNonBlocking(true);
    }
    ~Harness()
    {
        // Every form is closed here, before the members are destroyed in reverse order after this
        // body runs.
        for (QWidget* w : std::initializer_list<QWidget*> { &fornecedor, &lista, &item, &itens, &portaria })
            w->close();
    }

    const data::Database& db() { return t.db(); }
    Fixture fixture() { return Fixture(t.db()); }
    // Concatenates the table name into the query and counts every row of that table.
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // Returns the first row of the query as strings, with SQL null written as <null>, or an empty
    // list when there is no row.
    QStringList row(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = db().query(sql);
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
        return out;
    }

    // As the main menu shows the supplier list.
    void showList()
    {
        ui::Modality::showModeless(&lista);
        QVERIFY(QTest::qWaitForWindowActive(&lista));
        // FormActivate is called once the window is active, doing what activation from the menu
        // does to the list.
        lista.FormActivate();
    }
    QTableView* grid() { return child<QTableView>(&lista, "cxGrid1DBTableView1"); }
    QPushButton* excluir() { return child<QPushButton>(&lista, "btnExcluir"); }
    UpperLineEdit* box(const char* name) { return child<UpperLineEdit>(&fornecedor, name); }
    QCheckBox* ativo() { return child<QCheckBox>(&fornecedor, "ckAtivo"); }
    // On its box, at the left: the check box spans the form's width.
    void clickAtivo() { QTest::mouseClick(ativo(), Qt::LeftButton, {}, QPoint(6, ativo()->height() / 2)); }
    void salvar() { QTest::mouseClick(child<QPushButton>(&fornecedor, "cxButton3"), Qt::LeftButton); }
    // Clearing first makes the typed text replace what the form held; an empty text just leaves
    // the box empty.
    void type(const char* name, const QString& text)
    {
        box(name)->clear();
        QTest::keyClicks(box(name), text);
    }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    people::Tf_FornecedorConsulta& lista;
    people::Tf_CFornecedor& fornecedor;
    people::Tf_itemConsulta& itens;
    people::Tf_Item& item;
    people::Tf_CPortaria& portaria;
};

} // namespace

class TestPartnerScreens : public QObject {
    Q_OBJECT
private slots:
    // Each of the three boxes the message names is required; with one empty nothing is
    // written and the screen stays open with what was typed.
    void newSupplierRequiredFields_data()
    {
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("focused");
        // Each row leaves one required box empty and names the box expected to get the focus after
        // the refusal.
        QTest::newRow("no company name") << ""
                                         << "POSTO"
                                         << "123"
                                         << "edtRazao";
        QTest::newRow("no trade name") << "POSTO LTDA"
                                       << ""
                                       << "123"
                                       << "edtFantasia";
        QTest::newRow("no CNPJ") << "POSTO LTDA"
                                 << "POSTO"
                                 << ""
                                 << "edtCNPJ";
        // Blanks alone count as empty for the trade name.
        QTest::newRow("only blanks") << "POSTO LTDA"
                                     << "   "
                                     << "123"
                                     << "edtFantasia";
    }
    void newSupplierRequiredFields()
    {
        QFETCH(QString, razao);
        QFETCH(QString, fantasia);
        QFETCH(QString, cnpj);
        QFETCH(QString, focused);
        Harness h;
        h.showList();
        QTest::mouseClick(child<QPushButton>(&h.lista, "btnNovo"), Qt::LeftButton);
        QVERIFY(h.fornecedor.isVisible());
        // operacao 0 marks the form as open for a new supplier; an edit opened from the list gives
        // 1, as activeBothWays shows.
        QCOMPARE(h.fornecedor.operacao(), 0);
        h.type("edtRazao", razao);
        h.type("edtFantasia", fantasia);
        h.type("edtCNPJ", cnpj);
        h.type("edtCidade", "JOINVILLE");
        h.salvar();

        // Exactly one message, with an information icon and the Atenção caption, and no supplier
        // written.
        QCOMPARE(h.messages.texts(), QStringList { obrigatorios });
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        QCOMPARE(h.messages.records().first().icon, ui::Icon::Information);
        QCOMPARE(h.count("fornecedor"), 0);
        QVERIFY(h.fornecedor.isVisible());
        QCOMPARE(h.box("edtRazao")->text(), razao);
        QCOMPARE(h.box("edtFantasia")->text(), fantasia);
        QCOMPARE(h.box("edtCidade")->text(), QString("JOINVILLE"));
        // The focus goes to the box that was left empty.
        QCOMPARE(h.fornecedor.focusWidget(), h.box(qPrintable(focused)));
    }

    // "Ativo" both ways, on a new supplier and on an edit: the mark stored and shown again.
    void activeBothWays_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("checked") << true << "A";
        QTest::newRow("unchecked") << false << "I";
    }
    void activeBothWays()
    {
        QFETCH(bool, checked);
        QFETCH(QString, situacao);
        Harness h;
        h.showList();
        QTest::mouseClick(child<QPushButton>(&h.lista, "btnNovo"), Qt::LeftButton);
        // A new supplier starts with Ativo checked.
        QVERIFY(h.ativo()->isChecked());
        // Typed in lower case; the stored row shows the boxes hold it in upper case.
        h.type("edtRazao", "auto posto d'oeste ltda");
        h.type("edtFantasia", "posto d'oeste");
        h.type("edtCNPJ", "12.345.678/0001-90");
        h.type("edtCep", "89200-000");
        h.type("edtCidade", "joinville");
        h.type("edtPais", "brasil");
        h.type("edtEndereco", "rua d'avila, 12");
        h.type("edtUF", "sc");
        // Only the unchecked row clicks the box; the checked row keeps the default.
        if (!checked)
            h.clickAtivo();
        h.salvar();

        QCOMPARE(h.messages.texts(), QStringList { "Fornecedor cadastrado com sucesso !" });
        QVERIFY(!h.fornecedor.isVisible());
        // The expected row follows the table's column order: id 1, company and trade names, CNPJ,
        // situacao A or I, then CEP, address, city, country and UF.
        QCOMPARE(h.row("SELECT * FROM fornecedor"),
            (QStringList { "1", "AUTO POSTO D'OESTE LTDA", "POSTO D'OESTE", "12.345.678/0001-90", situacao, "89200-000",
                "RUA D'AVILA, 12", "JOINVILLE", "BRASIL", "SC" }));
        // The list shows it at once; a double click opens it as stored.
        const int listed = test::rowShowing(h.grid(), "1");
        QVERIFY(listed >= 0);
        test::doubleClickRow(h.grid(), listed);
        QVERIFY(h.fornecedor.isVisible());
        QCOMPARE(h.fornecedor.operacao(), 1);
        QCOMPARE(h.ativo()->isChecked(), checked);
        QCOMPARE(h.box("edtFantasia")->text(), QString("POSTO D'OESTE"));

        // Turned the other way and saved.
        h.clickAtivo();
        h.type("edtFantasia", "");
        h.salvar();
        QCOMPARE(h.messages.texts().last(), QString("Fornecedor Alterado com sucesso !"));
        // Clearing the trade name on an edit is accepted and stored as null, unlike on a new
        // supplier, where it is refused.
        QCOMPARE(h.row("SELECT situacao, fantasia FROM fornecedor"), (QStringList { checked ? "I" : "A", "<null>" }));
    }

    // Answering No to the unsaved-changes question keeps the screen and what it holds.
    void noKeepsTheScreen()
    {
        Harness h;
        // The form is opened directly with openNew, without going through the list.
        h.fornecedor.openNew();
        ui::Modality::showModal(&h.fornecedor);
        h.type("edtRazao", "POSTO LTDA");
        // The answer is queued before Escape, whose handling asks about the unsaved text.
        h.messages.answerNext(Answer::No);
        QTest::keyClick(&h.fornecedor, Qt::Key_Escape);
        QCOMPARE(h.messages.records().size(), 1);
        // One question, offering Yes and No with No as the default.
        QCOMPARE(h.messages.records().first().buttons, ui::Buttons::YesNoDefaultNo);
        QVERIFY(h.fornecedor.isVisible());
        QCOMPARE(h.box("edtRazao")->text(), QString("POSTO LTDA"));
        QCOMPARE(h.count("fornecedor"), 0);
    }

    // "Excluir" waits for a click; one click then deletes at once, without a question,
    // unless a fueling, a trip expense or a bank transaction still names the supplier.
    void deleting_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("left");
        // left is how many of the two fixture suppliers remain; the messages are compared exactly
        // as the application writes them.
        QTest::newRow("named nowhere") << "" << QStringList { "Fornecedor excluirdo com sucesso !" } << 1;
        // Each blocking row names supplier 5 from a different table, and the message gives the
        // count of such rows.
        QTest::newRow("on a fueling")
            << "INSERT INTO abastecimento (idabs, codfornec) VALUES (1, 5)"
            << QStringList { "O fornecedor não pode ser excluído: ele consta em 1 abastecimento(s)." } << 2;
        QTest::newRow("on an expense")
            << "INSERT INTO despesa (iddespesa, codfornec) VALUES (1, 5)"
            << QStringList { "O fornecedor não pode ser excluído: ele consta em 1 despesa(s) de viagem." } << 2;
        QTest::newRow("payee of a bank transaction")
            << "INSERT INTO transacoes (idtransacoes, iddestinatario, tipodestinatario) VALUES (1, 5, 1)"
            << QStringList { "O fornecedor não pode ser excluído: ele consta em 1 transação(ões) bancária(s)." } << 2;
    }
    void deleting()
    {
        QFETCH(QString, use);
        QFETCH(QStringList, messages);
        QFETCH(int, left);
        Harness h;
        h.fixture().supplier(3).name("OFICINA");
        h.fixture().supplier(5).name("POSTO D'OESTE");
        if (!use.isEmpty())
            h.db().exec(use);
        h.showList();
        // Excluir starts disabled and is enabled only once a row is clicked.
        QVERIFY(!h.excluir()->isEnabled());
        const int row = test::rowShowing(h.grid(), "5");
        test::clickRow(h.grid(), row);
        QVERIFY(h.excluir()->isEnabled());
        // No answer is queued, since the delete asks no question.
        QTest::mouseClick(h.excluir(), Qt::LeftButton);

        QCOMPARE(h.messages.texts(), messages);
        QCOMPARE(h.count("fornecedor"), left);
        QCOMPARE(h.grid()->model()->rowCount(), left);
        // Supplier 3 is never touched, whichever way the delete goes.
        QCOMPARE(h.db().scalar("SELECT COUNT(*) FROM fornecedor WHERE idfornec = 3").toInt(), 1);
        // After a delete no row is current, so the button goes back to disabled.
        if (left == 1)
            QVERIFY(!h.excluir()->isEnabled());
    }

    // When the database refuses a write, the user reads the screen's fixed text, the
    // database's own words go to the error log, and the screen keeps what was typed.
    void refusedWrites_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("message");
        QTest::newRow("new supplier") << "new supplier"
                                      << "Erro na Inclusão do Fornecedor";
        QTest::newRow("supplier edit") << "supplier edit"
                                       << "Erro na alteração do Fornecedor";
        QTest::newRow("gatehouse") << "gatehouse"
                                   << "Erro na Inclusão";
    }
    void refusedWrites()
    {
        QFETCH(QString, screen);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The error log is pointed at a temporary file before the screens are built, and reset
        // below so later tests do not write there.
        data::ErrorLog::setPath(dir.filePath("erros.log"));
        Harness h;
        h.fixture().supplier(4).name("POSTO").set("razaosocial", "POSTO LTDA").set("cnpj", "1");
        h.fixture().branch(1).name("MATRIZ");
        // Triggers make every insert and update on both tables fail with a known text, which must
        // reach the log but not the user.
        for (const char* table : { "fornecedor", "portaria" })
            for (const char* when : { "INSERT", "UPDATE" })
                h.db().exec(QString("CREATE TRIGGER recusa_%1_%2 BEFORE %2 ON %1 BEGIN"
                                    " SELECT RAISE(ABORT, 'gravacao recusada pelo banco'); END")
                                .arg(table, when));
        UpperLineEdit* kept = nullptr;
        QWidget* open = nullptr;
        if (screen == "gatehouse") {
            ui::Modality::showModeless(&h.portaria);
            h.portaria.FormActivate();
            // Index 0 picks MATRIZ, the only branch, so only the refused write can stop the save.
            child<ui::UpperComboBox>(&h.portaria, "cbFilial")->setCurrentIndex(0);
            kept = child<UpperLineEdit>(&h.portaria, "edtPortaria");
            QTest::keyClicks(kept, "NORTE");
            QTest::mouseClick(child<QPushButton>(&h.portaria, "btnSalva"), Qt::LeftButton);
            open = &h.portaria;
        } else {
            if (screen == "new supplier")
                h.fornecedor.openNew();
            else
                QVERIFY(h.fornecedor.openEdit(4));
            ui::Modality::showModal(&h.fornecedor);
            h.type("edtRazao", "POSTO D'OESTE LTDA");
            h.type("edtFantasia", "POSTO D'OESTE");
            h.type("edtCNPJ", "123");
            kept = h.box("edtFantasia");
            h.salvar();
            open = &h.fornecedor;
        }
        data::ErrorLog::setPath({});

        QCOMPARE(h.messages.texts(), QStringList { message });
        QCOMPARE(h.messages.records().first().icon, ui::Icon::Critical);
        QVERIFY(open->isVisible());
        // kept is the box that must still hold its typed text after the refusal.
        QVERIFY(!kept->text().isEmpty());
        QFile log(dir.filePath("erros.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains("gravacao recusada pelo banco"));
        // Nothing reached either table: no gatehouse, and supplier 4 still shows POSTO.
        QCOMPARE(h.row("SELECT COUNT(*) FROM portaria"), QStringList { "0" });
        QCOMPARE(h.row("SELECT fantasia FROM fornecedor"), QStringList { "POSTO" });
    }

    // The filter box over the supplier and item lists finds the typed text anywhere in a
    // row, whatever its case and accents, as the drop-downs do.
    void filterBoxNarrowsTheList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // shown lists the ids of the rows left visible, in list order.
        QTest::newRow("supplier, lower case") << "fornecedor"
                                              << "posto" << QStringList { "1", "3" };
        // joao matches JOÃO in suppliers 1 and 2.
        QTest::newRow("supplier, no accents") << "fornecedor"
                                              << "joao" << QStringList { "1", "2" };
        QTest::newRow("supplier, inside a word") << "fornecedor"
                                                 << "ESTE" << QStringList { "3" };
        // An accented letter typed in mixed case still matches PEÇAS.
        QTest::newRow("supplier, accented typed") << "fornecedor"
                                                  << "peÇas" << QStringList { "4" };
        // CAMPINAS appears only in supplier 2's city column.
        QTest::newRow("supplier, another column") << "fornecedor"
                                                  << "campinas" << QStringList { "2" };
        QTest::newRow("supplier, none") << "fornecedor"
                                        << "xyz" << QStringList {};
        // Emptying the box shows every row again.
        QTest::newRow("supplier, emptied") << "fornecedor"
                                           << "" << QStringList { "1", "2", "3", "4" };
        QTest::newRow("item, no accents") << "item"
                                          << "oleo" << QStringList { "3", "4" };
        // lav matches only LAVAGEM.
        QTest::newRow("item, start of a word") << "item"
                                               << "lav" << QStringList { "2" };
    }
    void filterBoxNarrowsTheList()
    {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        Harness h;
        h.fixture().supplier(1).name("AUTO POSTO SÃO JOÃO");
        h.fixture().supplier(2).name("OFICINA DO JOÃO").set("cidade", "CAMPINAS");
        h.fixture().supplier(3).name("POSTO D'OESTE");
        h.fixture().supplier(4).name("PEÇAS E ACESSÓRIOS");
        h.fixture().item(1).name("PNEU 295/80");
        h.fixture().item(2).name("LAVAGEM COMPLETA");
        h.fixture().item(3).name("ÓLEO DE MOTOR");
        h.fixture().item(4).name("FILTRO DE ÓLEO");
        QWidget* screen = &h.lista;
        if (list == "item") {
            screen = &h.itens;
            // The item list is filled by refresh before it is shown; the supplier list is filled
            // by FormActivate in showList.
            h.itens.refresh();
            ui::Modality::showModeless(screen);
            QVERIFY(QTest::qWaitForWindowActive(screen));
        } else {
            h.showList();
        }
        auto* filter = child<QLineEdit>(screen, "filterBox");
        QCOMPARE(QApplication::focusWidget(), filter); // the first field of the list
        // A letter typed and erased first means the final filter has to follow a change of text,
        // not only the first one.
        QTest::keyClicks(filter, "x");
        QTest::keyClick(filter, Qt::Key_Backspace);
        QTest::keyClicks(filter, typed);
        auto* grid = child<QTableView>(screen, "cxGrid1DBTableView1");
        QCOMPARE(test::shownRows(grid), shown);
        // The grey stripes alternate over the rows shown.
        grid->clearSelection();
        const QImage painted = grid->viewport()->grab().toImage();
        // place counts only visible rows, so the stripes alternate over the filtered list rather
        // than over the model's row numbers.
        for (int row = 0, place = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->isRowHidden(row))
                continue;
            // Sampled two pixels inside the cell's corner, away from the grid lines.
            const QPoint inside = grid->visualRect(grid->model()->index(row, 0)).topLeft() + QPoint(2, 2);
            QCOMPARE(
                painted.pixelColor(inside), place++ % 2 == 0 ? ui::ZebraDelegate::oddRow : ui::ZebraDelegate::evenRow);
        }
    }

    // Down in the filter box goes to the first supplier shown, chosen; a chosen row the
    // filter then hides is no longer current, so "Excluir" cannot delete it unseen.
    void filterBoxAndTheChosenSupplier()
    {
        Harness h;
        h.fixture().supplier(1).name("OFICINA");
        h.fixture().supplier(2).name("POSTO D'OESTE");
        h.fixture().supplier(3).name("POSTO SUL");
        h.showList();
        auto* filter = child<QLineEdit>(&h.lista, "filterBox");
        QTest::keyClicks(filter, "posto");
        // Down in the filter moves the focus to the grid and makes the first shown row, supplier
        // 2, current, which enables Excluir.
        QTest::keyClick(filter, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), h.grid());
        QCOMPARE(h.grid()->currentIndex().data().toString(), QString("2"));
        QVERIFY(h.excluir()->isEnabled());
        QTest::keyClick(h.grid(), Qt::Key_Down);
        QCOMPARE(h.grid()->currentIndex().data().toString(), QString("3"));

        filter->setFocus();
        // Narrowing to POSTO D'OESTE hides supplier 3, the current row, so the grid is left with
        // no current index and Excluir is disabled.
        QTest::keyClicks(filter, " d'");
        QCOMPARE(test::shownRows(h.grid()), QStringList { "2" });
        QVERIFY(!h.grid()->currentIndex().isValid());
        QVERIFY(!h.excluir()->isEnabled());
        // Clicking the disabled button must delete nothing; all three suppliers remain.
        QTest::mouseClick(h.excluir(), Qt::LeftButton);
        QCOMPARE(h.count("fornecedor"), 3);
    }

    // The name change goes to the item that was double-clicked, whatever row was clicked after.
    void itemRenameChangesTheDoubleClickedItem()
    {
        Harness h;
        h.fixture().item(1).name("PNEU");
        h.fixture().item(2).name("LAVAGEM");
        h.itens.refresh();
        ui::Modality::showModeless(&h.itens);
        QTableView* grid = child<QTableView>(&h.itens, "cxGrid1DBTableView1");
        test::doubleClickRow(grid, test::rowShowing(grid, "1"));
        QVERIFY(h.item.isVisible());
        auto* edtItem = child<UpperLineEdit>(&h.item, "edtItem");
        QCOMPARE(edtItem->text(), QString("PNEU"));
        // A single click on another row after the double click must not change which item the form
        // edits.
        test::clickRow(grid, test::rowShowing(grid, "2"));
        edtItem->clear();
        QTest::keyClicks(edtItem, "pneu d'estepe");
        QTest::mouseClick(child<QPushButton>(&h.item, "cxButton1"), Qt::LeftButton);

        QCOMPARE(h.messages.texts(), QStringList { "Item Alterado com Sucesso !" });
        QCOMPARE(h.messages.records().first().caption, QString("Confirmação !"));
        QCOMPARE(h.row("SELECT item FROM item WHERE iditem = 1"), QStringList { "PNEU D'ESTEPE" });
        QCOMPARE(h.row("SELECT item FROM item WHERE iditem = 2"), QStringList { "LAVAGEM" });
        QVERIFY(!h.item.isVisible());
        // The list shows the new name in place at once.
        QCOMPARE(grid->model()->index(test::rowShowing(grid, "1"), 1).data().toString(), QString("PNEU D'ESTEPE"));
    }

    // "Novo Item" then "Cadastrar": the first item gets 1, the name as typed or none.
    void firstItemGetsOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("named") << "oleo d'agua" << QStringList { "1", "OLEO D'AGUA" };
        QTest::newRow("empty") << "" << QStringList { "1", "<null>" };
    }
    void firstItemGetsOne()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        Harness h;
        ui::Modality::showModeless(&h.itens);
        // cxButton1 is Novo Item on the item list and Cadastrar on the item form.
        QTest::mouseClick(child<QPushButton>(&h.itens, "cxButton1"), Qt::LeftButton);
        QVERIFY(h.item.isVisible());
        QCOMPARE(h.item.operacao(), 0);
        QTest::keyClicks(child<UpperLineEdit>(&h.item, "edtItem"), typed);
        QTest::mouseClick(child<QPushButton>(&h.item, "cxButton1"), Qt::LeftButton);
        QCOMPARE(h.messages.texts(), QStringList { "Item Cadastrado com Sucesso !" });
        QCOMPARE(h.row("SELECT iditem, item FROM item"), stored);
        // The list shows the new item right after the save.
        QCOMPARE(child<QTableView>(&h.itens, "cxGrid1DBTableView1")->model()->rowCount(), 1);
    }

    // Both boxes are required; the first gatehouse gets 1 with the code of the branch chosen.
    void gatehouse_data()
    {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("portaria");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        const QString check = "Informe a filial e a Descrição da Portaria";
        // Each row fills one box or both; stored is the row expected afterwards, empty when the
        // save is refused.
        QTest::newRow("no name") << "2 - FILIAL D'OESTE"
                                 << "" << QStringList { check } << QStringList {};
        QTest::newRow("no branch") << ""
                                   << "NORTE" << QStringList { check } << QStringList {};
        QTest::newRow("both") << "2 - FILIAL D'OESTE"
                              << "portao d'entrada" << QStringList { "Portaria cadastrado com sucesso !" }
                              << QStringList { "1", "2", "PORTAO D'ENTRADA" };
    }
    void gatehouse()
    {
        QFETCH(QString, filial);
        QFETCH(QString, portaria);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        Harness h;
        h.fixture().branch(1).name("MATRIZ");
        h.fixture().branch(2).name("FILIAL D'OESTE");
        ui::Modality::showModeless(&h.portaria);
        QVERIFY(QTest::qWaitForWindowActive(&h.portaria));
        auto* cbFilial = child<ui::UpperComboBox>(&h.portaria, "cbFilial");
        QCOMPARE(cbFilial->count(), 2);
        // Branches are listed as code, dash and name, in code order.
        QCOMPARE(cbFilial->itemText(1), QString("2 - FILIAL D'OESTE"));
        if (!filial.isEmpty())
            cbFilial->setCurrentIndex(cbFilial->findText(filial));
        auto* edtPortaria = child<UpperLineEdit>(&h.portaria, "edtPortaria");
        QTest::keyClicks(edtPortaria, portaria);
        QTest::mouseClick(child<QPushButton>(&h.portaria, "btnSalva"), Qt::LeftButton);

        QCOMPARE(h.messages.texts(), messages);
        QCOMPARE(h.row("SELECT codigoportaria, codfilial, portaria FROM portaria"), stored);
        // Emptied after a save; kept after a refusal.
        QCOMPARE(edtPortaria->text(), stored.isEmpty() ? portaria.toUpper() : QString());
        QCOMPARE(cbFilial->currentText(), stored.isEmpty() ? filial : QString());
    }

    // A branch left half-typed is stored as branch 0 only when the user says so.
    void halfTypedBranchIsAskedAbout()
    {
        Harness h;
        h.fixture().branch(1).name("MATRIZ");
        ui::Modality::showModeless(&h.portaria);
        QVERIFY(QTest::qWaitForWindowActive(&h.portaria));
        auto* cbFilial = child<ui::UpperComboBox>(&h.portaria, "cbFilial");
        // Text is typed into the combo box's edit without choosing an item, so the save has to ask
        // about it.
        QTest::keyClicks(cbFilial->lineEdit(), "matriz");
        QTest::keyClicks(child<UpperLineEdit>(&h.portaria, "edtPortaria"), "NORTE");
        // The question names the typed text and the field, and the same text is expected both
        // times.
        const QString question = test::lookupQuestion("MATRIZ", "Filial");
        h.messages.answerNext(ui::Answer::No);
        QTest::mouseClick(child<QPushButton>(&h.portaria, "btnSalva"), Qt::LeftButton);
        QCOMPARE(h.messages.texts(), QStringList { question });
        QCOMPARE(h.count("portaria"), 0);
        // After No the focus returns to the combo box or its inner edit, and nothing is written.
        QVERIFY(h.portaria.focusWidget() == cbFilial || cbFilial->isAncestorOf(h.portaria.focusWidget()));

        h.messages.answerNext(ui::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(&h.portaria, "btnSalva"), Qt::LeftButton);
        // The second save asks again; answering Yes stores the gatehouse with branch 0.
        QCOMPARE(h.messages.texts(), (QStringList { question, question, "Portaria cadastrado com sucesso !" }));
        QCOMPARE(
            h.row("SELECT codigoportaria, codfilial, portaria FROM portaria"), (QStringList { "1", "0", "NORTE" }));
    }
};

// QTEST_MAIN creates a full QApplication, which the screens need.
QTEST_MAIN(TestPartnerScreens)
#include "tst_partnerscreens.moc"
