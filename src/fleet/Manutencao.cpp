/*
 * Builds the maintenance order window. A group box holds the order's number, branch, type, plate,
 * supplier, dates, mileage and service description. Below it, a parts and services box holds an
 * item table and a bold total line, followed by Nova OS, Gravar and Fechar OS buttons. Nothing is
 * connected and nothing is computed, so the window only shows the layout.
 */
#include "fleet/Manutencao.h"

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

Tf_Manutencao::Tf_Manutencao(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_Manutencao");
    setWindowTitle("Manutenção");
    resize(900, 600);

    auto* dados = new QGroupBox("Ordem de Serviço", this);
    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Nº OS:", kit::edit(dados, "edtOrdem", 90));
    kit::field(g, 0, 1, "Filial:", kit::combo(dados, "cbFilial"));
    // The order type is one of two fixed choices.
    kit::field(g, 0, 2, "Tipo:", kit::combo(dados, "cbTipo", { "PREVENTIVA", "CORRETIVA" }));
    kit::field(g, 1, 0, "Placa:", kit::edit(dados, "edtPlaca", 90));
    kit::field(g, 1, 1, "Fornecedor:", kit::combo(dados, "cbFornecedor"), 2);
    kit::field(g, 2, 0, "Entrada:", kit::date(dados, "dtEntrada"));
    kit::field(g, 2, 1, "Saída:", kit::date(dados, "dtSaida"));
    kit::field(g, 2, 2, "Km:", kit::edit(dados, "edtKm"));
    kit::field(g, 3, 0, "Serviço:", kit::edit(dados, "edtDescricao"), 3);

    auto* itens = new QGroupBox("Peças e Serviços", this);
    auto* itensLayout = new QVBoxLayout(itens);
    // The item table sits in its own group box, together with the total line beneath it.
    itensLayout->addWidget(kit::grid(itens, "cxGrid1", { "Item", "Quantidade", "Valor Unitário", "Total" }));
    // The total is a fixed text that nothing here updates.
    auto* total = new QLabel("Total: 0,00", itens);
    total->setObjectName("lblTotal");
    total->setAlignment(Qt::AlignRight);
    QFont bold = total->font();
    bold.setBold(true);
    total->setFont(bold);
    itensLayout->addWidget(total);

    auto* column = new QVBoxLayout(this);
    column->addWidget(dados);
    // The items box takes all spare height, so the order fields keep their natural size.
    column->addWidget(itens, 1);
    column->addWidget(kit::inactiveButtons(
        this, { { "btnNovo", "Nova OS" }, { "btnGravar", "Gravar" }, { "btnFechar", "Fechar OS" } }));
}

} // namespace tramonel::fleet
