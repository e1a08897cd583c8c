/*
 * Wires the bank book list to its entry screen: a request for a new entry or for an existing one
 * opens the entry screen, and each save there makes the list reload through refreshDados.
 */
#include "app/Screens.h"
#include "finance/LancarTransacao.h"
#include "finance/TransacoesFinanceira.h"
#include "ui/Modality.h"

namespace tramonel::app {

void Screens::connectFinanceScreens()
{
    // The bank book and its entry screen.
    using finance::Tf_LancarTransacao;
    using finance::Tf_TransacoesFinanceira;
    Tf_TransacoesFinanceira* lista = f_TransacoesFinanceira_;
    Tf_LancarTransacao* lancamento = f_LancarTransacao_;
    connect(lista, &Tf_TransacoesFinanceira::newRequested, lancamento, [lancamento] {
        lancamento->openNew();
        ui::Modality::showModal(lancamento);
    });
    connect(lista, &Tf_TransacoesFinanceira::editRequested, lancamento, [lancamento](qint64 id) {
        // The entry screen is shown only when openEdit returns true for that id; otherwise the
        // request ends with nothing opened.
        if (lancamento->openEdit(id))
            ui::Modality::showModal(lancamento);
    });
    connect(lancamento, &Tf_LancarTransacao::saved, lista, &Tf_TransacoesFinanceira::refreshDados);
}

} // namespace tramonel::app
