/*
 * Builds a window with one tab, "Empresa:", holding a six-column grid that shows only its headers.
 * It binds no data and defines no signals or handlers.
 */
#include "people/EditaEmpresa.h"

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

namespace tramonel::people {

namespace kit = ui::kit;

Tf_EditaEmpresa::Tf_EditaEmpresa(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("f_EditaEmpresa");
    setWindowTitle("Editar Empresa");
    resize(760, 480);

    auto* pages = new QTabWidget(this);
    pages->setObjectName("cxPageControl1");
    auto* page = new QWidget(pages);
    page->setObjectName("cxTabSheet1");
    auto* pageLayout = new QVBoxLayout(page);
    // kit::grid receives only the object name and the header texts, with no model.
    pageLayout->addWidget(
        kit::grid(page, "cxGrid1", { "Codigo", "Razão Social", "Nome Fantasia", "CNPJ", "Cidade", "UF" }));
    pages->addTab(page, "Empresa:");

    auto* column = new QVBoxLayout(this);
    column->addWidget(pages);
}

} // namespace tramonel::people
