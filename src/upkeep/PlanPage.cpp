/*
 * Lists the maintenance plans in a grid above a form for one plan, and writes the form through
 * PlanStore. Choosing a grid row copies that row into the form and sets current_ to its id. Novo
 * Plano empties current_, so the next save inserts instead of updating. Each save or delete calls
 * refresh, which reloads the model names and the list and empties the form again.
 */
#include "upkeep/PlanPage.h"

#include "data/Funcoes.h"
#include "data/QueryModel.h"
#include "fleet/ModelStore.h"
#include "fleet/VehicleStore.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/NumberEdit.h"
#include "ui/RowChoice.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"
#include "upkeep/PlanStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::upkeep {

using ui::guarded;
using ui::Messages;
namespace kit = ui::kit;

PlanPage::PlanPage(const data::Database& db, QWidget* parent)
    : QWidget(parent)
    , db_(db)
{
    setObjectName("tsPlanos");
    // The model is built from the store's statement but not opened here; refresh opens it, on the
    // first show.
    Q_Planos = new data::QueryModel(db_, PlanStore::listStatement(), this);
    Q_Planos->setObjectName("Q_Planos");
    using F = ui::CellFormat;
    // Columns 0 to 5 follow the SELECT of listStatement (id, service, plate, model, km interval,
    // days interval), so ids and intervals get the integer format.
    grdPlanos = kit::grid(this, "grdPlanos", Q_Planos,
        { { 0, {}, F::Integer, 50 }, { 1, {}, F::Text, 260 }, { 2, {}, F::Text, 90 }, { 3, {}, F::Text, 200 },
            { 4, {}, F::Integer, 100 }, { 5, {}, F::Integer, 100 } });

    auto* box = new QGroupBox("Plano", this);
    auto* g = new QGridLayout(box);
    edtPlanoServico = kit::edit(box, "edtPlanoServico", "planomanutencao", "servico");
    cbPlanoModelo = kit::combo(box, "cbPlanoModelo", "modelo", "modelo");
    edtPlanoPlaca = kit::edit(box, "edtPlanoPlaca", "veiculo", "placa", 90);
    edtPlanoKm = kit::whole(box, "edtPlanoKm", "A cada (km)", "planomanutencao", "intervalokm");
    edtPlanoDias = kit::whole(box, "edtPlanoDias", "A cada (dias)", "planomanutencao", "intervalodias");
    kit::field(g, 0, 0, "Ser&viço:", edtPlanoServico, 5);
    kit::field(g, 1, 0, "&Modelo:", cbPlanoModelo, 2);
    kit::field(g, 1, 2, "ou Pla&ca:", edtPlanoPlaca);
    kit::field(g, 2, 0, "A cada (&km):", edtPlanoKm);
    kit::field(g, 2, 1, "A cada (&dias):", edtPlanoDias);

    auto* novo = kit::button(this, "btnPlanoNovo", "Novo Plano");
    auto* gravar = kit::button(this, "btnPlanoGravar", "Gravar Plano");
    btnPlanoExcluir = kit::button(this, "btnPlanoExcluir", "Excluir Plano");
    // Delete starts disabled; showChosen enables it only when a valid row is current.
    btnPlanoExcluir->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : { novo, gravar, btnPlanoExcluir })
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdPlanos, 1);
    v->addWidget(box);
    v->addLayout(buttons);

    connect(novo, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPlanoNovoClick(); }); });
    connect(gravar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPlanoGravarClick(); }); });
    connect(
        btnPlanoExcluir, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPlanoExcluirClick(); }); });
    // showChosen reads the grid's current index rather than the index passed here.
    ui::onRowChosen(grdPlanos, this, [this](const QModelIndex&) { guarded(this, [this] { showChosen(); }); });
}

// Read when the page is first shown, not when the window is created.
void PlanPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // An inactive model means the list was never opened, so only the first show loads it; later
    // shows keep the list and the form as they are.
    if (!Q_Planos->isActive())
        guarded(this, [this] { refresh(); });
}

void PlanPage::refresh()
{
    // Model names are read again on each refresh with no entry chosen, so the combo matches the
    // models stored at that moment.
    cbPlanoModelo->setItems(fleet::ModelStore(db_).names(), ui::UpperComboBox::Selection::None);
    Q_Planos->open();
    // Ends by emptying the form, so after a save or delete current_ is cleared and the next save
    // inserts.
    btnPlanoNovoClick();
}

