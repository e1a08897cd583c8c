#include "trips/MovimentoPortaria.h"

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

namespace tramonel::trips {

namespace kit = ui::kit;

Tf_MovimentoPortaria::Tf_MovimentoPortaria(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_MovimentoPortaria");
    setWindowTitle("Movimento de Portaria");
    resize(860, 560);

    auto* dados = new QGroupBox("Movimento", this);
    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Portaria:", kit::combo(dados, "cbPortaria"));
    kit::field(g, 0, 1, "Tipo:", kit::combo(dados, "cbTipo", { "ENTRADA", "SAÍDA" }));
    kit::field(g, 1, 0, "Placa:", kit::edit(dados, "edtPlaca", 90));
    kit::field(g, 1, 1, "Motorista:", kit::combo(dados, "cbMotorista"));
    kit::field(g, 2, 0, "Data:", kit::date(dados, "dtData"));
    kit::field(g, 2, 1, "Km:", kit::edit(dados, "edtKm"));
    kit::field(g, 3, 0, "Observação:", kit::edit(dados, "edtObservacao"), 2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(dados);
    column->addWidget(kit::grid(this, "cxGrid1", { "Data", "Tipo", "Placa", "Motorista", "Km", "Portaria" }), 1);
    column->addWidget(kit::inactiveButtons(this, { { "btnNovo", "Novo" }, { "btnGravar", "Gravar" } }));
}

} // namespace tramonel::trips
