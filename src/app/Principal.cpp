/*
 * Builds the program's main menu window and opens the screens from it. The constructor sizes and
 * maximizes the window, then calls buildMenu. buildMenu uses subMenu and action to create named
 * QMenu and QAction objects under the menu bar, and connects each action's triggered signal to one
 * of the ...Click slots. Each slot runs its work inside ui::guarded with this window as context.
 * Most slots fetch a screen from the shared Screens object and show it modeless or modal;
 * Sair1Click closes the window. entry finds any of those named actions again by searching the menu
 * bar's children.
 */
#include "app/Principal.h"

#include "app/Emblem.h"
#include "app/Screens.h"
#include "finance/CadastraBanco.h"
#include "finance/CadastraConta.h"
#include "finance/TransacoesFinanceira.h"
#include "fleet/CPneu.h"
#include "fleet/ConsultaVeiculo.h"
#include "fueling/CAbastecimento1.h"
#include "fueling/CBombaInterna.h"
#include "people/CPortaria.h"
#include "people/EditaFuncionario.h"
#include "people/Empresa.h"
#include "people/FornecedorConsulta.h"
#include "people/ItemConsulta.h"
#include "reports/Relatorio.h"
#include "trips/MovimentoPortaria.h"
#include "trips/ViagemPesquisa.h"
#include "ui/EscapeKey.h"
#include "ui/Guard.h"
#include "ui/Modality.h"
#include "upkeep/CDocumentacao.h"
#include "upkeep/CostWindow.h"
#include "upkeep/DueListWindow.h"
#include "upkeep/Manutencao.h"
#include "upkeep/Multa.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tramonel::app {

Tf_Principal::Tf_Principal(Screens& screens, QWidget* parent)
    : QMainWindow(parent)
    , screens_(screens)
{
    setObjectName("f_Principal");
    setWindowTitle("Tramonel");
    // Gives the window its normal, non-maximized size of 1024 by 700 before the maximized state is
    // set.
    resize(1024, 700);
    ui::keepOnEscape(this);
    setWindowState(Qt::WindowMaximized);
    // The background widget is parented to this window, so it is deleted with it.
    setCentralWidget(new MenuBackground(this));
    // Runs last, once the window and its menu bar exist.
    buildMenu();
}

// Precondition: parentMenu is the menu bar or a QMenu, because anything that is not a QMenuBar is
// static_cast to QMenu. The name goes on both the menu and its menuAction. entry searches only
// QAction objects, so this is what lets it find a sub-menu such as "Cadastros1".
QMenu* Tf_Principal::subMenu(QWidget* parentMenu, const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, parentMenu);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (auto* bar = qobject_cast<QMenuBar*>(parentMenu))
        bar->addMenu(menu);
    else
        static_cast<QMenu*>(parentMenu)->addMenu(menu);
    return menu;
}

QAction* Tf_Principal::action(QWidget* parentMenu, const char* name, const QString& caption, Handler handler)
{
    // Parented to the menu it sits in, so it stays inside the menu bar's child tree that entry
    // searches.
    auto* a = new QAction(caption, parentMenu);
    a->setObjectName(name);
    parentMenu->addAction(a);
    // A null handler leaves the entry with nothing connected, so choosing it does nothing;
    // Despesas1, Sinistros1 and the four stock entries are built this way. The connection uses
    // this window as its context, so it ends when the window is destroyed.
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    return a;
}

