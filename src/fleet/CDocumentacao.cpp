/*
 * Builds a top-level window for vehicle documents: a "Documento" group of labelled fields laid out
 * in a grid, a results grid below it and a row of buttons. Every widget gets an object name. The
 * constructor connects no signals and fills no data.
 */
#include "fleet/CDocumentacao.h"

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

// Qt::Window makes it a separate window even when it is given a parent.
Tf_CDocumentacao::Tf_CDocumentacao(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_CDocumentacao");
    setWindowTitle("Cadastro de Documentação");
    resize(780, 520);

    auto* dados = new QGroupBox("Documento", this);
    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Placa:", kit::edit(dados, "edtPlaca", 100));
    kit::field(g, 0, 1, "Documento:",
        kit::combo(
            dados, "cbDocumento", { "LICENCIAMENTO", "IPVA", "SEGURO OBRIGATÓRIO", "SEGURO", "ANTT", "TACÓGRAFO" }));
    kit::field(g, 1, 0, "Número:", kit::edit(dados, "edtNumero"));
    kit::field(g, 1, 1, "Valor:", kit::edit(dados, "edtValor"));
    kit::field(g, 2, 0, "Emissão:", kit::date(dados, "dtEmissao"));
    kit::field(g, 2, 1, "Vencimento:", kit::date(dados, "dtVencimento"));
    // The trailing 2 lets the observation field span both field columns.
    kit::field(g, 3, 0, "Observação:", kit::edit(dados, "edtObservacao"), 2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(dados);
    // Stretch 1 gives the grid all spare height when the window grows.
    column->addWidget(
        kit::grid(this, "cxGrid1", { "Placa", "Documento", "Número", "Emissão", "Vencimento", "Valor" }), 1);
    column->addWidget(
        kit::inactiveButtons(this, { { "btnNovo", "Novo" }, { "btnGravar", "Gravar" }, { "btnExcluir", "Excluir" } }));
}

} // namespace tramonel::fleet
