#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "data/BackgroundJob.h"
#include "people/Funcionario.h"
#include "ui/Messages.h"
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

    // What is overdue or near is summed up once the user is in, read meanwhile on a thread
    // of its own so the menu answers at once; the summary leads to the list.
    auto* dueJob = new data::BackgroundJob(QStringLiteral("tramonel-aviso-vencimentos"), this);
    dueJob->setObjectName("avisoVencimentos");
    const auto noticeShown = [this, vencimentos](std::vector<upkeep::DueItem> items) {
        upkeep::DueNotice* notice = upkeep::showDueNotice(items, f_Principal_);
        if (!notice)
            return;
        connect(
            notice, &upkeep::DueNotice::listRequested, vencimentos, [vencimentos](std::optional<upkeep::DueKind> kind) {
                vencimentos->showKind(kind);
                ui::Modality::showModeless(vencimentos);
                vencimentos->focusRows();
            });
    };
    connect(f_Login_, &Tf_Login::loggedIn, this, [this, dueJob, noticeShown] {
        const upkeep::DueFilter filter = upkeep::dueNoticeFilter(QDate::currentDate());
        dueJob->start<std::vector<upkeep::DueItem>>(
            db_.settings(), [filter](const data::Database& db) { return upkeep::DueList(db).items(filter); },
            noticeShown, [this](const QString& error) { ui::Messages::error(error, f_Principal_); });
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
