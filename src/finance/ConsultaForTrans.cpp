/*
 * Lays out a frameless top-level lookup window: a bold title enlarged by 15%, a name edit
 * stretched across its row, and a two-column grid headed by name and CPF/CNPJ that takes the
 * remaining height. Nothing here fills the grid or reacts to typing.
 */
#include "finance/ConsultaForTrans.h"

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

Tf_ConsultaForTrans::Tf_ConsultaForTrans(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_ConsultaForTrans");
    setWindowTitle("Consulta");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(560, 420);

    auto* titulo = new QLabel("Consulta (Fornecedor / Cliente / Funcionario)", this);
    titulo->setObjectName("Label1");
    QFont bold = titulo->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    titulo->setFont(bold);

    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel("Nome:", this));
    nome->addWidget(kit::edit(this, "edtNome"), 1);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(titulo);
    column->addLayout(nome);
    column->addWidget(kit::grid(frame, "cxGrid1", { "Nome", "CPF/CNPJ" }), 1);
    // The styled frame fills the window with no outer margins, so it draws the visible edge of the
    // frameless window.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

} // namespace tramonel::finance
