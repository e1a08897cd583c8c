/*
 * Exercises the application shell end to end: each test builds its own App harness, which holds
 * the screen registry, the login window, the main menu, a test database and a recorder of the
 * message boxes shown, then drives it with key presses, clicks or menu actions and checks
 * visibility, focus and recorded messages. Most tests log in with the user ANA and password S3NHA
 * that the harness already has, or add a user through addUser first. walkMenu flattens the menu
 * bar into indented text lines, so the whole menu tree is compared as one string list. The
 * first-user tests skip App and use a bare TestDatabase with the first-user dialog and their own
 * message recorder.
 */
#include "app/FirstUser.h"
#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "app/Users.h"
#include "people/Empresa.h"
#include "schema/demo/DemoData.h"
#include "support/AppHarness.h"
#include "support/Child.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tramonel;
using app::Screens;
using test::App;
using ui::Messages;

namespace {

// Drops any namespace prefix from the class name, so "tramonel::app::Tf_Login" becomes "Tf_Login"
// and the expected lines do not depend on the namespaces.
QString shortClassName(const QObject* o)
{
    return QString(o->metaObject()->className()).section("::", -1);
}

// Depth-first walk: each action adds one line, and its sub-menu follows it one level deeper,
// indented two spaces per level. A line reads like `  Bomba1 "Bomba Interna" hidden disabled`.
void walkMenu(const QList<QAction*>& actions, int depth, QStringList& out)
{
    for (QAction* a : actions) {
        // Qt reports a hidden action as disabled; its own state shows once it is visible.
        const bool visible = a->isVisible();
        // Made visible only long enough to read the enabled state.
        a->setVisible(true);
        const bool enabled = a->isEnabled();
        // Put back at once, so the walk leaves the menu as it found it for any check that follows.
        a->setVisible(visible);
        // Captions are compared as shown, without their Alt-letter marks.
        out << QString("%1%2 \"%3\"%4%5")
                   .arg(QString(depth * 2, ' '), a->objectName(), QString(a->text()).remove('&'),
                       visible ? "" : " hidden", enabled ? "" : " disabled");
        // Recursion ends at actions with no sub-menu, so the depth of the output matches the
        // nesting of the menus.
        if (a->menu())
            walkMenu(a->menu()->actions(), depth + 1, out);
    }
}

} // namespace

