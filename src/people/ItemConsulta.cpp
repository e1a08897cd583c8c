/*
 * Window listing the expense items through a query model built from ItemStore's list statement,
 * with a filter box above the grid and a button below. It opens no editor itself: the button and a
 * double-click on a row become newItemRequested and itemRequested signals for the window's owner.
 * refresh reopens the query so the grid reads the table again.
 */
#include "people/ItemConsulta.h"

#include "data/QueryModel.h"
#include "people/ItemStore.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/ListFilter.h"

#include <QFrame>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::people {

using ui::guarded;

Tf_itemConsulta::Tf_itemConsulta(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ADOQuery1(new data::QueryModel(db, ItemStore::listStatement(), this))
{
    setObjectName("f_itemConsulta");
    setWindowTitle("Item");
    ADOQuery1->setObjectName("ADOQuery1");

    auto* cxGrid1 = new QFrame(this);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setModel(ADOQuery1);
    using F = ui::CellFormat;
    // Column indexes follow the statement's order of iditem, item, codfornec, valor. The last two
    // get width 0 and the trailing flag.
    ui::setupGrid(cxGrid1DBTableView1,
        { { 0, "Codigo", F::Text, 70 }, { 1, "Item", F::Text, 320 }, { 2, "CODFORNEC", F::Text, 0, true },
            { 3, "VALOR", F::Money, 0, true } });
    auto* gridBox = new QVBoxLayout(cxGrid1);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->addWidget(cxGrid1DBTableView1);

    cxButton1 = ui::kit::button(this, "cxButton1", "Novo Item");
    auto* page = new QVBoxLayout(this);
    // The filter box works on the same table view, so it filters the rows the query has already
    // read.
    page->addWidget((new ui::ListFilter(cxGrid1DBTableView1, this))->box());
    page->addWidget(cxGrid1, 1);
    page->addWidget(cxButton1);
    resize(480, 420);

    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this,
        [this](const QModelIndex& index) { guarded(this, [this, index] { cxGrid1DBTableView1CellDblClick(index); }); });
    // The list is open from the start, as the menu finds it.
    guarded(this, [this] { refresh(); });
}

void Tf_itemConsulta::refresh()
{
    // Reopening reruns the query, so rows written since the last read show up.
    ADOQuery1->open();
}

void Tf_itemConsulta::cxButton1Click()
{
    emit newItemRequested();
}

void Tf_itemConsulta::cxGrid1DBTableView1CellDblClick(const QModelIndex& index)
{
    // The number comes from the row's iditem column, so a double-click on any cell asks for that
    // row's item. Clicks off the rows give an invalid index and are ignored.
    if (index.isValid())
        emit itemRequested(ADOQuery1->value(index.row(), "iditem").toLongLong());
}

} // namespace tramonel::people