// Every caption carries an Alt letter ("&"), unique within its menu, so the menus can be
// worked from the keyboard alone.
void Tf_Principal::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    // Hides an entry; disabled says whether it is also disabled. Pneu1 is hidden but stays
    // enabled. Bomba1, Despesas1, Sinistros1 and the stock menu are hidden and disabled.
    const auto hidden = [](QAction* a, bool disabled) {
        a->setVisible(false);
        a->setEnabled(!disabled);
    };

    QMenu* cadastros = subMenu(bar, "Cadastros1", "&Cadastros");
    action(cadastros, "Empresa1", "&Empresa", &Tf_Principal::Empresa1Click);
    action(cadastros, "Funcionario1", "F&uncionario", &Tf_Principal::Funcionario1Click);
    QMenu* veiculo = subMenu(cadastros, "Veiculo1", "&Veiculo");
    action(veiculo, "Veiculo2", "&Veiculo", &Tf_Principal::Veiculo2Click);
    action(veiculo, "Documentao1", "&Documentação", &Tf_Principal::Documentao1Click);
    action(cadastros, "Fornecedor1", "F&ornecedor", &Tf_Principal::Fornecedor1Click);
    QMenu* itens = subMenu(cadastros, "Itens1", "&Itens");
    action(itens, "Item1", "&Item", &Tf_Principal::Item1Click);
    hidden(action(itens, "Pneu1", "&Pneu / Componentes", &Tf_Principal::Pneu1Click), false);
    action(cadastros, "Portaria1", "&Portaria", &Tf_Principal::Portaria1Click);
    hidden(action(cadastros, "Bomba1", "&Bomba Interna", &Tf_Principal::Bomba1Click), true);
    QMenu* banco = subMenu(cadastros, "Banco1", "&Financeiro");
    action(banco, "Banco2", "&Banco", &Tf_Principal::Banco2Click);
    action(banco, "Conta1", "&Conta", &Tf_Principal::Conta1Click);

    QMenu* financeiro = subMenu(bar, "Financeiro1", "&Financeiro");
    action(financeiro, "ransaes1", "&Transações Bancária", &Tf_Principal::ransaes1Click);

    action(bar, "MovimentodePortaria1", "&Movimento de Portaria", &Tf_Principal::MovimentodePortaria1Click);
    action(bar, "Abastecimento1", "&Abastecimento", &Tf_Principal::Abastecimento1Click);
    // No handler: the entry exists only as a hidden, disabled action that entry can still return.
    hidden(action(bar, "Despesas1", "&Despesas"), true);
    action(bar, "Manuteno1", "Ma&nutenção", &Tf_Principal::Manuteno1Click);
    action(bar, "Viagem1", "&Viagem", &Tf_Principal::Viagem1Click);

    QMenu* estoque = subMenu(bar, "ControledeEstoque1", "Controle de &Estoque");
    action(estoque, "Pneu3", "&Pneu");
    action(estoque, "Componentes2", "&Componentes");
    action(estoque, "BombaInterna1", "&Bomba Interna");
    action(estoque, "EntradaporXML1", "&Entrada por XML");
    // Hiding the sub-menu's own action removes the whole Controle de Estoque menu from the bar.
    // Its four entries still exist as children, but neither the mouse nor an Alt key reaches them.
    hidden(estoque->menuAction(), true);

    // The documentation menu is named "Pneu2", so entry("Pneu2") returns this menu's action.
    QMenu* documentacao = subMenu(bar, "Pneu2", "Controle de Doc&umentação");
    action(documentacao, "Agendamento1", "&Gerenciamento de Vencimentos", &Tf_Principal::Agendamento1Click);
    action(documentacao, "Multas1", "&Infrações", &Tf_Principal::Multas1Click);

    hidden(action(bar, "Sinistros1", "S&inistros"), true);

    QMenu* relatorios = subMenu(bar, "Relatorios1", "&Relatorios");
    action(
        relatorios, "FaturamentoPorVeiculo1", "&Faturamento Por Veiculo", &Tf_Principal::FaturamentoPorVeiculo1Click);
    action(relatorios, "CustoPorKm1", "&Custo por Km", &Tf_Principal::CustoPorKm1Click);

    action(bar, "Sair1", "&Sair", &Tf_Principal::Sair1Click);
}

QAction* Tf_Principal::entry(const QString& name) const
{
    // findChildren searches recursively, so actions inside sub-menus are found too. The first
    // match is returned, and null when no action has that name.
    const auto all = menuBar()->findChildren<QAction*>(name);
    return all.isEmpty() ? nullptr : all.first();
}

