#include "app/Screens.h"
#include "people/CFornecedor.h"
#include "people/FornecedorConsulta.h"
#include "people/Item.h"
#include "people/ItemConsulta.h"
#include "ui/Modality.h"

namespace tramonel::app {

namespace {

// Suppliers and items: each list opens its registration, and hears what it saved.
void connectSuppliersAndItems(Screens& s)
{
    using people::Tf_CFornecedor;
    using people::Tf_FornecedorConsulta;
    using people::Tf_Item;
    using people::Tf_itemConsulta;
    Tf_FornecedorConsulta* fornecedores = s.f_FornecedorConsulta();
    Tf_CFornecedor* fornecedor = s.f_CFornecedor();
    QObject::connect(fornecedores, &Tf_FornecedorConsulta::newSupplierRequested, fornecedor, [fornecedor] {
        fornecedor->openNew();
        ui::Modality::showModal(fornecedor);
    });
    QObject::connect(fornecedores, &Tf_FornecedorConsulta::supplierRequested, fornecedor, [fornecedor](qint64 id) {
        if (fornecedor->openEdit(id))
            ui::Modality::showModal(fornecedor);
    });
    QObject::connect(fornecedor, &Tf_CFornecedor::saved, fornecedores, &Tf_FornecedorConsulta::FormActivate);

    Tf_itemConsulta* itens = s.f_itemConsulta();
    Tf_Item* item = s.f_Item();
    QObject::connect(itens, &Tf_itemConsulta::newItemRequested, item, [item] {
        item->openNew();
        ui::Modality::showModeless(item);
    });
    QObject::connect(itens, &Tf_itemConsulta::itemRequested, item, [item](qint64 id) {
        if (item->openEdit(id))
            ui::Modality::showModeless(item);
    });
    QObject::connect(item, &Tf_Item::saved, itens, &Tf_itemConsulta::refresh);
}

} // namespace

void Screens::connectPeopleScreens()
{
    connectSuppliersAndItems(*this);
}

} // namespace tramonel::app
