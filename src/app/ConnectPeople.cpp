/*
 * Wires the people screens. Suppliers and items each pair a list with its registration: the
 * registration is opened new or for an id, and the list is told when something is saved. Employees
 * have a search that opens the registration for a new employee, an employee, a licence or a new
 * licence, and relists after any save.
 */
#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "people/CFornecedor.h"
#include "people/EditaFuncionario.h"
#include "people/FornecedorConsulta.h"
#include "people/Funcionario.h"
#include "people/Item.h"
#include "people/ItemConsulta.h"
#include "ui/Modality.h"

#include <QDate>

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
    // This free function has no connect of its own, so each connection is made through
    // QObject::connect, with the screens reached through the Screens accessors.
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
        // The item registration is shown with showModeless, while the other registrations wired in
        // this file use showModal.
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
    // Suppliers and items are wired first by the helper; the employee connections below use the
    // Screens fields directly.
    connectSuppliersAndItems(*this);

    // Employees: the search opens the registration in its four modes and lists again
    // whatever the registration saved.
    using people::Tf_EditaFuncionario;
    using people::Tf_Funcionario;
    Tf_EditaFuncionario* busca = f_EditaFuncionario_;
    Tf_Funcionario* cadastro = f_Funcionario_;
    connect(busca, &Tf_EditaFuncionario::newEmployeeRequested, cadastro, [cadastro] {
        cadastro->openNew();
        ui::Modality::showModal(cadastro);
    });
    connect(busca, &Tf_EditaFuncionario::employeeRequested, cadastro, [cadastro](qint64 matricula, qint64 licence) {
        // A licence code of 0 stands for no licence and becomes std::nullopt; for example (42, 0)
        // opens employee 42 with an empty optional, while (42, 7) passes licence 7.
        if (cadastro->openEmployee(matricula, licence != 0 ? std::optional<qint64>(licence) : std::nullopt))
            ui::Modality::showModal(cadastro);
    });
    connect(busca, &Tf_EditaFuncionario::licenceRequested, cadastro, [cadastro](qint64 matricula, qint64 licence) {
        if (cadastro->openLicence(matricula, licence))
            ui::Modality::showModal(cadastro);
    });
    connect(busca, &Tf_EditaFuncionario::newLicenceRequested, cadastro, [cadastro](qint64 matricula) {
        if (cadastro->openNewLicence(matricula))
            ui::Modality::showModal(cadastro);
    });
    connect(cadastro, &Tf_Funcionario::saved, busca, &Tf_EditaFuncionario::refresh);
}

} // namespace tramonel::app