void PlanPage::showChosen()
{
    const QModelIndex i = grdPlanos->currentIndex();
    const data::Rows& rows = Q_Planos->rows();
    // With no current row, or a row at or past the row count, delete is disabled and the form and
    // current_ are left untouched.
    btnPlanoExcluir->setEnabled(i.isValid() && i.row() < rows.count());
    if (!btnPlanoExcluir->isEnabled())
        return;
    // Taking the row's idplano turns the next save into an update of that plan.
    current_ = rows.id(i.row(), "idplano");
    edtPlanoServico->setText(rows.text(i.row(), "servico"));
    cbPlanoModelo->setEditText(rows.text(i.row(), "modelo"));
    edtPlanoPlaca->setText(rows.text(i.row(), "placa"));
    edtPlanoKm->setValue(rows.number(i.row(), "intervalokm"));
    edtPlanoDias->setValue(rows.number(i.row(), "intervalodias"));
}

std::optional<MaintenancePlan> PlanPage::readPlan()
{
    // The two number fields are checked first and the first failing one gets the warning; then
    // service, model and plate are checked in that order.
    if (ui::warnFirstProblem(this, { { edtPlanoKm, edtPlanoKm->check() }, { edtPlanoDias, edtPlanoDias->check() } }))
        return std::nullopt;
    MaintenancePlan p;
    p.servico = edtPlanoServico->text().trimmed();
    if (p.servico.isEmpty()) {
        kit::warnAt(this, "Informe o serviço do plano.", edtPlanoServico);
        return std::nullopt;
    }
    const QString modelo = cbPlanoModelo->currentText().trimmed();
    const QString placa = edtPlanoPlaca->text().trimmed();
    // An empty model or plate leaves codmodelo or codveiculo unset; a typed name that is not found
    // stops here, with the warning at its own field.
    if (!modelo.isEmpty() && !(p.codmodelo = fleet::ModelStore(db_).idByName(modelo))) {
        kit::warnAt(this, QString("O modelo '%1' não está cadastrado.").arg(modelo), cbPlanoModelo);
        return std::nullopt;
    }
    if (!placa.isEmpty() && !(p.codveiculo = fleet::VehicleStore(db_).idByPlate(placa))) {
        kit::warnAt(this, QString("A placa '%1' não está cadastrada.").arg(placa), edtPlanoPlaca);
        return std::nullopt;
    }
    p.intervalokm = edtPlanoKm->value();
    p.intervalodias = edtPlanoDias->value();
    // check is run here so its message can be placed on a field before any write; insert and
    // update run it again.
    try {
        PlanStore::check(p);
    } catch (const data::DbError& e) {
        // Model and plate both set or both empty means check threw its model/vehicle error, so the
        // caret goes to the model combo; otherwise the error is about the intervals and goes to
        // the km field.
        const bool target = p.codmodelo.has_value() == p.codveiculo.has_value();
        kit::warnAt(this, e.text(), target ? static_cast<QWidget*>(cbPlanoModelo) : edtPlanoKm);
        return std::nullopt;
    }
    return p;
}

void PlanPage::btnPlanoNovoClick()
{
    current_.reset();
    for (QWidget* w : std::initializer_list<QWidget*> { edtPlanoServico, edtPlanoPlaca, edtPlanoKm, edtPlanoDias })
        static_cast<QLineEdit*>(w)->clear();
    cbPlanoModelo->setCurrentIndex(-1);
    cbPlanoModelo->clearEditText();
    grdPlanos->clearSelection();
    btnPlanoExcluir->setEnabled(false);
    ui::focusField(edtPlanoServico);
}

void PlanPage::btnPlanoGravarClick()
{
    const auto plan = readPlan();
    if (!plan)
        return;
    const PlanStore store(db_);
    try {
        // With current_ set, that plan is overwritten; otherwise current_ takes the id returned by
        // insert, so the confirmation can show it.
        if (current_)
            store.update(*current_, *plan);
        else
            current_ = store.insert(*plan);
    } catch (const data::DbError& e) {
        // On a database error current_ keeps its previous value, which stays empty after a failed
        // insert, and the form is not cleared.
        Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
        return;
    }
    Messages::confirmation(QString("Plano %1 gravado com sucesso !").arg(*current_), this);
    // refresh clears current_ again, so the form is empty after each successful save.
    refresh();
}

void PlanPage::btnPlanoExcluirClick()
{
    if (!current_)
        return;
    // The prompt names the service as it stands in the form, which may have been edited since the
    // row was chosen.
    if (!Messages::askYesNoByLetter(
            "Confirmação", QString("Excluir o plano \"%1\"?").arg(edtPlanoServico->text()), this))
        return;
    // After the delete, refresh reloads the list and empties the form, which also clears current_.
    PlanStore(db_).remove(*current_);
    refresh();
}

} // namespace tramonel::upkeep
