#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "people/EditaFuncionario.h"
#include "people/Funcionario.h"
#include "people/LicenceExpiry.h"
#include "ui/Modality.h"

#include <QDate>

namespace tramonel::app {

void Screens::connectPeopleScreens()
{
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

    // Licences past or near their date are announced once the user is in.
    connect(f_Login_, &Tf_Login::loggedIn, this,
        [this] { people::showLicenceExpiryNotice(db_, f_Principal_, QDate::currentDate()); });
}

} // namespace tramonel::app
