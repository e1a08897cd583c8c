/*
 * Builds the stock component registration window. A group box holds code, unit, description, group
 * and minimum stock fields, followed by a table with the same fields as columns and a row of Novo,
 * Gravar and Excluir buttons. Nothing is connected, so the window only shows the layout.
 */
#include "fleet/Componentes.h"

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

namespace tramonel::fleet {

namespace kit = ui::kit;

Tf_Componentes::Tf_Componentes(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_Componentes");
    setWindowTitle("Cadastro de Componentes");
    resize(700, 480);

    auto* dados = new QGroupBox("Componente", this);
    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Código:", kit::edit(dados, "edtCodigo", 80));
    // Units and groups are fixed choices given here, not read from the database.
    kit::field(g, 0, 1, "Unidade:", kit::combo(dados, "cbUnidade", { "UN", "PC", "JG", "LT", "KG" }));
    kit::field(g, 1, 0, "Descrição:", kit::edit(dados, "edtDescricao"), 2);
    kit::field(
        g, 2, 0, "Grupo:", kit::combo(dados, "cbGrupo", { "FREIOS", "MOTOR", "SUSPENSÃO", "ELÉTRICA", "CARROCERIA" }));
    kit::field(g, 2, 1, "Estoque Mínimo:", kit::edit(dados, "edtEstoqueMinimo"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(dados);
    // Only the table stretches, so resizing the window grows the list rather than the fields.
    column->addWidget(kit::grid(this, "cxGrid1", { "Código", "Descrição", "Unidade", "Grupo", "Estoque Mínimo" }), 1);
    column->addWidget(
        kit::inactiveButtons(this, { { "btnNovo", "Novo" }, { "btnGravar", "Gravar" }, { "btnExcluir", "Excluir" } }));
}

} // namespace tramonel::fleet
