/*
 * Wires the trip screens. The trip search opens the trip registration, either new or for an id.
 * The trip registration opens the fueling screen, either for a new fueling of the trip or for an
 * existing fueling, and is told when a fueling is saved.
 */
#include "app/Screens.h"
#include "fueling/Abastecimento.h"
#include "trips/CadastrodeViagem.h"
#include "trips/ViagemPesquisa.h"
#include "ui/Modality.h"

namespace tramonel::app {

void Screens::connectTripScreens()
{
    using fueling::Tf_Abastecimento;
    using trips::Tf_CadastrodeViagem;
    using trips::Tf_ViagemPesquisa;
    Tf_CadastrodeViagem* viagem = f_CadastrodeViagem_;
    Tf_ViagemPesquisa* pesquisa = f_ViagemPesquisa_;
    Tf_Abastecimento* abastecimento = f_Abastecimento_;

    connect(pesquisa, &Tf_ViagemPesquisa::newTripRequested, viagem, [viagem] {
        viagem->openNew();
        ui::Modality::showModal(viagem);
    });
    connect(pesquisa, &Tf_ViagemPesquisa::tripRequested, viagem, [viagem](qint64 id) {
        if (viagem->openEdit(id))
            ui::Modality::showModal(viagem);
    });
    // Both a save and a delete make the search look the trip up again by its code, passed as text,
    // so the search shows the trip as it now stands.
    const auto showTrip = [pesquisa](qint64 id) { pesquisa->consuotaPorcodviagem(QString::number(id)); };
    connect(viagem, &Tf_CadastrodeViagem::saved, pesquisa, showTrip);
    connect(viagem, &Tf_CadastrodeViagem::deleted, pesquisa, showTrip);

    connect(viagem, &Tf_CadastrodeViagem::addFuelingRequested, abastecimento,
        [viagem, abastecimento](const fueling::FuelingTrip& trip) {
            abastecimento->openForTrip(trip);
            // A fueling added from a trip is shown with showOver above the trip screen, not
            // through ui::Modality like the edit below.
            abastecimento->showOver(viagem);
        });
    connect(viagem, &Tf_CadastrodeViagem::editFuelingRequested, abastecimento, [abastecimento](qint64 idabs) {
        if (abastecimento->openEdit(idabs))
            ui::Modality::showModal(abastecimento);
    });
    // A saved fueling is handed back to the trip screen through abastecimentoGravado.
    connect(abastecimento, &Tf_Abastecimento::saved, viagem, &Tf_CadastrodeViagem::abastecimentoGravado);
}

} // namespace tramonel::app
