/*
 * Builds a frameless search window with an ID box, a date range, a branch combo and a "Pesquisar"
 * button over a five-column grid. Nothing in this file fills the grid or acts on the button. A
 * bold "X" label closes the window: an event filter on the label turns its mouse release into
 * Label2Click().
 */
#include "finance/RelacionaTransacao.h"

#include "ui/Borderless.h"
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

Tf_relacionaTransacao::Tf_relacionaTransacao(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_relacionaTransacao");
    setWindowTitle("Relacionar Transação");
    new ui::BorderlessHandling(this);
    resize(820, 500);

    auto* busca = new QGroupBox("Relacinar Transação", this);
    busca->setObjectName("cxGroupBox1");
    auto* g = new QGridLayout(busca);
    kit::field(g, 0, 0, "Codigo ID:", kit::edit(busca, "cxTextEdit1"));
    auto* datas = new QWidget(busca);
    auto* datasRow = new QHBoxLayout(datas);
    datasRow->setContentsMargins(0, 0, 0, 0);
    datasRow->addWidget(kit::date(datas, "cxDateEdit2"));
    datasRow->addWidget(new QLabel("a", datas));
    datasRow->addWidget(kit::date(datas, "cxDateEdit4"));
    kit::field(g, 0, 1, "Data:", datas);
    auto* filial = new QComboBox(busca);
    filial->setObjectName("cxDBLookupComboBox1");
    filial->setMinimumWidth(160);
    kit::field(g, 1, 0, "Filial:", filial);
    auto* pesquisar = new QToolButton(busca);
    pesquisar->setObjectName("cxButton1");
    pesquisar->setText("Pesquisar");
    // MenuButtonPopup splits the button into a main part and an arrow that opens the menu set on
    // the next line.
    pesquisar->setPopupMode(QToolButton::MenuButtonPopup);
    pesquisar->setMenu(new QMenu(pesquisar));
    pesquisar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    g->addWidget(pesquisar, 1, 3, Qt::AlignLeft);

    // A QLabel has no clicked signal, so the click is taken from the event filter installed below.
    Label2 = new QLabel("X", this);
    Label2->setObjectName("Label2");
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setToolTip("Fechar");
    QFont bold = Label2->font();
    bold.setBold(true);
    // Scales the label's point size, e.g. 9 pt becomes 11.7 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    Label2->setFont(bold);
    Label2->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(busca, 1);
    top->addWidget(Label2, 0, Qt::AlignTop);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    column->addLayout(top);
    column->addWidget(kit::grid(frame, "cxGrid1", { "Codigo ID", "Data", "Filial", "Descrição", "Valor" }), 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void Tf_relacionaTransacao::Label2Click()
{
    close();
}

bool Tf_relacionaTransacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        Label2Click();
        // Returning true consumes the release, so the label does not also process it after the
        // window has closed.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tramonel::finance
