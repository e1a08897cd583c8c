/*
 * Lays out the internal pump register: a group of branch, fuel, description, capacity, stock,
 * measurement and totaliser fields, with a six-column grid and three buttons below it. Nothing is
 * loaded, saved or connected, and the buttons are created inactive.
 */
#include "fueling/CBombaInterna.h"

#include "ui/FormKit.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tramonel::fueling {

namespace kit = ui::kit;

Tf_CBombaInterna::Tf_CBombaInterna(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_CBombaInterna");
    setWindowTitle("Cadastro de Bomba Interna");
    resize(760, 500);

    auto* dados = new QGroupBox("Bomba", this);
    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Filial:", kit::combo(dados, "cbFilial"));
    // The fuel list is fixed to these three entries, while the branch combo is created empty.
    kit::field(g, 0, 1, "Combustível:", kit::combo(dados, "cbCombustivel", { "DIESEL S10", "DIESEL S500", "ARLA 32" }));
    // The trailing 2 makes the description span both field columns of its row.
    kit::field(g, 1, 0, "Descrição:", kit::edit(dados, "edtDescricao"), 2);
    kit::field(g, 2, 0, "Capacidade (L):", kit::edit(dados, "edtCapacidade"));
    kit::field(g, 2, 1, "Estoque Atual (L):", kit::edit(dados, "edtEstoque"));
    kit::field(g, 3, 0, "Medição:", kit::date(dados, "dtMedicao"));
    kit::field(g, 3, 1, "Encerrante:", kit::edit(dados, "edtEncerrante"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(dados);
    // Stretch factor 1 gives the grid all the height left over by the fields and buttons.
    column->addWidget(kit::grid(this, "cxGrid1",
                          { "Filial", "Descrição", "Combustível", "Capacidade (L)", "Estoque (L)", "Medição" }),
        1);
    column->addWidget(
        kit::inactiveButtons(this, { { "btnNovo", "Novo" }, { "btnGravar", "Gravar" }, { "btnExcluir", "Excluir" } }));
}

} // namespace tramonel::fueling
