/*
 * Tests the maintenance screen end to end on a seeded database: typing and saving an order with
 * its lines and bank transaction, closing and reopening it against the vehicle's last odometer
 * reading, filtering the order list by period, saving maintenance plans, and keeping the form
 * intact when the database refuses a save. Each test builds its own Harness, which seeds the rows,
 * opens the screen and routes every message through a recorder. The test then drives widgets by
 * object name and checks both the recorded messages and the stored rows.
 */
#include "app/Screens.h"
#include "data/Rows.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"
#include "upkeep/MaintenanceStore.h"
#include "upkeep/Manutencao.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace tramonel;
using data::Engine;
using ui::Answer;
using ui::Messages;
using upkeep::Tf_Manutencao;

namespace {

// A database with a vehicle whose odometer read 150.000 km, a workshop, a part, an
// account and a debit operation; the maintenance screen on it.
struct Harness {
    // The engine defaults to SQLite; the save test passes each engine from its data rows so the
    // same steps run on all of them.
    explicit Harness(Engine engine = Engine::Sqlite)
        : t(engine)
        , screens(t.db())
        , screen(*screens.f_Manutencao())
    {
        const test::Fixture f(t.db());
        f.branch(1).name("MATRIZ");
        f.model(5).name("FH 540");
        // The vehicle points at model 5, so the plan test can pick "FH 540" for the same truck.
        f.vehicle(1).plate("ABC1D23").set("codmodelo", 5);
        f.supplier(7).name("OFICINA D'ESTRADA");
        f.item(3).name("FILTRO DE OLEO");
        f.bank(3).name("BANCO TRES");
        f.account(30).bank(3).name("0001 / 123-4");
        f.operation(50).name("PAGAMENTO OFICINA").sign("-");
        // The vehicle's last reading is 150000 km on 1 March 2026, which the closing tests compare
        // against.
        t.db().exec("INSERT INTO abastecimento (idabs, codveiculo, data, hodometro) VALUES (1, 1, :d, 150000)",
            { { ":d", QDate(2026, 3, 1) } });
        // Turned on before any test action, because answers are scripted through the recorder with
        // answerNext rather than clicked in a live dialog.
        ui::Modality::setNonBlocking(true);
    }
    // Closed here while screens, which owns the screen, still exists: members are destroyed after
    // this body runs, in reverse order of declaration.
    ~Harness() { screen.close(); }

    // Lookup is by object name; a wrong name or type yields a null pointer, and the next use of it
    // crashes the test.
    template <class W> W* field(const char* name) { return screen.findChild<W*>(QLatin1String(name)); }
    void click(const char* button) { QTest::mouseClick(field<QPushButton>(button), Qt::LeftButton); }
    void type(const char* name, const QString& text)
    {
        // Focus first, so the keystrokes reach the widget as a user's typing would, including any
        // uppercasing or number parsing on input.
        QWidget* w = field<QWidget>(name);
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // A line as typed into the grid: service, item, quantity, unit price.
    void addLine(const QStringList& cells)
    {
        // The new line is the grid's last row, and its cells must already exist for item() to
        // return them.
        click("btnIncluirLinha");
        auto* grid = field<QTableWidget>("cxGrid1");
        for (int c = 0; c < cells.size(); ++c)
            grid->item(grid->rowCount() - 1, c)->setText(cells[c]);
    }
    void typeOrder()
    {
        // Starts from an empty form, so the saved order gets the next free number, 1 here.
        screen.openNew();
        type("cbFilial", "MATRIZ");
        type("edtPlaca", "abc1d23");
        type("cbFornecedor", "OFICINA D'ESTRADA");
        field<ui::DateEdit>("dtEntrada")->setDate(QDate(2026, 3, 2));
        type("edtDescricao", "freios");
        type("cbConta", "0001 / 123-4");
        type("cbOperacao", "PAGAMENTO OFICINA");
        // An empty item cell leaves the line without an item; quantities and prices use the
        // Brazilian format, comma for decimals and dot for thousands.
        addLine({ "PASTILHAS", "", "2", "180,25" });
        // With these two lines the total is 2 × 180.25 + 1.5 × 1000 = 1860.50, which the save test
        // expects in the total label.
        addLine({ "FILTRO", "FILTRO DE OLEO", "1,5", "1.000,00" });
    }
    QStringList rows(const QString& sql)
    {
        const data::Rows r = data::Rows::fetch(t.db(), sql);
        QStringList out;
        for (int i = 0; i < r.count(); ++i) {
            QStringList cells;
            for (int c = 0; c < r.record(i).count(); ++c) {
                // Dates as the day alone, whichever way the engine hands them.
                const QDate d = r.date(i, c);
                const QVariant v = r.value(i, c);
                const QString text = v.isNull() ? QString() : v.toString();
                // A value is cut to its ISO day only when its text begins with that day. Thus
                // "2026-03-02T00:00:00" becomes "2026-03-02", while null cells become empty
                // strings and other values keep their text.
                cells << (d.isValid() && text.startsWith(d.toString(Qt::ISODate)) ? d.toString(Qt::ISODate) : text);
            }
            // Cells are joined with "|", so a null between two values shows as "||" in the
            // expected rows.
            out << cells.join('|');
        }
        return out;
    }
    // A stored open order of the vehicle, opened for editing.
    void openStoredOrder()
    {
        // Only the vehicle, the entry date and one line are set: service "REVISÃO", no item,
        // quantity 1, unit price 500.
        upkeep::MaintenanceOrder o;
        o.codveiculo = 1;
        o.dataentrada = QDate(2026, 3, 2);
        o.itens = { { "REVISÃO", std::nullopt, 1, 500 } };
        // Stored through the store, not the form, so the closing tests begin from an already saved
        // open order.
        QVERIFY(screen.openEdit(upkeep::MaintenanceStore(t.db()).insert(o)));
    }
    // Reads the first row only; each test here stores a single order.
    QString situacao() { return t.db().scalar("SELECT situacao FROM manutencao").toString(); }

    // Declared before screens, because members are built in declaration order and screens takes
    // this database.
    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    // A reference into the screens object, valid only as long as screens lives.
    Tf_Manutencao& screen;
};

} // namespace

class TestManutencao : public QObject {
    Q_OBJECT
private slots:
    // Installs the key bindings that let Ctrl+S in the next test act as a button.
    void initTestCase() { ui::installButtonKeys(); }

