#include "app/Screens.h"
#include "fleet/ConsultaVeiculo.h"
#include "fleet/Modelo.h"
#include "fleet/Veiculo.h"
#include "ui/Modality.h"

namespace tramonel::app {

void Screens::connectFleetScreens()
{
    using fleet::TF_ConsultaVeiculo;
    using fleet::Tf_Modelo;
    using fleet::Tf_Veiculo;
    TF_ConsultaVeiculo* consulta = F_ConsultaVeiculo_;
    Tf_Veiculo* veiculo = f_Veiculo_;
    Tf_Modelo* modelo = f_Modelo_;

    connect(consulta, &TF_ConsultaVeiculo::newVehicleRequested, veiculo, [veiculo] {
        veiculo->openNew();
        ui::Modality::showModal(veiculo);
    });
    connect(consulta, &TF_ConsultaVeiculo::vehicleRequested, veiculo, [veiculo](qint64 id) {
        if (veiculo->openEdit(id))
            ui::Modality::showModal(veiculo);
    });
    connect(veiculo, &Tf_Veiculo::saved, consulta, [consulta] { consulta->consultaTudo(); });

    connect(veiculo, &Tf_Veiculo::modelListRequested, modelo, [modelo] { ui::Modality::showModal(modelo); });
    connect(modelo, &Tf_Modelo::modelChosen, veiculo, &Tf_Veiculo::setModelo);
}

} // namespace tramonel::app
