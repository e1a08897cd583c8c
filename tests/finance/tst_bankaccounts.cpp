/*
 * Tests the bank and account registration screens and their stores. The tests cover keyboard
 * saving, id assignment, upper-casing, refreshing the bank list, deleting from the grids, and
 * refusing to remove a row that is still referenced. `App` builds the screens on a fresh test
 * database and records every message. Store-level tests use only a `TestDatabase` and `seedBanks`.
 * The last test drags and closes the borderless transaction search panel.
 */
#include "app/Screens.h"
#include "finance/AccountStore.h"
#include "finance/BankStore.h"
#include "finance/CadastraBanco.h"
#include "finance/CadastraConta.h"
#include "finance/RelacionaTransacao.h"
#include "support/Child.h"
#include "support/Fixture.h"
#include "support/GridClicks.h"
#include "support/TestDatabase.h"
#include "ui/ButtonKeys.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperLineEdit.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace tramonel;
using data::Database;
using data::Engine;
using test::child;
using test::Fixture;
using ui::Messages;

namespace {

// Returns the first row of the query as text, with NULL shown as "<null>" so that it differs from
// an empty string. Returns an empty list when the query has no rows.
QStringList row(const Database& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q = db.query(sql);
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
    return out;
}

// The table name is joined into the SQL text, so this takes a table name and never a value.
int count(const Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

// Bank 1 with account 10, bank 2 with account 20, bank 3 with none; `use` then names them.
void seedBanks(const Database& db, const QString& use)
{
    // Bank 3 has no account, so one of the removal rows can delete a bank with nothing attached.
    const Fixture f(db);
    f.bank(1).name("BANCO D'OESTE");
    f.bank(2).name("CAIXA");
    f.bank(3).name("SEM CONTAS");
    f.account(10).name("AG:1 CONTA:1").bank(1);
    f.account(20).name("AG:2 CONTA:2").bank(2);
    // `use` runs after the seed rows, so it can refer to banks 1–3 and accounts 10 and 20.
    if (!use.isEmpty())
        db.exec(use);
}

// The application on its own database, with both registration screens built and every message
// recorded.
struct App {
    App()
        : screens(t.db())
        , banco(*screens.f_CadastraBanco())
        , conta(*screens.f_CadastraConta())
    {
        // Every test calls `showModal` and then goes on driving the screen, so this is set in the
        // constructor, before any screen is shown.
        ui::Modality::setNonBlocking(true);
    }
    // Closes both screens so that nothing is left showing after a test.
    ~App()
    {
        banco.close();
        conta.close();
    }
    const Database& db() { return t.db(); }
    // Finds the tool button by object name inside the given screen and clicks it with the left
    // button.
    void click(QWidget* screen, const char* button)
    {
        QTest::mouseClick(child<QToolButton>(screen, button), Qt::LeftButton);
    }

    // Members are built in the order they are declared. The database `t` therefore exists before
    // `screens` is built from `t.db()`, and `screens` exists before the two references are taken
    // from it.
    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    finance::Tf_CadastraBanco& banco;
    finance::Tf_CadastraConta& conta;
};

} // namespace

class TestBankAccounts : public QObject {
    Q_OBJECT
private slots:
    // Installed once for the whole test case, before any key test runs.
    void initTestCase() { ui::installButtonKeys(); }

    // Ctrl+S saves from a field, Enter presses the focused "Cadastrar", and F9 presses
    // it where its caption shows the key.
    void keysRegister_data()
    {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The number of rows the key is expected to save. The account screen's F9 row expects 0.
        QTest::addColumn<int>("saved");
        QTest::newRow("bank, Ctrl+S") << true << false << int(Qt::Key_S) << int(Qt::ControlModifier) << 1;
        QTest::newRow("bank, F9 from the name") << true << false << int(Qt::Key_F9) << 0 << 1;
        QTest::newRow("bank, Enter on Cadastrar (F9)") << true << true << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("account, Ctrl+S") << false << false << int(Qt::Key_S) << int(Qt::ControlModifier) << 1;
        QTest::newRow("account, Enter on Cadastrar") << false << true << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("account, no F9 on its caption") << false << false << int(Qt::Key_F9) << 0 << 0;
    }
    void keysRegister()
    {
        QFETCH(bool, bank);
        QFETCH(bool, onButton);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, saved);
        App a;
        Fixture(a.db()).bank(1).name("BANCO D'OESTE");
        // The cast gives both arms of the conditional one pointer type, because the two screens
        // have different classes.
        QDialog* screen = bank ? static_cast<QDialog*>(&a.banco) : &a.conta;
        ui::Modality::showModal(screen);
        // The window is made active and the test waits for it, so the key events reach the screen.
        QApplication::setActiveWindow(screen);
        QVERIFY(QTest::qWaitForWindowActive(screen));
        auto* edit = child<ui::UpperLineEdit>(screen, "Edit1");
        QTest::keyClicks(edit, "0001");
        QWidget* target = edit;
        if (onButton)
            target = child<QToolButton>(screen, "SpeedButton1");
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The fixture has already stored bank 1, so the bank table is expected to hold `saved` + 1
        // rows. For example, "bank, Ctrl+S" expects 2. The account table starts empty, so
        // "account, no F9 on its caption" expects 0.
        QCOMPARE(count(a.db(), bank ? "banco" : "conta"), saved + (bank ? 1 : 0));
    }