// Every slot makes a fresh App, or a fresh database, so no login, shown screen or recorded message
// carries over from one test to the next.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    // Set once before any App exists, so screens shown as modal from menu entries hand control
    // back to the test and do not wait in a local event loop.
    void initTestCase() { ui::Modality::setNonBlocking(true); }

    // The order checked is the order of Screens::instances(). A screen with an empty window title
    // leaves two spaces before "frameless", and DataModule1 is not a widget, so its line has only
    // its name and class.
    void createsEveryInstanceInOrder()
    {
        App a;
        const QStringList expected = {
            "f_Login Tf_Login Tramonel",
            "f_ViagemPesquisa Tf_ViagemPesquisa Viagem",
            "f_CAbastecimento1 Tf_CAbastecimento1 Abastecimento",
            "f_Principal Tf_Principal Tramonel",
            "f_Abastecimento Tf_Abastecimento Abastecimento",
            "f_Manutencao Tf_Manutencao Manutenção",
            "f_Multa Tf_Multa Infrações",
            "f_Modelo Tf_Modelo Modelo",
            "f_CadastraConta Tf_CadastraConta Cadastro de Conta / Banco",
            "f_CadastraBanco Tf_CadastraBanco Cadastro de Banco",
            "f_TransacoesFinanceira Tf_TransacoesFinanceira  frameless",
            "f_Relatorio Tf_Relatorio Relatório frameless",
            "f_Empresa Tf_Empresa Cadastro de Empresa",
            "f_EditaEmpresa Tf_EditaEmpresa Editar Empresa",
            "f_Funcionario Tf_Funcionario Cadastro de Funcionario",
            "f_CDocumentacao Tf_CDocumentacao Cadastro de Documentação",
            "f_CPneu Tf_CPneu Cadastro de Pneu / Componentes",
            "f_Componentes Tf_Componentes Cadastro de Componentes",
            "f_CFornecedor Tf_CFornecedor Cadastro de Fornecedor",
            "f_CPortaria Tf_CPortaria Cadastro de Portaria",
            "f_CBombaInterna Tf_CBombaInterna Cadastro de Bomba Interna",
            "f_MovimentoPortaria Tf_MovimentoPortaria Movimento de Portaria",
            "f_EditaFuncionario Tf_EditaFuncionario Funcionario",
            "f_TipoDeTransporte Tf_TipoDeTransporte Cadastro de Modelo",
            "f_Veiculo Tf_Veiculo Cadastro de Veiculo",
            "f_CadastrodeViagem Tf_CadastrodeViagem Viagem",
            "F_ConsultaVeiculo TF_ConsultaVeiculo Veiculo",
            "f_FornecedorConsulta Tf_FornecedorConsulta Fornecedor",
            "f_Item Tf_Item Cadastro De Item",
            "f_itemConsulta Tf_itemConsulta Item",
            "f_CadastroConta Tf_CadastroConta Cadastro De Conta",
            "f_relacionaTransacao Tf_relacionaTransacao Relacionar Transação frameless",
            "f_ConsultaForTrans Tf_ConsultaForTrans Consulta frameless",
            "DataModule1 TDataModule1",
            "f_LancarTransacao Tf_LancarTransacao  frameless",
            "f_Vencimentos DueListWindow Gerenciamento de Vencimentos",
            "f_CustoKm CostWindow Custo por Km frameless",
        };
        QStringList actual;
        // Each line is name, short class, then for widgets the window title and a "frameless"
        // mark.
        for (QObject* o : a.screens->instances()) {
            QString line = o->objectName() + " " + shortClassName(o);
            if (auto* w = qobject_cast<QWidget*>(o)) {
                line += " " + w->windowTitle();
                if (w->windowFlags() & Qt::FramelessWindowHint)
                    line += " frameless";
                // Every widget in the registry must be a top-level window; the failure message
                // names the one that is not.
                QVERIFY2(w->isWindow(), qPrintable(o->objectName()));
                // Right after construction only the login window is shown.
                QCOMPARE(w->isVisible(), w == a.login());
            }
            actual << line;
        }
        QCOMPARE(actual, expected);
        // The lookup by name and the typed accessor must return the same object.
        QCOMPARE(a.screens->instance("f_Empresa"), static_cast<QObject*>(a.screens->f_Empresa()));
        QVERIFY(a.login()->isWindow());
    }

    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: the menu opens
        // Each row gives the user, the password and the expected warning text; an empty message
        // means the menu opens and nothing is recorded.
        QTest::newRow("right") << "ANA"
                               << "S3NHA"
                               << "";
        QTest::newRow("typed in lower case") << "ana"
                                             << "s3nha"
                                             << "";
        QTest::newRow("wrong password") << "ANA"
                                        << "S3NHB"
                                        << "Senha Invalida !";
        QTest::newRow("empty password") << "ANA"
                                        << ""
                                        << "Senha Invalida !";
        QTest::newRow("unknown user") << "ZECA"
                                      << "S3NHA"
                                      << "Informe um usuario Cadastrado !";
        QTest::newRow("empty user") << ""
                                    << ""
                                    << "Informe um usuario Cadastrado !";
        // Quotes and SQL words in the user box are looked up as a plain name, which matches no
        // user.
        QTest::newRow("apostrophe") << "' OR 'A'='A"
                                    << "S3NHA"
                                    << "Informe um usuario Cadastrado !";
    }
    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        App a;
        a.addUser(2, "", ""); // a row without name or password must not let an empty login in
        a.logIn(user, password);
        // The user box shows the name in upper case, so "ana" reads "ANA". This is also why the
        // lower-case row logs in.
        QCOMPARE(tramonel::test::child<QLineEdit>(a.login(), "cxTextEdit1")->text(), user.toUpper());
        QCOMPARE(a.menu()->isVisible(), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(a.messages.records().isEmpty());
            QVERIFY(a.menu()->windowState() & Qt::WindowMaximized);
            QVERIFY(a.login()->isVisible()); // stays open underneath
        } else {
            // A refused login gives exactly one Information box with the caption "Atenção !".
            QCOMPARE(a.messages.records().size(), 1);
            const ui::MessageRecord& m = a.messages.records().first();
            QCOMPARE(m.caption, QString("Atenção !"));
            QCOMPARE(m.text, message);
            QCOMPARE(m.icon, ui::Icon::Information);
        }
    }

    // A password stored in plain text is replaced by an argon2id hash when that user first logs
    // in. The second login then has to pass against the stored hash.
    void plainPasswordBecomesHashAtFirstLogin()
    {
        App a;
        a.addUser(2, "BETO", "XY12");
        // Typed in lower case, yet accepted against the stored "XY12", since both name and
        // password are compared in upper case.
        a.logIn("beto", "xy12");
        QVERIFY(a.menu()->isVisible());
        const auto stored = [&] {
            return a.t.db().scalar("SELECT senha FROM usuario WHERE codigo = :c", { { ":c", 2 } }).toString();
        };
        QVERIFY2(stored().startsWith("$argon2id$"), qPrintable(stored()));
        // Sair hides the menu, so the next logIn shows whether the hash alone lets the user in.
        a.menu()->Sair1Click();
        QVERIFY(!a.menu()->isVisible());
        a.logIn("BETO", "XY12");
        QVERIFY(a.messages.records().isEmpty());
        QVERIFY(a.menu()->isVisible());
    }

    // Enter in the user box moves to the password box. Enter in the password box checks the login
    // and then puts the caret back in the user box, whether the login fails or succeeds.
    void enterMovesThroughTheBoxesAndLogsIn()
    {
        App a;
        app::Tf_Login* l = a.login();
        QTest::keyClicks(tramonel::test::child<QLineEdit>(l, "cxTextEdit1"), "ana");
        QTest::keyClick(tramonel::test::child<QLineEdit>(l, "cxTextEdit1"), Qt::Key_Return);
        QCOMPARE(l->focusWidget(), tramonel::test::child<QLineEdit>(l, "cxTextEdit2"));
        QVERIFY(!a.menu()->isVisible());

        QTest::keyClicks(tramonel::test::child<QLineEdit>(l, "cxTextEdit2"), "errada");
        // The keypad Enter key is handled like Return.
        QTest::keyClick(tramonel::test::child<QLineEdit>(l, "cxTextEdit2"), Qt::Key_Enter);
        QCOMPARE(a.messages.texts(), QStringList { "Senha Invalida !" });
        QCOMPARE(l->focusWidget(), tramonel::test::child<QLineEdit>(l, "cxTextEdit1"));

        tramonel::test::child<QLineEdit>(l, "cxTextEdit2")->clear();
        QTest::keyClicks(tramonel::test::child<QLineEdit>(l, "cxTextEdit2"), "s3nha");
        QTest::keyClick(tramonel::test::child<QLineEdit>(l, "cxTextEdit2"), Qt::Key_Return);
        QVERIFY(a.menu()->isVisible());
        QCOMPARE(l->focusWidget(), tramonel::test::child<QLineEdit>(l, "cxTextEdit1"));
        // Still only the one warning from the wrong password: a successful login adds none.
        QCOMPARE(a.messages.records().size(), 1);
        // Other keys do nothing; Enter again with the menu open changes nothing.
        QTest::keyClick(tramonel::test::child<QLineEdit>(l, "cxTextEdit2"), Qt::Key_Tab);
        QTest::keyClick(tramonel::test::child<QLineEdit>(l, "cxTextEdit2"), Qt::Key_Return);
        QVERIFY(a.menu()->isVisible());
        QCOMPARE(a.messages.records().size(), 1);
    }

    // Compares the whole menu tree, names and captions as shown, against a fixed list, including
    // the entries that are hidden or disabled.
    void menuEntries()
    {
        App a;
        QStringList actual;
        walkMenu(a.menu()->menuBar()->actions(), 0, actual);
        const QStringList expected = {
            "Cadastros1 \"Cadastros\"",
            "  Empresa1 \"Empresa\"",
            "  Funcionario1 \"Funcionario\"",
            "  Veiculo1 \"Veiculo\"",
            "    Veiculo2 \"Veiculo\"",
            "    Documentao1 \"Documentação\"",
            "  Fornecedor1 \"Fornecedor\"",
            "  Itens1 \"Itens\"",
            "    Item1 \"Item\"",
            "    Pneu1 \"Pneu / Componentes\" hidden",
            "  Portaria1 \"Portaria\"",
            "  Bomba1 \"Bomba Interna\" hidden disabled",
            "  Banco1 \"Financeiro\"",
            "    Banco2 \"Banco\"",
            "    Conta1 \"Conta\"",
            "Financeiro1 \"Financeiro\"",
            "  ransaes1 \"Transações Bancária\"",
            "MovimentodePortaria1 \"Movimento de Portaria\"",
            "Abastecimento1 \"Abastecimento\"",
            "Despesas1 \"Despesas\" hidden disabled",
            "Manuteno1 \"Manutenção\"",
            "Viagem1 \"Viagem\"",
            "ControledeEstoque1 \"Controle de Estoque\" hidden disabled",
            "  Pneu3 \"Pneu\"",
            "  Componentes2 \"Componentes\"",
            "  BombaInterna1 \"Bomba Interna\"",
            "  EntradaporXML1 \"Entrada por XML\"",
            "Pneu2 \"Controle de Documentação\"",
            "  Agendamento1 \"Gerenciamento de Vencimentos\"",
            "  Multas1 \"Infrações\"",
            "Sinistros1 \"Sinistros\" hidden disabled",
            "Relatorios1 \"Relatorios\"",
            "  FaturamentoPorVeiculo1 \"Faturamento Por Veiculo\"",
            "  CustoPorKm1 \"Custo por Km\"",
            "Sair1 \"Sair\"",
        };
        QCOMPARE(actual, expected);
        // The menu bar and the window title are checked as well, since other code finds the menu
        // by these.
        QCOMPARE(a.menu()->menuBar()->objectName(), QString("MainMenu1"));
        QCOMPARE(a.menu()->windowTitle(), QString("Tramonel"));
    }

    // Every entry has an Alt letter, and no two entries of one menu share it.
    void menuMnemonicsAreUnique()
    {
        // The bar and every QMenu under it are checked. Each menu's own action list is checked on
        // its own, so one letter may appear in different menus.
        App a;
        QList<QWidget*> menus { a.menu()->menuBar() };
        for (auto* m : a.menu()->menuBar()->findChildren<QMenu*>())
            menus << m;
        QCOMPARE(menus.size(), 9); // the bar and its eight sub-menus
        for (QWidget* menu : menus) {
            QStringList letters;
            for (QAction* action : menu->actions()) {
                // QKeySequence::mnemonic reads the letter after '&'. For "F&uncionario" that is
                // Alt+U, and a caption with no '&' gives an empty sequence.
                const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
                QVERIFY2(!mnemonic.isEmpty(), qPrintable(action->text()));
                QVERIFY2(!letters.contains(mnemonic.toString()), qPrintable(action->text()));
                letters << mnemonic.toString();
            }
            // Holds once the loop has passed: one distinct letter for each action.
            QCOMPARE(letters.size(), menu->actions().size());
        }
        QCOMPARE(a.menu()->entry("Cadastros1")->text(), QString("&Cadastros"));
        QCOMPARE(a.menu()->entry("Funcionario1")->text(), QString("F&uncionario"));
    }

    // Each row gives a menu entry, the registry name of the screen it opens, whether that screen
    // is application-modal, and the control that should hold the caret. An empty field means only
    // that the caret is somewhere inside the screen.
    void menuEntriesShowTheirScreens_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("field");
        const struct {
            const char* entry;
            const char* screen;
            bool modal;
            const char* field;
        } rows[] = {
            { "Empresa1", "f_Empresa", false, "edtRazao" },
            { "Funcionario1", "f_EditaFuncionario", false, "edtMatricula" },
            { "Veiculo2", "F_ConsultaVeiculo", false, "edtFilial" },
            { "Documentao1", "f_CDocumentacao", false, "edtPlaca" },
            { "Fornecedor1", "f_FornecedorConsulta", false, "" },
            { "Item1", "f_itemConsulta", false, "" },
            { "Pneu1", "f_CPneu", false, "edtPlaca" },
            { "Portaria1", "f_CPortaria", false, "cbFilial" },
            { "Bomba1", "f_CBombaInterna", false, "cbFilial" },
            { "Banco2", "f_CadastraBanco", true, "Edit1" },
            { "Conta1", "f_CadastraConta", true, "DBLookupComboBox1" },
            { "ransaes1", "f_TransacoesFinanceira", true, "DateTimePicker1" },
            { "MovimentodePortaria1", "f_MovimentoPortaria", false, "edtFilial" },
            { "Abastecimento1", "f_CAbastecimento1", false, "edtFilial" },
            { "Manuteno1", "f_Manutencao", false, "edtFilial" },
            { "Viagem1", "f_ViagemPesquisa", false, "edtFilial" },
            { "FaturamentoPorVeiculo1", "f_Relatorio", true, "DateTimePicker1" },
            { "Agendamento1", "f_Vencimentos", false, "cbTipo" },
            { "CustoPorKm1", "f_CustoKm", true, "DateTimePicker1" },
            { "Multas1", "f_Multa", false, "edtFilial" },
        };
        for (const auto& r : rows)
            QTest::newRow(r.entry) << r.entry << r.screen << r.modal << r.field;
    }
    void menuEntriesShowTheirScreens()
    {
        QFETCH(QString, entry);
        QFETCH(QString, screen);
        QFETCH(bool, modal);
        QFETCH(QString, field);
        App a;
        a.logIn("ANA", "S3NHA");
        auto* target = qobject_cast<QWidget*>(a.screens->instance(screen));
        QVERIFY(target);
        QAction* action = a.menu()->entry(entry);
        QVERIFY(action);
        // Disabled entries such as Bomba1 cannot be triggered, so their slot is called by name
        // instead, e.g. "Bomba1Click".
        if (action->isEnabled())
            action->trigger();
        else // unreachable for the user, but its handler is there
            QVERIFY(QMetaObject::invokeMethod(a.menu(), qPrintable(entry + "Click")));
        QVERIFY(target->isVisible());
        // Modal screens must block the whole application; the others must not block at all.
        QCOMPARE(target->windowModality() == Qt::ApplicationModal, modal);
        QVERIFY(a.messages.records().isEmpty());
        int shown = 0;
        for (QObject* o : a.screens->instances())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                ++shown;
        QCOMPARE(shown, 3); // login, menu and the screen
        // The caret waits in the first field (a list without one keeps its grid).
        QTRY_VERIFY(target->isActiveWindow());
        QWidget* caret = QApplication::focusWidget();
        QVERIFY(caret && target->isAncestorOf(caret));
        // The caret may sit in a child of the named control, so the parent's name is accepted as
        // well.
        if (!field.isEmpty())
            QVERIFY2(caret->objectName() == field || caret->parentWidget()->objectName() == field,
                qPrintable(caret->objectName() + " in " + caret->parentWidget()->objectName()));
    }

    // These entries have no handler. Each is enabled and triggered, and afterwards only the login
    // and the menu may be shown.
    void entriesWithoutActionShowNothing()
    {
        App a;
        a.logIn("ANA", "S3NHA");
        for (const char* name :
            { "Despesas1", "Pneu3", "Componentes2", "BombaInterna1", "EntradaporXML1", "Sinistros1" }) {
            QAction* action = a.menu()->entry(name);
            QVERIFY2(action, name);
            action->setEnabled(true);
            action->trigger();
        }
        for (QObject* o : a.screens->instances())
            if (auto* w = qobject_cast<QWidget*>(o))
                QCOMPARE(w->isVisible(), w == a.login() || w == a.menu());
    }

    // Sair hides the menu but not the screens opened from it. The next login shows the same menu
    // object again rather than a new one.
    void sairHidesTheMenuAndTheNextLoginShowsItAgain()
    {
        App a;
        a.logIn("ANA", "S3NHA");
        app::Tf_Principal* menu = a.menu();
        menu->entry("Viagem1")->trigger();
        menu->entry("Sair1")->trigger();
        QVERIFY(!menu->isVisible());
        QVERIFY(a.login()->isVisible());
        // Read through the "visible" property, since instance() returns a QObject.
        QVERIFY(a.screens->instance("f_ViagemPesquisa")->property("visible").toBool());
        a.logIn("ANA", "S3NHA");
        QCOMPARE(a.menu(), menu);
        QVERIFY(menu->isVisible());
        // Showing a screen already shown brings the same one forward.
        menu->entry("Viagem1")->trigger();
        // Triggering an entry whose screen is already shown must leave it shown.
        QVERIFY(a.screens->instance("f_ViagemPesquisa")->property("visible").toBool());
    }

    // The login left on the screen after "Sair" asks the next one at the desk for the
    // password again: two Enters do not log back in.
    void sairEmptiesThePassword()
    {
        // The boxes are looked up before Sair, so the test checks the same widgets the user sees.
        App a;
        auto* user = a.login()->findChild<QLineEdit*>("cxTextEdit1");
        auto* password = a.login()->findChild<QLineEdit*>("cxTextEdit2");
        a.logIn("ANA", "S3NHA");
        QVERIFY(a.menu()->isVisible());
        a.menu()->entry("Sair1")->trigger();
        QVERIFY(!a.menu()->isVisible());
        // Sair clears the password but keeps the user name.
        QCOMPARE(password->text(), QString());
        QCOMPARE(user->text(), QString("ANA"));
        // Return in the user box moves on and Return in the empty password box tries the login,
        // which fails with the wrong-password warning.
        QTest::keyClick(user, Qt::Key_Return);
        QTest::keyClick(password, Qt::Key_Return);
        QVERIFY(!a.menu()->isVisible());
        QCOMPARE(a.messages.texts(), QStringList { "Senha Invalida !" });
    }

    // Closing the login window ends the program: closed is emitted once and no question is asked,
    // even with another screen open.
    void closingTheLoginEndsTheProgram()
    {
        App a;
        a.logIn("ANA", "S3NHA");
        a.menu()->entry("Empresa1")->trigger();
        QSignalSpy closed(a.login(), &app::Tf_Login::closed);
        QVERIFY(a.login()->close());
        QCOMPARE(closed.size(), 1);
        QVERIFY(a.messages.records().isEmpty()); // no question on the way out
    }

    // Two App objects share no screens or login state: logging in on one leaves the other's menu
    // hidden.
    void twoApplicationsAreIndependent()
    {
        App first;
        App second;
        first.logIn("ANA", "S3NHA");
        QVERIFY(first.menu()->isVisible());
        QVERIFY(!second.menu()->isVisible());
        QVERIFY(first.screens->f_Principal() != second.screens->f_Principal());
    }

    // Each row lists object names that must exist as widgets somewhere inside that screen.
    void layoutScreensCarryTheirControls_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("f_CadastroConta") << "f_CadastroConta"
                                         << QStringList { "Edit1", "Edit2", "Edit3", "ComboBox1", "Panel1" };
        QTest::newRow("f_relacionaTransacao")
            << "f_relacionaTransacao"
            << QStringList { "cxTextEdit1", "cxDateEdit2", "cxDateEdit4", "cxDBLookupComboBox1", "Label2", "cxGrid1" };
        QTest::newRow("f_ConsultaForTrans") << "f_ConsultaForTrans" << QStringList { "edtNome", "cxGrid1" };
        QTest::newRow("f_EditaEmpresa") << "f_EditaEmpresa" << QStringList { "cxGrid1" };
    }
    void layoutScreensCarryTheirControls()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, controls);
        App a;
        auto* w = qobject_cast<QWidget*>(a.screens->instance(screen));
        QVERIFY(w);
        // findChild searches recursively, so controls nested in panels or grids are found too.
        for (const QString& name : controls)
            QVERIFY2(w->findChild<QWidget*>(name), qPrintable(name));
    }

    // Label2 works as the close mark of this panel: clicking it hides the window.
    void xClosesTheRelateTransactionsPanel()
    {
        App a;
        auto* w = qobject_cast<QWidget*>(a.screens->instance("f_relacionaTransacao"));
        w->show();
        QTest::mouseClick(w->findChild<QWidget*>("Label2"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    // Each row gives input that the first-user dialog must refuse, with the single warning it must
    // show.
    void firstUserRefusesBadInput_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("mismatch") << "admin"
                                  << "abc1"
                                  << "abc2"
                                  << "As senhas digitadas não conferem. Digite a senha novamente.";
        // A name of spaces alone counts as no name.
        QTest::newRow("no name") << "  "
                                 << "abc1"
                                 << "abc1"
                                 << "Informe o nome do usuário.";
        QTest::newRow("no password") << "admin"
                                     << ""
                                     << ""
                                     << "Informe a senha.";
    }
    void firstUserRefusesBadInput()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        // A fresh database with no users, so the dialog writes to an empty user table.
        test::TestDatabase t;
        // The Recorder captures the message boxes instead of showing them, so their text and
        // caption can be checked.
        Messages::Recorder rec;
        app::FirstUserDialog d(t.db());
        d.show();
        QTest::keyClicks(d.findChild<QLineEdit*>("edtUsuario"), user);
        QTest::keyClicks(d.findChild<QLineEdit*>("edtSenha"), password);
        QTest::keyClicks(d.findChild<QLineEdit*>("edtConfirmacao"), confirmation);
        QTest::mouseClick(d.findChild<QPushButton*>("btnGravar"), Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList { message });
        QCOMPARE(rec.records().first().caption, QString("Atenção !"));
        // A refused entry writes no row, and the dialog stays open.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM usuario").toInt(), 0);
        QVERIFY(d.isVisible());
        // After a mismatch, both password boxes are cleared so the user types the password again
        // from the start.
        if (password != confirmation) // typed again from the start
            QVERIFY(d.findChild<QLineEdit*>("edtSenha")->text().isEmpty()
                && d.findChild<QLineEdit*>("edtConfirmacao")->text().isEmpty());
    }

    // The dialog asks one Yes/No question about demo data; each row answers it differently.
    void firstUserIsWrittenHashed_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("without demo data") << false;
        QTest::newRow("with demo data") << true;
    }
    void firstUserIsWrittenHashed()
    {
        QFETCH(bool, demo);
        test::TestDatabase t;
        QVERIFY(!app::hasUsers(t.db()));
        Messages::Recorder rec;
        // Queued before the dialog runs, so that question gets this answer.
        rec.answerNext(demo ? ui::Answer::Yes : ui::Answer::No);
        app::FirstUserDialog d(t.db());
        d.show();
        QTest::keyClicks(d.findChild<QLineEdit*>("edtUsuario"), "admin");
        QTest::keyClicks(d.findChild<QLineEdit*>("edtSenha"), "pa55");
        QTest::keyClicks(d.findChild<QLineEdit*>("edtConfirmacao"), "pa55");
        // Return in the confirmation box submits the form, just like the record button.
        QTest::keyClick(d.findChild<QLineEdit*>("edtConfirmacao"), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rec.records().size(), 1);
        QCOMPARE(rec.records().first().buttons, ui::Buttons::YesNo);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM usuario").toInt(), 1);
        const QString stored
            = t.db().scalar("SELECT senha FROM usuario WHERE usuario = :u", { { ":u", "ADMIN" } }).toString();
        QVERIFY2(stored.startsWith("$argon2id$"), qPrintable(stored));
        // Logging in with the upper-cased password works against the stored hash.
        QCOMPARE(app::verifyLogin(t.db(), "ADMIN", "PA55"), app::LoginResult::Ok);
        // With demo data the vehicle count equals the default DemoOptions count; without it the
        // table stays empty.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM veiculo").toInt(), demo ? schema::DemoOptions {}.vehicles : 0);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM viagem").toInt() > 0, demo);
    }
};

// QTEST_MAIN makes the QApplication that the widgets need and runs every private slot in order.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
