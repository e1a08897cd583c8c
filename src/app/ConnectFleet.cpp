#include "app/Screens.h"
#include "fleet/Modelo.h"
#include "fleet/TipoDeTransporte.h"
#include "fueling/Abastecimento.h"
#include "fueling/CAbastecimento1.h"
#include "ui/Modality.h"

namespace tramonel::app {

void Screens::connectFleetScreens()
{
    using fueling::Tf_Abastecimento;
    using fueling::Tf_CAbastecimento1;
    Tf_CAbastecimento1* lista = f_CAbastecimento1_;
    Tf_Abastecimento* abastecimento = f_Abastecimento_;

    // A fueling without trip is started from the list only; when the entry closes the
    // list shows today's dates again and keeps the rows it listed.
    connect(lista, &Tf_CAbastecimento1::newFuelingRequested, abastecimento, [lista, abastecimento] {
        connect(abastecimento, &QDialog::finished, lista, &Tf_CAbastecimento1::FormActivate, Qt::SingleShotConnection);
        abastecimento->openWithoutTrip();
        ui::Modality::showModal(abastecimento);
    });

    using fleet::Tf_Modelo;
    using fleet::Tf_TipoDeTransporte;
    Tf_Modelo* modelos = f_Modelo_;
    Tf_TipoDeTransporte* cadastro = f_TipoDeTransporte_;
    connect(modelos, &Tf_Modelo::newModelRequested, cadastro, [cadastro] {
        cadastro->openNew();
        ui::Modality::showModal(cadastro);
    });
    connect(cadastro, &Tf_TipoDeTransporte::saved, modelos, &Tf_Modelo::consulta);
}

} // namespace tramonel::app