void Tf_Principal::showModeless(QWidget* screen)
{
    ui::guarded(this, [screen] { ui::Modality::showModeless(screen); });
}

void Tf_Principal::showModal(QWidget* screen)
{
    ui::guarded(this, [screen] { ui::Modality::showModal(screen); });
}

void Tf_Principal::Empresa1Click()
{
    ui::guarded(this, [this] {
        // prepareFromMenu runs on every click, unlike the openNew and consulta calls below, which
        // run only for a hidden screen. It runs in the same guarded call as the showing, so if it
        // throws the screen is not shown.
        screens_.f_Empresa()->prepareFromMenu();
        ui::Modality::showModeless(screens_.f_Empresa());
    });
}

void Tf_Principal::Funcionario1Click()
{
    ui::guarded(this, [this] {
        screens_.f_EditaFuncionario()->prepareFromMenu();
        ui::Modality::showModeless(screens_.f_EditaFuncionario());
    });
}

void Tf_Principal::Veiculo2Click()
{
    // The cadastro, movement, fueling, upkeep and trip screens open modeless through this helper.
    showModeless(screens_.F_ConsultaVeiculo());
}

void Tf_Principal::Documentao1Click()
{
    ui::guarded(this, [this] {
        // An open screen keeps what it holds; it is only brought forward.
        if (!screens_.f_CDocumentacao()->isVisible())
            screens_.f_CDocumentacao()->openNew();
        ui::Modality::showModeless(screens_.f_CDocumentacao());
    });
}

void Tf_Principal::Agendamento1Click()
{
    showModeless(screens_.f_Vencimentos());
}

void Tf_Principal::Multas1Click()
{
    ui::guarded(this, [this] {
        // An open screen keeps what it holds; it is only brought forward.
        if (!screens_.f_Multa()->isVisible())
            screens_.f_Multa()->consulta();
        ui::Modality::showModeless(screens_.f_Multa());
    });
}

void Tf_Principal::Fornecedor1Click()
{
    showModeless(screens_.f_FornecedorConsulta());
}

void Tf_Principal::Item1Click()
{
    showModeless(screens_.f_itemConsulta());
}

void Tf_Principal::Pneu1Click()
{
    showModeless(screens_.f_CPneu());
}

void Tf_Principal::Portaria1Click()
{
    showModeless(screens_.f_CPortaria());
}

void Tf_Principal::Bomba1Click()
{
    showModeless(screens_.f_CBombaInterna());
}

void Tf_Principal::Banco2Click()
{
    // The bank, account and transaction screens and both reports open through showModal instead.
    showModal(screens_.f_CadastraBanco());
}

void Tf_Principal::Conta1Click()
{
    showModal(screens_.f_CadastraConta());
}

void Tf_Principal::ransaes1Click()
{
    showModal(screens_.f_TransacoesFinanceira());
}

void Tf_Principal::MovimentodePortaria1Click()
{
    showModeless(screens_.f_MovimentoPortaria());
}

void Tf_Principal::Abastecimento1Click()
{
    showModeless(screens_.f_CAbastecimento1());
}

void Tf_Principal::Manuteno1Click()
{
    showModeless(screens_.f_Manutencao());
}

void Tf_Principal::Viagem1Click()
{
    showModeless(screens_.f_ViagemPesquisa());
}

void Tf_Principal::FaturamentoPorVeiculo1Click()
{
    showModal(screens_.f_Relatorio());
}

void Tf_Principal::CustoPorKm1Click()
{
    showModal(screens_.f_CustoKm());
}

void Tf_Principal::Sair1Click()
{
    // close() hides the main window but does not end the program. runGui turns off quitting on the
    // last window closed, and start connects quitting only to the login's closed signal.
    ui::guarded(this, [this] { close(); });
}

} // namespace tramonel::app