    // Typed and saved with "Gravar": the order, its lines and its bank transaction.
    void savesTheOrderWithItsLinesAndTransaction_data() { test::addEngineRows(); }
    void savesTheOrderWithItsLinesAndTransaction()
    {
        QFETCH(int, engine);
        // One Harness per engine row, so every engine starts from its own fresh database.
        Harness h { Engine(engine) };
        QSignalSpy saved(&h.screen, &Tf_Manutencao::saved);
        h.typeOrder();
        QCOMPARE(h.field<QLabel>("lblTotal")->text(), QString("Total: 1.860,50"));
        // The key press below is sent to the focused widget, which needs the screen to be the
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&h.screen));
        // Saves through the keyboard instead of clicking "Gravar"; the success message and the
        // stored rows below show the shortcut reached the save.
        QTest::keyClick(h.field<QWidget>("edtDescricao"), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(h.messages.texts(), QStringList { "Ordem de serviço 1 gravada com sucesso !" });
        QCOMPARE(saved.count(), 1);
        // The saved signal carries the new order number, 1 on this empty table.
        QCOMPARE(saved.first().first().toLongLong(), 1);
        QCOMPARE(h.field<QLineEdit>("edtOrdem")->text(), QString("1"));
        // The description typed as "freios" is stored uppercased. Tipo was never typed, yet
        // CORRETIVA is expected. The exit date and odometer stay empty while the order is ABERTA.
        QCOMPARE(h.rows("SELECT idmanutencao, codveiculo, codfilial, tipo, dataentrada, datasaida, hodometro,"
                        " codfornec, situacao, descricao, idconta, idoperacao FROM manutencao"),
            QStringList { "1|1|1|CORRETIVA|2026-03-02|||7|ABERTA|FREIOS|30|50" });
        QCOMPARE(h.rows("SELECT idmanutencao, servico, coditem, qtde, valorunitario FROM manutencaoitem"
                        " ORDER BY idmanutencaoitem"),
            (QStringList { "1|PASTILHAS||2|180.25", "1|FILTRO|3|1.5|1000" }));
        // The transaction takes branch 1, bank 3 from account 30, recipient 7 (the workshop) and
        // the total with the debit operation's minus sign: -1860.5.
        QCOMPARE(h.rows("SELECT filial, banco, conta, iddestinatario, tipodestinatario, valor, data, descricao,"
                        " tipooperacao, idmanutencao FROM transacoes"),
            QStringList { "1|3|30|7|1|-1860.5|2026-03-02|MANUTENÇÃO OS 1|50|1" });
    }

