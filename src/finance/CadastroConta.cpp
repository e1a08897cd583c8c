/*
 * Builds an account form as a separate top-level window: a box with a branch combo and edits for
 * bank, agency and account, above an empty titled box for the balance. No handler, data source or
 * save path is connected here.
 */
#include "finance/CadastroConta.h"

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

namespace tramonel::finance {

namespace kit = ui::kit;

Tf_CadastroConta::Tf_CadastroConta(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_CadastroConta");
    setWindowTitle("Cadastro De Conta");
    resize(560, 300);

    // The four labelled fields take one grid row each in column 0, so the form reads as a single
    // column.
    auto* dados = new QGroupBox(this);
    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Filial:", kit::combo(dados, "ComboBox1"));
    kit::field(g, 1, 0, "Banco:", kit::edit(dados, "Edit1"));
    kit::field(g, 2, 0, "Agencia:", kit::edit(dados, "Edit2"));
    kit::field(g, 3, 0, "Conta:", kit::edit(dados, "Edit3"));

    auto* saldo = new QGroupBox("Saldo Da Conta", this);
    saldo->setObjectName("Panel1");
    saldo->setMinimumHeight(70);

    auto* column = new QVBoxLayout(this);
    column->addWidget(dados);
    column->addWidget(saldo);
    column->addStretch();
}

} // namespace tramonel::finance