    // A bank with accounts or transactions, and an account on transactions, fuelings or
    // maintenance orders, stays; one named nowhere goes.
    void removal_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("registry");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("use");
        // The expected reference counts. A bank has two: accounts and transactions. An account has
        // three: transactions, fuelings and maintenance orders.
        QTest::addColumn<QList<qint64>>("counts");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            QTest::newRow(qPrintable(n + "bank without accounts"))
                << int(e) << "bank" << qint64(3) << "" << QList<qint64> { 0, 0 };
            QTest::newRow(qPrintable(n + "bank with an account"))
                << int(e) << "bank" << qint64(2) << "" << QList<qint64> { 1, 0 };
            QTest::newRow(qPrintable(n + "bank on a transaction"))
                << int(e) << "bank" << qint64(3) << "INSERT INTO transacoes (idtransacoes, banco) VALUES (1, 3)"
                << QList<qint64> { 0, 1 };
            // The transaction refers to account 10, so account 20 is expected to be unused and
            // removed.
            QTest::newRow(qPrintable(n + "account named nowhere"))
                << int(e) << "account" << qint64(20) << "INSERT INTO transacoes (idtransacoes, conta) VALUES (1, 10)"
                << QList<qint64> { 0, 0, 0 };
            QTest::newRow(qPrintable(n + "account on a transaction"))
                << int(e) << "account" << qint64(20) << "INSERT INTO transacoes (idtransacoes, conta) VALUES (1, 20)"
                << QList<qint64> { 1, 0, 0 };
            QTest::newRow(qPrintable(n + "account on a fueling"))
                << int(e) << "account" << qint64(20) << "INSERT INTO abastecimento (idabs, idconta) VALUES (1, 20)"
                << QList<qint64> { 0, 1, 0 };
            QTest::newRow(qPrintable(n + "account on a maintenance order"))
                << int(e) << "account" << qint64(20) << "INSERT INTO manutencao (idmanutencao, idconta) VALUES (1, 20)"
                << QList<qint64> { 0, 0, 1 };
        }
    }
    void removal()
    {
        QFETCH(int, engine);
        QFETCH(QString, registry);
        QFETCH(qint64, id);
        QFETCH(QString, use);
        QFETCH(QList<qint64>, counts);
        test::TestDatabase t { Engine(engine) };
        seedBanks(t.db(), use);
        const bool bank = registry == "bank";
        // Both stores return a `data::InUse` that holds one count per place the row can be
        // referenced.
        const data::InUse u = bank ? finance::BankStore(t.db()).remove(id) : finance::AccountStore(t.db()).remove(id);
        QCOMPARE(u.counts(), counts);
        // The row is expected to stay when any count is nonzero.
        const bool kept = counts.count(0) != counts.size();
        // The seed gives 3 banks and 2 accounts, so a removal leaves 2 or 1. For example, removing
        // bank 3 with no use leaves 2.
        QCOMPARE(count(t.db(), bank ? "banco" : "conta"), kept ? (bank ? 3 : 2) : (bank ? 2 : 1));
    }

    void storesTakeIdentifiersWhenSaving_data() { test::addEngineRows(); }
    void storesTakeIdentifiersWhenSaving()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // On an empty table the first bank and the first account both get id 1.
        QCOMPARE(finance::BankStore(db).insert("BANCO D'OESTE"), 1);
        // The store builds the description "AG:0001 CONTA:12.345-6" from the agency and the
        // number; the holder is stored as given.
        QCOMPARE(finance::AccountStore(db).insert({ 1, "0001", "12.345-6", "JOSÉ D'ÁVILA" }), 1);
        Fixture(db).bank(7).name("OUTRO");
        // Bank 7 is the highest id, so the next insert is expected to get 8. An empty name is
        // stored as NULL, as the next line shows.
        QCOMPARE(finance::BankStore(db).insert(QString()), 8);
        QCOMPARE(row(db, "SELECT * FROM banco WHERE idbanco = 8"), (QStringList { "8", "<null>" }));
        QCOMPARE(row(db, "SELECT * FROM conta"),
            (QStringList { "1", "1", "0001", "12.345-6", "AG:0001 CONTA:12.345-6", "JOSÉ D'ÁVILA" }));
        // Expects three choices: first bank 1, shown as "1 - BANCO D'OESTE", and last bank 8.
        const auto choices = finance::BankStore(db).choices();
        QCOMPARE(choices.size(), 3);
        QCOMPARE(choices.first().descricao, QString("1 - BANCO D'OESTE"));
        QCOMPARE(choices.last().idbanco, 8);
    }

    // The bank's name is stored in upper case, an empty one as none; the message has no caption.
    void bankSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");
        // The name is typed in lower case and is expected to be stored in upper case.
        QTest::newRow("lower case") << "banco d'oeste" << QStringList { "1", "BANCO D'OESTE" };
        QTest::newRow("empty") << "" << QStringList { "1", "<null>" };
    }
    void bankSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        App a;
        ui::Modality::showModal(&a.banco);
        auto* edit = child<ui::UpperLineEdit>(&a.banco, "Edit1");
        QTest::keyClicks(edit, typed);
        a.click(&a.banco, "SpeedButton1");
        QCOMPARE(a.messages.texts(), QStringList { "Banco Cadastrado com Sucesso !" });
        QCOMPARE(a.messages.records().first().caption, QString());
        QCOMPARE(row(a.db(), "SELECT idbanco, banco FROM banco"), stored);
        // After saving, the name box is expected to be empty and the grid to show the new bank.
        QCOMPARE(edit->text(), QString());
        QCOMPARE(child<QTableView>(&a.banco, "DBGrid1")->model()->rowCount(), 1);
    }

    // The description repeats agency and number exactly as typed; the bank is the one
    // chosen, or the first when the list was not touched.
    void accountSaved_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QStringList>("stored");
        // -1 leaves the bank list as it is, so the first bank (id 1) is expected.
        QTest::newRow("list untouched") << -1 << "0001"
                                        << "12345-6"
                                        << QStringList { "1", "1", "0001", "12345-6", "AG:0001 CONTA:12345-6",
                                               "JOSE D'AVILA" };
        // Index 1 selects bank 2. The agency and number keep their blanks and lower-case letters,
        // while the holder typed into Edit3 is expected in upper case.
        QTest::newRow("second bank, blanks and letters")
            << 1 << "01 a"
            << "00.123 x-9"
            << QStringList { "1", "2", "01 a", "00.123 x-9", "AG:01 a CONTA:00.123 x-9", "JOSE D'AVILA" };
    }
    void accountSaved()
    {
        QFETCH(int, chosen);
        QFETCH(QString, agencia);
        QFETCH(QString, conta);
        QFETCH(QStringList, stored);
        App a;
        Fixture(a.db()).bank(1).name("BANCO D'OESTE");
        Fixture(a.db()).bank(2).name("CAIXA");
        ui::Modality::showModal(&a.conta);
        auto* bancos = child<QComboBox>(&a.conta, "DBLookupComboBox1");
        // When the screen opens, the first bank is preselected.
        QCOMPARE(bancos->currentText(), QString("1 - BANCO D'OESTE"));
        if (chosen >= 0)
            bancos->setCurrentIndex(chosen);
        QTest::keyClicks(child<ui::UpperLineEdit>(&a.conta, "Edit1"), agencia);
        QTest::keyClicks(child<ui::UpperLineEdit>(&a.conta, "Edit2"), conta);
        QTest::keyClicks(child<ui::UpperLineEdit>(&a.conta, "Edit3"), "jose d'avila");
        a.click(&a.conta, "SpeedButton1");
        QCOMPARE(a.messages.texts(), QStringList { "Conta Cadastrado com Sucesso !" });
        QCOMPARE(row(a.db(), "SELECT idconta, idbanco, agencia, conta, descricao, titular FROM conta"), stored);
        QCOMPARE(child<ui::UpperLineEdit>(&a.conta, "Edit1")->text(), QString());
        QCOMPARE(child<QTableView>(&a.conta, "DBGrid1")->model()->rowCount(), 1);
    }

    // A bank registered while the program runs is offered the next time the screen is shown.
    void bankListReadOnEachShowing()
    {
        App a;
        Fixture(a.db()).bank(1).name("BANCO D'OESTE");
        ui::Modality::showModal(&a.conta);
        auto* bancos = child<QComboBox>(&a.conta, "DBLookupComboBox1");
        // At this point only bank 1 exists.
        QCOMPARE(bancos->count(), 1);
        a.conta.close();

        ui::Modality::showModal(&a.banco);
        QTest::keyClicks(child<ui::UpperLineEdit>(&a.banco, "Edit1"), "caixa");
        a.click(&a.banco, "SpeedButton1");
        // The screen is closed and shown again, so the new bank can only appear if the list is
        // read when the screen is shown.
        a.banco.close();

        ui::Modality::showModal(&a.conta);
        QCOMPARE(bancos->count(), 2);
        QCOMPARE(bancos->itemText(1), QString("2 - CAIXA"));
        // The selection goes back to the first bank after the list is read again.
        QCOMPARE(bancos->currentIndex(), 0);
    }

    // Through the screens: one click deletes at once, or says what still uses the row.
    void deletingFromTheScreens_data()
    {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QStringList>("messages");
        // Ids are given as text, because rows are found by the id shown in the grid.
        QTest::newRow("bank deleted") << true << "3"
                                      << "" << QStringList { "Banco Excluido com Sucesso !" };
        // Bank 1 holds account 10, so deleting it is refused and the message names the one
        // account.
        QTest::newRow("bank with an account")
            << true << "1"
            << "" << QStringList { "O banco não pode ser excluído: ele consta em 1 conta(s)." };
        QTest::newRow("account deleted") << false << "20"
                                         << "" << QStringList { "Conta Excluida com Sucesso !" };
        QTest::newRow("account on a fueling")
            << false << "20"
            << "INSERT INTO abastecimento (idabs, idconta) VALUES (1, 20)"
            << QStringList { "A conta não pode ser excluída: ela consta em 1 abastecimento(s)." };
    }
    void deletingFromTheScreens()
    {
        QFETCH(bool, bank);
        QFETCH(QString, id);
        QFETCH(QString, use);
        QFETCH(QStringList, messages);
        App a;
        seedBanks(a.db(), use);
        QWidget* screen = bank ? static_cast<QWidget*>(&a.banco) : &a.conta;
        ui::Modality::showModal(screen);
        auto* grid = child<QTableView>(screen, "DBGrid1");
        const int before = grid->model()->rowCount();
        // Selects the row showing the id before clicking the delete button.
        test::clickRow(grid, test::rowShowing(grid, id));
        a.click(screen, "SpeedButton2");
        QCOMPARE(a.messages.texts(), messages);
        // A message containing "Sucesso" means the row is expected to be deleted; the grid then
        // has one row fewer and no longer shows the id.
        const bool deleted = messages.first().contains("Sucesso");
        QCOMPARE(grid->model()->rowCount(), deleted ? before - 1 : before);
        QCOMPARE(test::rowShowing(grid, id) >= 0, !deleted);
    }

    // The borderless search panel is dragged by its background and closed by Esc.
    void borderlessPanelMovesAndCloses()
    {
        App a;
        auto* panel = a.screens.f_relacionaTransacao();
        panel->move(100, 100);
        ui::Modality::showModeless(panel);
        const QPoint start = panel->pos();
        // A point 4 pixels in from the panel's left and bottom edges.
        const QPoint inside(4, panel->height() - 4);
        QTest::mousePress(panel, Qt::LeftButton, {}, inside);
        // The move event is built by hand so that it carries the left button as held.
        QMouseEvent drag(QEvent::MouseMove, QPointF(inside + QPoint(30, 20)),
            QPointF(panel->mapToGlobal(inside + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &drag);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, inside + QPoint(30, 20));
        // The panel is expected to move by exactly the drag offset of 30 and 20 pixels.
        QCOMPARE(panel->pos(), start + QPoint(30, 20));
        QTest::keyClick(panel, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
    }
};

QTEST_MAIN(TestBankAccounts)
#include "tst_bankaccounts.moc"
