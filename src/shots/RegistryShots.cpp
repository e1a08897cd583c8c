/*
 * Takes pictures of the supplier, item, gatehouse, bank and account screens, with one registrar
 * per screen name. Lists are grabbed with their second row selected when they have one. Forms open
 * on the lowest id found and fall back to a blank record when opening fails. Text in the forms is
 * set directly on the fields, not sent as keys.
 */
#include "app/Screens.h"
#include "finance/CadastraBanco.h"
#include "finance/CadastraConta.h"
#include "people/CFornecedor.h"
#include "people/CPortaria.h"
#include "people/FornecedorConsulta.h"
#include "people/Item.h"
#include "people/ItemConsulta.h"
#include "shots/ShotRegistry.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace tramonel::shots {

namespace {

template <class W> W* control(QWidget* screen, const char* name)
{
    return screen->findChild<W*>(QLatin1String(name));
}

qint64 firstId(app::Screens& s, const QString& sql)
{
    const QVariant v = s.db().scalar(sql);
    // Returns zero for no row or a null result, as MIN gives over an empty table.
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// A list as the user finds it, its second row picked.
QImage listWithRow(QWidget* screen, const char* grid)
{
    screen->show();
    // Row 1 is the second row. A missing grid, or one with fewer than two rows, is grabbed as it
    // is.
    if (auto* view = control<QTableView>(screen, grid); view && view->model()->rowCount() > 1)
        view->selectRow(1);
    return grabWindow(screen);
}

QImage supplierList(app::Screens& s)
{
    s.f_FornecedorConsulta()->FormActivate();
    return listWithRow(s.f_FornecedorConsulta(), "cxGrid1DBTableView1");
}

// The list narrowed by its filter box, typed in lower case and without accents.
QImage supplierListFiltered(app::Screens& s)
{
    people::Tf_FornecedorConsulta* f = s.f_FornecedorConsulta();
    f->FormActivate();
    f->show();
    auto* box = control<QLineEdit>(f, "filterBox");
    box->setFocus();
    // setText puts the whole word in at once, not key by key as typeKeys does.
    box->setText("posto");
    return grabWindow(f);
}

QImage supplierEdit(app::Screens& s)
{
    people::Tf_CFornecedor* f = s.f_CFornecedor();
    // A false from openEdit opens a blank record instead.
    if (!f->openEdit(firstId(s, "SELECT MIN(idfornec) FROM fornecedor WHERE cidade IS NOT NULL")))
        f->openNew();
    return grabWindow(f);
}

QImage itemList(app::Screens& s)
{
    s.f_itemConsulta()->refresh();
    return listWithRow(s.f_itemConsulta(), "cxGrid1DBTableView1");
}

QImage itemEdit(app::Screens& s)
{
    people::Tf_Item* f = s.f_Item();
    if (!f->openEdit(firstId(s, "SELECT MIN(iditem) FROM item")))
        f->openNew();
    return grabWindow(f);
}

// A new gatehouse typed for the first branch.
QImage gatehouse(app::Screens& s)
{
    people::Tf_CPortaria* f = s.f_CPortaria();
    // Shown first: becoming active reads the branches again and empties the box.
    f->show();
    QApplication::processEvents();
    // Reads the branches again after activation has run, so the box has entries when the first is
    // chosen.
    f->FormActivate();
    auto* filial = control<ui::UpperComboBox>(f, "cbFilial");
    // With no branches the box is left empty.
    if (filial->count() > 0)
        filial->setCurrentIndex(0);
    control<ui::UpperLineEdit>(f, "edtPortaria")->setText("PORTARIA D'OESTE - ENTRADA DE CARGAS");
    return grabWindow(f);
}

QImage banks(app::Screens& s)
{
    finance::Tf_CadastraBanco* f = s.f_CadastraBanco();
    f->show();
    control<ui::UpperLineEdit>(f, "Edit1")->setText("BANCO DO SUL");
    return listWithRow(f, "DBGrid1");
}

// A new account typed for the second bank.
QImage accounts(app::Screens& s)
{
    finance::Tf_CadastraConta* f = s.f_CadastraConta();
    f->show();
    auto* bancos = control<QComboBox>(f, "DBLookupComboBox1");
    // Index 1 is the second bank; with one bank or none the box keeps its current choice.
    if (bancos->count() > 1)
        bancos->setCurrentIndex(1);
    control<ui::UpperLineEdit>(f, "Edit1")->setText("0421");
    control<ui::UpperLineEdit>(f, "Edit2")->setText("45.872-3");
    control<ui::UpperLineEdit>(f, "Edit3")->setText("TRANSPORTES D'OESTE LTDA");
    // The typed fields stay filled while the grid's second row is selected for the picture.
    return listWithRow(f, "DBGrid1");
}

// Each name here must equal the screen's object name for allShots to use these pictures in place
// of its plain grab.
const ScreenShots supplierListShot("f_FornecedorConsulta", [](app::Screens&) {
    return ShotList { { "f_FornecedorConsulta", supplierList },
        { "f_FornecedorConsulta-filtrado", supplierListFiltered } };
});
const ScreenShots supplierShot("f_CFornecedor", [](app::Screens&) {
    return ShotList { { "f_CFornecedor", supplierEdit } };
});
const ScreenShots itemListShot("f_itemConsulta", [](app::Screens&) {
    return ShotList { { "f_itemConsulta", itemList } };
});
const ScreenShots itemShot("f_Item", [](app::Screens&) { return ShotList { { "f_Item", itemEdit } }; });
const ScreenShots gatehouseShot("f_CPortaria", [](app::Screens&) { return ShotList { { "f_CPortaria", gatehouse } }; });
const ScreenShots bankShot("f_CadastraBanco", [](app::Screens&) { return ShotList { { "f_CadastraBanco", banks } }; });
const ScreenShots accountShot("f_CadastraConta", [](app::Screens&) {
    return ShotList { { "f_CadastraConta", accounts } };
});

} // namespace

} // namespace tramonel::shots