    // Closing below the vehicle's last reading names both readings; Não keeps it open.
    void closingBelowTheLastReadingWarns()
    {
        Harness h;
        h.openStoredOrder();
        h.field<ui::DateEdit>("dtSaida")->setDate(QDate(2026, 3, 4));
        // "120.000" is read as 120000 km, below the 150000 km reading of 1 March.
        h.type("edtKm", "120.000");
        // The scripted answer is used by the question that the next click raises.
        h.messages.answerNext(Answer::No);
        h.click("btnFechar");
        QCOMPARE(h.messages.texts(),
            QStringList { "O Km informado (120.000) é menor que a última leitura do veículo (150.000 em 01/03/2026). "
                          "Fechar a OS assim mesmo?" });
        QCOMPARE(h.situacao(), QString("ABERTA"));
        // Refusing keeps both the stored status and the typed kilometres, so the user can correct
        // the value or confirm.
        QCOMPARE(h.field<QLineEdit>("edtKm")->text(), QString("120.000"));

        h.messages.answerNext(Answer::Yes);
        h.click("btnFechar");
        QCOMPARE(h.situacao(), QString("FECHADA"));
        // Confirmed, the close stores the exit date and the lower reading as typed.
        QCOMPARE(h.rows("SELECT datasaida, hodometro FROM manutencao"), QStringList { "2026-03-04|120000" });
        // A closed order can no longer be saved from the form.
        QVERIFY(!h.field<QPushButton>("btnGravar")->isEnabled());
    }

    // A closed order opens again only after the question; Não leaves it closed.
    // The list by period: an empty date is no bound, an unreadable one is refused by name
    // instead of being dropped from the filter; Enter opens the order on its row.
    void theListReadsItsPeriod()
    {
        Harness h;
        upkeep::MaintenanceStore store(h.t.db());
        // Two orders of the same vehicle, one in March and one in May, with no lines.
        for (const QDate d : { QDate(2026, 3, 2), QDate(2026, 5, 10) }) {
            upkeep::MaintenanceOrder o;
            o.codveiculo = 1;
            o.dataentrada = d;
            store.insert(o);
        }
        // Shown without blocking, so the test continues while the screen stays open.
        ui::Modality::showModeless(&h.screen);
        QVERIFY(QTest::qWaitForWindowActive(&h.screen));
        auto* grid = h.field<QTableView>("grdOrdens");
        const auto typeDate = [&h](const char* name, const QString& digits) {
            // Types through the inner line edit, as a user would: clear it with select-all and
            // Delete, then type the digits.
            QLineEdit* box = h.field<ui::DateEdit>(name)->lineEdit();
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, digits);
        };
        // 01/04/2026 as the start date leaves only the 10 May order.
        typeDate("Data1", "01042026");
        h.click("btnPesquisar");
        QCOMPARE(grid->model()->rowCount(), 1);
        // An empty start date removes the bound, so both orders come back.
        typeDate("Data1", "");
        h.click("btnPesquisar");
        QCOMPARE(grid->model()->rowCount(), 2);
        // 31/02/2026 is no real day: the search is refused by naming the field, the grid keeps the
        // previous two rows, and focus returns to the date box.
        typeDate("Data1", "31022026");
        h.click("btnPesquisar");
        QCOMPARE(h.messages.texts(), QStringList { "O campo Data Inicial não contém uma data válida !" });
        QCOMPARE(grid->model()->rowCount(), 2);
        QVERIFY(h.field<ui::DateEdit>("Data1")->isAncestorOf(QApplication::focusWidget())
            || h.field<ui::DateEdit>("Data1") == QApplication::focusWidget());

