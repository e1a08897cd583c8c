/*
 * Builds the tyre registration window from the form-kit helpers. A group box holds labelled fields
 * on a grid of rows and columns. Below it sits a table with the listed column titles, and below
 * that a row of Novo, Gravar and Excluir buttons. No signal is connected here, so the widgets can
 * only be reached through their object names.
 */
#include "fleet/CPneu.h"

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

Tf_CPneu::Tf_CPneu(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_CPneu");
    setWindowTitle("Cadastro de Pneu / Componentes");
    resize(820, 540);

    auto* dados = new QGroupBox("Pneu", this);
    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Placa:", kit::edit(dados, "edtPlaca", 100));
    // The positions are a fixed list of axle sides plus the spare, offered in this order.
    kit::field(g, 0, 1, "Posição:",
        kit::combo(dados, "cbPosicao",
            { "1º EIXO ESQUERDO", "1º EIXO DIREITO", "2º EIXO ESQUERDO EXTERNO", "2º EIXO ESQUERDO INTERNO",
                "2º EIXO DIREITO INTERNO", "2º EIXO DIREITO EXTERNO", "ESTEPE" }));
    kit::field(g, 1, 0, "Nº de Fogo:", kit::edit(dados, "edtNumeroFogo"));
    kit::field(g, 1, 1, "Marca:", kit::combo(dados, "cbMarca"));
    kit::field(g, 2, 0, "Medida:", kit::edit(dados, "edtMedida"));
    kit::field(g, 2, 1, "Sulco (mm):", kit::edit(dados, "edtSulco"));
    kit::field(g, 3, 0, "Instalação:", kit::date(dados, "dtInstalacao"));
    kit::field(g, 3, 1, "Km Instalação:", kit::edit(dados, "edtKmInstalacao"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(dados);
    // Stretch factor 1 gives the table all spare height, so the field box and button row keep
    // their natural size.
    column->addWidget(kit::grid(this, "cxGrid1",
                          { "Placa", "Posição", "Nº de Fogo", "Marca", "Medida", "Instalação", "Km Instalação" }),
        1);
    column->addWidget(
        kit::inactiveButtons(this, { { "btnNovo", "Novo" }, { "btnGravar", "Gravar" }, { "btnExcluir", "Excluir" } }));
}

} // namespace tramonel::fleet
