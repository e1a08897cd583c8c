#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "people/Funcionario.h"
#include "ui/Modality.h"
#include "upkeep/CDocumentacao.h"
#include "upkeep/DueListWindow.h"
#include "upkeep/DueNotice.h"
#include "upkeep/Manutencao.h"
#include "upkeep/Multa.h"

namespace tramonel::app {

void Screens::connectUpkeepScreens()
{
    using upkeep::DueListWindow;
    DueListWindow* vencimentos = f_Vencimentos_;
    people::Tf_Funcionario* funcionario = f_Funcionario_;
    upkeep::Tf_CDocumentacao* documentacao = f_CDocumentacao_;
    upkeep::Tf_Manutencao* manutencao = f_Manutencao_;
    upkeep::Tf_Multa* multa = f_Multa_;

    // What is overdue or near is summed up once the user is in; the summary leads to the list.
    connect(f_Login_, &Tf_Login::loggedIn, this, [this, vencimentos] {
        upkeep::DueNotice* notice = upkeep::showDueNotice(db_, f_Principal_, QDate::currentDate());
        if (!notice)
            return;
        connect(
            notice, &upkeep::DueNotice::listRequested, vencimentos, [vencimentos](std::optional<upkeep::DueKind> kind) {
                vencimentos->showKind(kind);
                ui::Modality::showModeless(vencimentos);
            });
    });

    connect(vencimentos, &DueListWindow::licenceRequested, funcionario,
        [vencimentos, funcionario](qint64 matricula, qint64 codhabilitacao) {
            if (funcionario->openLicence(matricula, codhabilitacao))
                ui::Modality::showModal(funcionario);
            vencimentos->refresh();
        });
    connect(vencimentos, &DueListWindow::documentRequested, documentacao, [documentacao](qint64 iddocumento) {
        if (documentacao->openEdit(iddocumento))
            ui::Modality::showModeless(documentacao);
    });
    // A service due opens a new preventive order of that vehicle and service.
    connect(vencimentos, &DueListWindow::serviceRequested, manutencao,
        [manutencao](qint64 codveiculo, const QString& servico) { manutencao->openNewFor(codveiculo, servico); });
    connect(vencimentos, &DueListWindow::fineRequested, multa, [multa](qint64 idmulta) { multa->openEdit(idmulta); });
    // A renewed document or a service done leaves the list at once.
    const auto refresh = [vencimentos] {
        if (vencimentos->isVisible())
            vencimentos->refresh();
    };
    connect(documentacao, &upkeep::Tf_CDocumentacao::saved, vencimentos, refresh);
    connect(manutencao, &upkeep::Tf_Manutencao::saved, vencimentos, refresh);
    connect(multa, &upkeep::Tf_Multa::saved, vencimentos, refresh);
}

} // namespace tramonel::app