        // Enter on a listed order opens it.
        grid->setFocus();
        // Row 1 is chosen so the test checks that Enter opens the selected order rather than
        // simply the first one.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        // Tab 1 is the order form, showing the number taken from the chosen row's first column.
        QCOMPARE(h.field<QTabWidget>("pcManutencao")->currentIndex(), 1);
        QCOMPARE(h.field<QLineEdit>("edtOrdem")->text(), grid->model()->index(1, 0).data(Qt::EditRole).toString());
    }

    void reopeningAsks()
    {
        Harness h;
        h.openStoredOrder();
        h.field<ui::DateEdit>("dtSaida")->setDate(QDate(2026, 3, 4));
        // 151.000 is above the last reading of 150.000, so the close goes through without a
        // scripted answer.
        h.type("edtKm", "151.000");
        h.click("btnFechar");
        QCOMPARE(h.situacao(), QString("FECHADA"));
        // Cleared so that the checks below count only the reopening question.
        h.messages.clear();

        h.messages.answerNext(Answer::No);
        h.click("btnReabrir");
        QCOMPARE(h.messages.records().size(), 1);
        // The reopening question is expected to be recorded with letterKeys set.
        QVERIFY(h.messages.records().first().letterKeys);
        QCOMPARE(h.situacao(), QString("FECHADA"));

        h.messages.answerNext(Answer::Yes);
        h.click("btnReabrir");
        QCOMPARE(h.situacao(), QString("ABERTA"));
        // Reopening clears both the exit date and the odometer, shown as two empty cells joined by
        // "|".
        QCOMPARE(h.rows("SELECT datasaida, hodometro FROM manutencao"), QStringList { "|" });
        QVERIFY(h.field<QPushButton>("btnGravar")->isEnabled());
    }

    void planNeedsAnInterval_data()
    {
        QTest::addColumn<QString>("km");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("message");
        QTest::newRow("neither")
            << ""
            << ""
            << "O plano \"TROCA DE OLEO\" precisa de um intervalo em km ou em dias maior que zero.";
        // Zero in both boxes is refused just like empty ones: one of the two intervals must be
        // above zero.
        QTest::newRow("zeros") << "0"
                               << "0"
                               << "O plano \"TROCA DE OLEO\" precisa de um intervalo em km ou em dias maior que zero.";
        // A km interval alone, or a day interval alone, is enough to save plan 1.
        QTest::newRow("km") << "20.000"
                            << ""
                            << "Plano 1 gravado com sucesso !";
        QTest::newRow("days") << ""
                              << "180"
                              << "Plano 1 gravado com sucesso !";
    }
    void planNeedsAnInterval()
    {
        QFETCH(QString, km);
        QFETCH(QString, dias);
        QFETCH(QString, message);
        Harness h;
        ui::Modality::showModeless(&h.screen);
        // Tab 2 holds the plan form.
        h.field<QTabWidget>("pcManutencao")->setCurrentIndex(2);
        h.type("edtPlanoServico", "troca de oleo");
        h.type("cbPlanoModelo", "FH 540");
        h.type("edtPlanoKm", km);
        h.type("edtPlanoDias", dias);
        h.click("btnPlanoGravar");
        QCOMPARE(h.messages.texts(), QStringList { message });
        // Only a success message begins with "Plano"; a refusal begins with "O plano".
        const bool saved = message.startsWith("Plano");
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM planomanutencao").toInt(), saved ? 1 : 0);
        // After a refusal the form keeps the service, uppercased from the typed "troca de oleo".
        if (!saved)
            QCOMPARE(h.field<QLineEdit>("edtPlanoServico")->text(), QString("TROCA DE OLEO"));
    }

    // The database refuses the save: nothing of the order stays and the form keeps what
    // was typed, so "Gravar" can simply be pressed again.
    void failingSaveKeepsWhatWasTyped()
    {
        Harness h;
        // The trigger aborts only the transaction insert. The order and its lines are also
        // expected to be gone afterwards, so the whole save must be undone together.
        h.t.db().exec(
            "CREATE TRIGGER recusa BEFORE INSERT ON transacoes BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        h.typeOrder();
        h.click("btnGravar");
        QCOMPARE(h.messages.records().size(), 1);
        QVERIFY2(h.messages.texts().first().contains("disco cheio"), qPrintable(h.messages.texts().first()));
        // Every table involved in the save is empty after the refusal.
        for (const QString table : { "manutencao", "manutencaoitem", "transacoes" })
            QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM " + table).toInt(), 0);
        // No order number is shown, so the next "Gravar" inserts again rather than updating.
        QCOMPARE(h.field<QLineEdit>("edtOrdem")->text(), QString());
        QCOMPARE(h.field<QLineEdit>("edtPlaca")->text(), QString("ABC1D23"));
        QCOMPARE(h.field<QComboBox>("cbConta")->currentText(), QString("0001 / 123-4"));
        QCOMPARE(h.field<QTableWidget>("cxGrid1")->rowCount(), 2);
        // The grid keeps the typed text of each cell, such as "1.000,00", not a reformatted value.
        QCOMPARE(h.field<QTableWidget>("cxGrid1")->item(1, 3)->text(), QString("1.000,00"));

        // With the trigger dropped, the unchanged form saves as order 1, so the failed attempt did
        // not use up the number.
        h.t.db().exec("DROP TRIGGER recusa");
        h.messages.clear();
        h.click("btnGravar");
        QCOMPARE(h.messages.texts(), QStringList { "Ordem de serviço 1 gravada com sucesso !" });
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM manutencaoitem").toInt(), 2);
    }
};

QTEST_MAIN(TestManutencao)
#include "tst_manutencao.moc"
