/*
 * Joins the fleet screens by signals in a chain: the vehicle search opens the vehicle
 * registration, which asks for the model list, which can in turn open the transport type
 * registration. Each save or choice travels back one step, to refresh the screen before it or hand
 * it the chosen model. The fuelings list has one link of its own, opening a fueling without a
 * trip.
 */
#include "app/Screens.h"
#include "fleet/ConsultaVeiculo.h"
#include "fleet/Modelo.h"
#include "fleet/TipoDeTransporte.h"
#include "fleet/Veiculo.h"
#include "fueling/Abastecimento.h"
#include "fueling/CAbastecimento1.h"
#include "ui/Modality.h"

namespace tramonel::app {

void Screens::connectFleetScreens()
{
    using fleet::TF_ConsultaVeiculo;
    using fleet::Tf_Modelo;
    using fleet::Tf_TipoDeTransporte;
    using fleet::Tf_Veiculo;
    using fueling::Tf_Abastecimento;
    using fueling::Tf_CAbastecimento1;
    TF_ConsultaVeiculo* consulta = F_ConsultaVeiculo_;
    Tf_Veiculo* veiculo = f_Veiculo_;
    Tf_Modelo* modelo = f_Modelo_;
    Tf_TipoDeTransporte* cadastro = f_TipoDeTransporte_;
    Tf_CAbastecimento1* lista = f_CAbastecimento1_;
    Tf_Abastecimento* abastecimento = f_Abastecimento_;

    connect(consulta, &TF_ConsultaVeiculo::newVehicleRequested, veiculo, [veiculo] {
        veiculo->openNew();
        ui::Modality::showModal(veiculo);
    });
    connect(consulta, &TF_ConsultaVeiculo::vehicleRequested, veiculo, [veiculo](qint64 id) {
        // An edit request shows the vehicle screen only when openEdit accepts the id; on false
        // nothing is shown.
        if (veiculo->openEdit(id))
            ui::Modality::showModal(veiculo);
    });
    connect(veiculo, &Tf_Veiculo::saved, consulta, [consulta] { consulta->consultaTudo(); });

    connect(veiculo, &Tf_Veiculo::modelListRequested, modelo, [modelo] { ui::Modality::showModal(modelo); });
    // The model chosen in the list goes straight into the vehicle screen through setModelo.
    connect(modelo, &Tf_Modelo::modelChosen, veiculo, &Tf_Veiculo::setModelo);
    connect(modelo, &Tf_Modelo::newModelRequested, cadastro, [cadastro] {
        cadastro->openNew();
        ui::Modality::showModal(cadastro);
    });
    // After a transport type is saved, the model screen runs its consulta again so the new type
    // can be picked.
    connect(cadastro, &Tf_TipoDeTransporte::saved, modelo, &Tf_Modelo::consulta);

    // A fueling without trip is started from the list only.
    connect(lista, &Tf_CAbastecimento1::newFuelingRequested, abastecimento, [abastecimento] {
        abastecimento->openWithoutTrip();
        ui::Modality::showModal(abastecimento);
    });
}

} // namespace tramonel::app
