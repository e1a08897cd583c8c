/*
 * A dialog for entering, editing and deleting one trip, made of a header, an advance, a gate
 * movement, a fueling grid and an expense editor. openNew and openEdit set the trip number and the
 * operation (0 inserts on save, 1 updates), load the combo lists and fill the boxes. Saving checks
 * required boxes, readable numbers and dates, the return against the departure, and the driver; it
 * then inserts or updates through store_ and emits saved. Fuelings are edited outside this dialog:
 * it emits requests, and abastecimentoGravado reloads the grid and, for an unsaved trip, collects
 * new fueling ids for insert to attach. abastecimentos_ mirrors the grid row for row, so a row
 * index selects its fueling id.
 */
#include "trips/CadastrodeViagem.h"

#include "data/Funcoes.h"
#include "data/Rows.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "people/GatehouseStore.h"
#include "trips/ExpenseEditor.h"
#include "trips/GateStore.h"
#include "ui/Activation.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/NumberEdit.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"
#include "upkeep/VehicleWarning.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace tramonel::trips {

namespace kit = ui::kit;
using ui::guarded;
using ui::Messages;

namespace {

// Shown by insert when advanceDecision returns Warn. The save still goes on.
const QString advanceWarning
    = QStringLiteral("Para registra o adiantamento informe os campos Data Adiantamento e Valor Adiantamento !");

} // namespace

Tf_CadastrodeViagem::Tf_CadastrodeViagem(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , store_(db)
{
    setObjectName("f_CadastrodeViagem");
    setWindowTitle("Viagem");
    resize(1100, 720);
    auto* page = new QVBoxLayout(this);
    buildHeader(page);
    auto* middle = new QHBoxLayout;
    page->addLayout(middle);
    buildAdvance(middle);
    buildMovement(middle);
    // The lists get the height the user drags them to.
    auto* lists = new QSplitter(Qt::Vertical, this);
    lists->setObjectName("lists");
    lists->setChildrenCollapsible(false);
    buildFuelings(lists);
    // The editor is created without a parent. Adding it to the splitter makes the splitter its
    // parent.
    despesas_ = new ExpenseEditor(db_);
    despesas_->setObjectName("despesas");
    lists->addWidget(despesas_);
    // A stretch factor of 1 gives the splitter the spare height of the page.
    page->addWidget(lists, 1);

    cxButton3 = new QPushButton("Excluir Viagem", this);
    cxButton3->setObjectName("cxButton3");
    btnSalvar = new QPushButton("Salva", this);
    btnSalvar->setObjectName("btnSalvar");
    // The button is passed to setSaveButton before the UnsavedChanges helper is created below.
    ui::setSaveButton(btnSalvar);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cxButton3);
    bottom->addWidget(btnSalvar);
    page->addLayout(bottom);
    ui::markDeleting(cxButton3);
    unsaved_ = new ui::UnsavedChanges(this);
    // Each activation runs FormActivate, which puts the caret back in Filial.
    ui::onActivation(this, [this] { FormActivate(); });

    // Enter moves between fields; it must never press a button of this dialog.
    for (QPushButton* b : { cxButton1, cxButton3, btnSalvar })
        b->setAutoDefault(false);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnSalvarClick(); }); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton3Click(); }); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { guarded(this, [this] { DBGrid1DblClick(); }); });
    // Focus leaving Filial or Placa, and Delete released on the grid, are handled in eventFilter.
    for (QObject* o :
        { static_cast<QObject*>(edtFilial), static_cast<QObject*>(edtPlaca), static_cast<QObject*>(DBGrid1) })
        o->installEventFilter(this);
}

void Tf_CadastrodeViagem::buildHeader(QBoxLayout* page)
{
    edtFilial = kit::whole(this, "edtFilial", "Filial", "viagem", "codfilial");
    edtFantasia = kit::edit(this, "edtFantasia");
    edtFantasia->setEnabled(false);
    edtPlaca = kit::edit(this, "edtPlaca", "viagem", "placa");
    edtVeiculo = kit::edit(this, "edtVeiculo");
    edtVeiculo->setEnabled(false);
    cbMotorista = kit::combo(this, "cbMotorista", "funcionario", "nome");
    edtRota = kit::edit(this, "edtRota", "viagem", "rota");
    cbSituacao = kit::combo(this, "cbSituacao", "viagem", "situacao");
    // The situation offers only open and closed, and a newly built dialog starts on open.
    cbSituacao->setItems({ situacaoAberto, situacaoFechado });
    cbSituacao->setEditText(situacaoAberto);
    edtValorFrete = kit::amount(this, "edtValorFrete", "Valor do Frete", "viagem", "vlfrete");
    edtObserveViagem = kit::edit(this, "edtObserveViagem", "viagem", "obs");
    edtFilial->setMaximumWidth(70);
    edtPlaca->setMaximumWidth(110);
    lblAvisoVeiculo = new QLabel(this);
    lblAvisoVeiculo->setObjectName("lblAvisoVeiculo");
    lblAvisoVeiculo->setStyleSheet("color: #b00020; font-weight: bold;");
    // Hidden until showVehicleWarning finds a warning for the plate.
    lblAvisoVeiculo->hide();

    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Filial:"), 0, 0);
    g->addWidget(edtFilial, 0, 1);
    g->addWidget(edtFantasia, 0, 2, 1, 2);
    g->addWidget(new QLabel("Placa:"), 0, 4);
    g->addWidget(edtPlaca, 0, 5);
    g->addWidget(edtVeiculo, 0, 6, 1, 2);
    g->addWidget(new QLabel("Motorista:"), 1, 0);
    g->addWidget(cbMotorista, 1, 1, 1, 3);
    g->addWidget(new QLabel("Rota:"), 1, 4);
    g->addWidget(edtRota, 1, 5, 1, 3);
    g->addWidget(new QLabel("Situação:"), 2, 0);
    g->addWidget(cbSituacao, 2, 1, 1, 2);
    g->addWidget(new QLabel("Valor do Frete:"), 2, 3);
    g->addWidget(edtValorFrete, 2, 4, 1, 2);
    g->addWidget(new QLabel("Obs:"), 2, 6);
    g->addWidget(edtObserveViagem, 2, 7);
    g->addWidget(lblAvisoVeiculo, 3, 4, 1, 4);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(7, 2);
    page->addLayout(g);
}

void Tf_CadastrodeViagem::buildAdvance(QBoxLayout* page)
{
    dtAdiantamento = kit::date(this, "dtAdiantamento", "Data Adiantamento");
    edtValorAdiantamento
        = kit::amount(this, "edtValorAdiantamento", "Valor Adiantado", "adiantamento", "valoradiantamento");
    edtValorGasto = kit::number(this, "edtValorGasto", "Valor Gasto", "adiantamento", "valorgasto");
    // Spent and remaining are disabled: showTrip fills them from the stored trip, and they are not
    // typed.
    edtValorGasto->setEnabled(false);
    edtValorRestante = kit::number(this, "edtValorRestante", "Valor Restante");
    edtValorRestante->setEnabled(false);
    edtObservacaoAdiantamento = kit::edit(this, "edtObservacaoAdiantamento", "adiantamento", "obs");
    edtDataAcerto = kit::date(this, "edtDataAcerto", "Data do Acerto");

    for (QLineEdit* e : { static_cast<QLineEdit*>(edtValorAdiantamento), static_cast<QLineEdit*>(edtValorGasto),
             static_cast<QLineEdit*>(edtValorRestante) })
        e->setMinimumWidth(100);
    auto* box = new QGroupBox("Adiantamento");
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel("Data Adiantamento:"), 0, 0);
    g->addWidget(dtAdiantamento, 0, 1);
    g->addWidget(new QLabel("Valor Adiantado:"), 0, 2);
    g->addWidget(edtValorAdiantamento, 0, 3);
    g->addWidget(new QLabel("Valor Gasto:"), 1, 0);
    g->addWidget(edtValorGasto, 1, 1);
    g->addWidget(new QLabel("Valor Restante:"), 1, 2);
    g->addWidget(edtValorRestante, 1, 3);
    g->addWidget(new QLabel("Observação:"), 2, 0);
    g->addWidget(edtObservacaoAdiantamento, 2, 1, 1, 3);
    g->addWidget(new QLabel("Data do Acerto:"), 3, 0);
    g->addWidget(edtDataAcerto, 3, 1);
    page->addWidget(box, 1);
}

void Tf_CadastrodeViagem::buildMovement(QBoxLayout* page)
{
    dataSaida = kit::date(this, "dataSaida", "Data Saida");
    edtKmSaida
        = kit::number(this, "edtKmSaida", "Km Saida", "movimentaportaria", "kmsaida", ui::NumberEdit::Kind::Kilometres);
    // A stored exit reading of zero is shown: the exit movement needs one.
    edtKmSaida->setZeroIsEmpty(false);
    cbPortariaSaida = kit::combo(this, "cbPortariaSaida", "portaria", "portaria");
    dataEntrada = kit::date(this, "dataEntrada", "Data Entrada");
    edtKmEntrada = kit::number(
        this, "edtKmEntrada", "Km Entrada", "movimentaportaria", "kmentrada", ui::NumberEdit::Kind::Kilometres);
    cbPortariaEntrada = kit::combo(this, "cbPortariaEntrada", "portaria", "portaria");
    // markLookup attaches a field name to each gatehouse combo.
    ui::markLookup(cbPortariaSaida, "Portaria de Saida");
    ui::markLookup(cbPortariaEntrada, "Portaria de Entrada");

    edtKmSaida->setMinimumWidth(100);
    edtKmEntrada->setMinimumWidth(100);
    auto* box = new QGroupBox("Movimento de Portaria");
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel("Data Saida:"), 0, 0);
    g->addWidget(dataSaida, 0, 1);
    g->addWidget(new QLabel("Km Saida:"), 0, 2);
    g->addWidget(edtKmSaida, 0, 3);
    g->addWidget(new QLabel("Portaria de Saida:"), 1, 0);
    g->addWidget(cbPortariaSaida, 1, 1, 1, 3);
    g->addWidget(new QLabel("Data Entrada:"), 2, 0);
    g->addWidget(dataEntrada, 2, 1);
    g->addWidget(new QLabel("Km Entrada:"), 2, 2);
    g->addWidget(edtKmEntrada, 2, 3);
    g->addWidget(new QLabel("Portaria de Entrada:"), 3, 0);
    g->addWidget(cbPortariaEntrada, 3, 1, 1, 3);
    page->addWidget(box, 1);
}

void Tf_CadastrodeViagem::buildFuelings(QSplitter* lists)
{
    cxButton1 = new QPushButton("Adicionar", this);
    cxButton1->setObjectName("cxButton1");
    FD_MemAbastecimento = nullptr;
    // formataGrid creates the model and DBGrid1, so it must run before the grid is placed in the
    // box below.
    formataGrid();
    auto* box = new QGroupBox("   Controle de Abastecimento");
    auto* v = new QVBoxLayout(box);
    auto* top = new QHBoxLayout;
    top->addWidget(cxButton1);
    top->addStretch();
    v->addLayout(top);
    v->addWidget(DBGrid1);
    lists->addWidget(box);
}

void Tf_CadastrodeViagem::formataGrid()
{
    FD_MemAbastecimento = kit::listModel(this, "FD_MemAbastecimento",
        { "Codigo", "Filial", "Hodômetro", "Data", "Combustivel", "Qtde", "Valor Total", "Fornecedor",
            "Pgo Adiantamento" });
    using F = ui::CellFormat;
    // Each entry gives a model column, a cell format and a width. The nine entries follow the
    // header order, so column 3 is formatted as the date.
    DBGrid1 = kit::grid(this, "DBGrid1", FD_MemAbastecimento,
        { { 0, {}, F::Text, 50 }, { 1, {}, F::Text, 200 }, { 2, {}, F::Number, 100 }, { 3, {}, F::Date, 80 },
            { 4, {}, F::Text, 150 }, { 5, {}, F::Number, 60 }, { 6, {}, F::Number, 100 }, { 7, {}, F::Text, 200 },
            { 8, {}, F::Text, 100 } });
}

bool Tf_CadastrodeViagem::eventFilter(QObject* watched, QEvent* e)
{
    // Auto-repeat is skipped, so holding Delete asks only once. Every event is then passed on to
    // QDialog's own filter and is not swallowed here.
    if (e->type() == QEvent::FocusOut && watched == edtFilial)
        guarded(this, [this] { edtFilialExit(); });
    else if (e->type() == QEvent::FocusOut && watched == edtPlaca)
        guarded(this, [this] { edtPlacaExit(); });
    else if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete
        && !static_cast<QKeyEvent*>(e)->isAutoRepeat() && watched == DBGrid1)
        guarded(this, [this] { DBGrid1KeyUp(); });
    return QDialog::eventFilter(watched, e);
}

// Back from one of its own boxes is no activation: the caret stays in the field a
// warning named.
void Tf_CadastrodeViagem::FormActivate()
{
    edtFilial->setFocus();
}

void Tf_CadastrodeViagem::warnAt(const QString& message, QWidget* field)
{
    kit::warnAt(this, message, field);
}

void Tf_CadastrodeViagem::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog filled while it was hidden gets its first-field focus here, on the first show.
    if (focusOnShow_)
        focusOpened();
}

void Tf_CadastrodeViagem::openedFilled()
{
    unsaved_->markClean();
    // focusOnShow_ is set only when the dialog is hidden, so the caret moves either now or at the
    // next show, and only once.
    focusOnShow_ = !isVisible();
    if (!focusOnShow_)
        focusOpened();
}

void Tf_CadastrodeViagem::focusOpened()
{
    // Cleared before focusing, so later shows leave the caret where the user put it.
    focusOnShow_ = false;
    ui::focusFirstField(this);
}

void Tf_CadastrodeViagem::edtFilialExit()
{
    // This fills Fantasia from the typed code. cxButton1Click refuses to add a fueling while
    // Fantasia is empty.
    edtFantasia->setText(people::BranchStore(db_).nameByCode(edtFilial->text()));
}

void Tf_CadastrodeViagem::edtPlacaExit()
{
    // The vehicle name is looked up from the plate. cxButton1Click also requires it, and the
    // warning label is refreshed for the same plate.
    edtVeiculo->setText(fleet::VehicleStore(db_).nameByPlate(edtPlaca->text()));
    showVehicleWarning();
}

void Tf_CadastrodeViagem::showVehicleWarning()
{
    const QString warning = upkeep::vehicleWarning(db_, edtPlaca->text());
    // An empty warning clears and hides the label; any other warning is shown with the Atenção
    // prefix.
    lblAvisoVeiculo->setText(warning.isEmpty() ? QString() : "Atenção: " + warning);
    lblAvisoVeiculo->setVisible(!warning.isEmpty());
}

QString Tf_CadastrodeViagem::retornacodviagem() const
{
    // The store's next trip number, as text for codviagem_.
    return QString::number(store_.nextNumber());
}

void Tf_CadastrodeViagem::carregacomboBox()
{
    // The gatehouse names are read once and given to both the exit and the entry combos.
    const QStringList portarias = people::GatehouseStore(db_).names();
    cbPortariaEntrada->setItems(portarias);
    cbMotorista->setItems(people::EmployeeStore(db_).names());
    cbPortariaSaida->setItems(portarias);
    // The expense editor reloads its own item and supplier lists together with these.
    despesas_->carregaCbItem();
    despesas_->carregafornec();
}

void Tf_CadastrodeViagem::limpatela()
{
    for (QLineEdit* e : { static_cast<QLineEdit*>(edtPlaca), static_cast<QLineEdit*>(edtVeiculo),
             static_cast<QLineEdit*>(edtFantasia), static_cast<QLineEdit*>(edtFilial),
             static_cast<QLineEdit*>(edtObserveViagem), static_cast<QLineEdit*>(edtRota) })
        e->clear();
    lblAvisoVeiculo->clear();
    lblAvisoVeiculo->hide();
    cbMotorista->setEditText(QString());
    dtAdiantamento->clear();
    edtValorGasto->clear();
    edtObservacaoAdiantamento->clear();
    edtKmSaida->clear();
    dataSaida->clear();
    cbPortariaSaida->setEditText(QString());
    for (QLineEdit* e : { static_cast<QLineEdit*>(edtValorAdiantamento), static_cast<QLineEdit*>(edtValorFrete),
             static_cast<QLineEdit*>(edtValorRestante) })
        e->clear();
    dataEntrada->clear();
    edtKmEntrada->clear();
    edtDataAcerto->clear();
    // The cached rows and the grid model are cleared together, so row indexes stay aligned.
    abastecimentos_.clear();
    FD_MemAbastecimento->removeRows(0, FD_MemAbastecimento->rowCount());
    despesas_->clear();
}

namespace {

// A sum that shows as "0,00" is shown as nothing, as for a trip that spent nothing.
std::optional<double> unlessZero(double amount)
{
    // The amount is rounded to cents before the test. For example, 0.004 gives round(0.4) = 0 and
    // is shown empty, while 0.01 gives 1 and is shown.
    return std::round(amount * 100) == 0 ? std::nullopt : std::optional(amount);
}

} // namespace

void Tf_CadastrodeViagem::showTrip(const Trip& t)
{
    const TripHeader& h = t.header;
    // A trip without a branch code shows an empty Filial.
    edtFilial->setText(h.codfilial ? QString::number(*h.codfilial) : QString());
    edtFantasia->setText(h.fantasia);
    edtPlaca->setText(h.placa);
    edtVeiculo->setText(h.veiculo);
    // Called directly because filling the plate triggers no focus-out.
    showVehicleWarning();
    cbSituacao->setEditText(h.situacao);
    cbMotorista->setEditText(h.nome);
    edtRota->setText(h.rota);
    edtObserveViagem->setText(h.obs);
    edtValorFrete->setValue(unlessZero(h.vlfrete));
    // A trip with no advance or no movement fills those boxes from default-constructed values.
    const TripAdvance a = t.advance.value_or(TripAdvance {});
    dtAdiantamento->setDate(a.dataadiantamento);
    edtValorAdiantamento->setValue(a.valoradiantamento);
    edtValorGasto->setValue(unlessZero(a.vltotalgasto));
    edtValorRestante->setValue(a.vlrestante);
    edtObservacaoAdiantamento->setText(a.obs);
    edtDataAcerto->setDate(a.dataacerto);
    const TripMovement m = t.movement.value_or(TripMovement {});
    dataSaida->setDate(m.datasaida);
    cbPortariaSaida->setEditText(m.portariasaida);
    cbPortariaEntrada->setEditText(m.portariaentrada);
    edtKmSaida->setValue(m.kmsaida);
    edtKmEntrada->setValue(m.kmentrada);
    dataEntrada->setDate(m.dataentrada);
    showFuelings(t.fuelings);
    despesas_->showExpenses(t.expenses);
}

void Tf_CadastrodeViagem::setTrip(const QString& codigo, int operacao)
{
    codviagem_ = codigo;
    operacao_ = operacao;
    // The new fueling ids belong to one opening of the dialog, so they are dropped on every switch
    // of trip.
    abastecimentosNovos_.clear();
    despesas_->setTrip(codigo.toLongLong());
}

void Tf_CadastrodeViagem::openNew()
{
    // The number is read from the store now. insert reports it when the store had to use another
    // number.
    setTrip(retornacodviagem(), 0);
    cbSituacao->setEnabled(true);
    cbSituacao->setEditText(situacaoAberto);
    // limpatela leaves the situation combo alone, so the open situation set above survives it.
    limpatela();
    carregacomboBox();
    openedFilled();
}

bool Tf_CadastrodeViagem::openEdit(qint64 idviagem)
{
    const std::optional<Trip> t = store_.get(idviagem);
    // An unknown id leaves the dialog as it was and returns false; the shot code then opens a new
    // trip.
    if (!t)
        return false;
    // Set before showTrip and openedFilled, so the expense editor and the save already refer to
    // this trip.
    setTrip(QString::number(idviagem), 1);
    carregacomboBox();
    cbSituacao->setEnabled(true);
    showTrip(*t);
    openedFilled();
    return true;
}

// --- Saving and deleting the trip -------------------------------------------------

namespace {

// The first box of a movement left empty, or nullptr when all are filled.
QWidget* firstEmpty(ui::DateEdit* date, ui::NumberEdit* km, ui::UpperComboBox* gatehouse)
{
    // The boxes are tested in the order date, then km, then gatehouse, and the first empty one is
    // returned.
    if (date->text().isEmpty())
        return date;
    if (km->text().isEmpty())
        return km;
    return gatehouse->currentText().isEmpty() ? gatehouse : nullptr;
}

} // namespace

bool Tf_CadastrodeViagem::requiredFilled()
{
    // Each entry pairs the box to blame (nullptr when it is filled) with its message. The entry
    // movement is demanded only when the situation is closed.
    const std::pair<QWidget*, const char*> required[]
        = { { edtFilial->text().isEmpty() ? edtFilial : nullptr, "Campo Filial Obrigatorio !" },
              { edtPlaca->text().isEmpty() ? edtPlaca : nullptr, "Campo placa Obrigatorio !" },
              { cbMotorista->currentText().isEmpty() ? cbMotorista : nullptr, "Campo Motorista Obrigatorio !" },
              { firstEmpty(dataSaida, edtKmSaida, cbPortariaSaida), "A movimentação de Saida e Obrigatorioa !" },
              { cbSituacao->currentText() == situacaoFechado ? firstEmpty(dataEntrada, edtKmEntrada, cbPortariaEntrada)
                                                             : nullptr,
                  "A movimentação de Entrada e Obrigatorioa para fecha a viagem !" } };
    // Only the first missing box is reported. For example, with both Filial and Placa empty, only
    // Filial is warned about and focused.
    for (const auto& [missing, message] : required) {
        if (missing) {
            warnAt(message, missing);
            return false;
        }
    }
    return true;
}

bool Tf_CadastrodeViagem::boxesReadable()
{
    // Numbers are checked before dates. The first box with a problem gets the warning and the
    // caret.
    for (ui::NumberEdit* box : { edtValorFrete, edtValorAdiantamento, edtValorGasto, edtKmSaida, edtKmEntrada }) {
        if (const QString problem = kit::numberProblem(box); !problem.isEmpty()) {
            warnAt(problem, box);
            return false;
        }
    }
    for (ui::DateEdit* box : { dtAdiantamento, edtDataAcerto, dataSaida, dataEntrada }) {
        if (const QString problem = kit::dateProblem(box); !problem.isEmpty()) {
            warnAt(problem, box);
            return false;
        }
    }
    return true;
}

std::optional<TripValues> Tf_CadastrodeViagem::readTrip()
{
    TripValues v;
    const std::optional<qint64> filial = edtFilial->wholeValue();
    // Filial must be a whole number. When numberProblem gives no text, a generic message that
    // names the field is used.
    if (!filial) {
        const QString problem = kit::numberProblem(edtFilial);
        warnAt(problem.isEmpty() ? ui::notANumber(edtFilial->fieldName()) : problem, edtFilial);
        return std::nullopt;
    }
    v.codfilial = *filial;
    if (!boxesReadable())
        return std::nullopt;
    // Empty number boxes become 0, except the advance amount, which stays optional so
    // advanceDecision can tell whether it was given.
    v.vlfrete = edtValorFrete->value().value_or(0);
    v.valorAdiantamento = edtValorAdiantamento->value();
    v.valorGasto = edtValorGasto->value().value_or(0);
    v.kmSaida = edtKmSaida->value().value_or(0);
    v.kmEntrada = edtKmEntrada->value().value_or(0);
    v.dataAdiantamento = dtAdiantamento->date();
    v.dataAcerto = edtDataAcerto->date();
    v.dataSaida = dataSaida->date();
    v.dataEntrada = dataEntrada->date();
    // A return before the departure, or below its km, would print a negative distance.
    if (v.dataEntrada.isValid() && v.kmEntrada > 0) {
        if (const auto refused = returnProblem(v.dataSaida, v.kmSaida, v.dataEntrada, v.kmEntrada)) {
            // The refusal says which box to blame, the entry km or the entry date, and the caret
            // goes there.
            QWidget* at
                = refused->field == ReturnRefusal::Field::Km ? static_cast<QWidget*>(edtKmEntrada) : dataEntrada;
            warnAt(refused->text, at);
            return std::nullopt;
        }
    }
    v.motorista = cbMotorista->currentText();
    // The trip keeps the driver's number and commission: a name that is no employee
    // would leave it with neither.
    if (!people::EmployeeStore(db_).idByName(v.motorista)) {
        warnAt("O Motorista informado não está cadastrado: escolha um nome da lista Motorista !", cbMotorista);
        return std::nullopt;
    }
    // A false result cancels the save before the remaining boxes are read.
    if (!ui::confirmLookups(this))
        return std::nullopt;
    v.placa = edtPlaca->text();
    v.rota = edtRota->text();
    v.situacao = cbSituacao->currentText();
    v.obs = edtObserveViagem->text();
    v.obsAdiantamento = edtObservacaoAdiantamento->text();
    v.portariaSaida = cbPortariaSaida->currentText();
    v.portariaEntrada = cbPortariaEntrada->currentText();
    return v;
}

void Tf_CadastrodeViagem::btnSalvarClick()
{
    // requiredFilled runs before readTrip, so missing boxes are reported before unreadable ones.
    if (!requiredFilled())
        return;
    if (operacao_ == 0)
        insert();
    else
        updateViagem();
}

void Tf_CadastrodeViagem::insert()
{
    const auto v = readTrip();
    if (!v)
        return;
    // The decision depends on whether the advance date is valid and whether an amount was given. A
    // Warn decision is still passed on to the store.
    const AdvanceAction advance = advanceDecision(v->dataAdiantamento.isValid(), v->valorAdiantamento.has_value());
    if (advance == AdvanceAction::Warn)
        Messages::warning(advanceWarning, this);
    // An empty codviagem_ falls back to the store's next number.
    const qint64 numero = codviagem_.isEmpty() ? store_.nextNumber() : codviagem_.toLongLong();
    InsertResult r;
    try {
        // The fueling ids collected while the trip was unsaved, and the expenses added in the
        // editor, are saved with the trip.
        r = store_.insert(numero, *v, advance, { abastecimentosNovos_, despesas_->added() });
    } catch (const data::DbError& e) {
        showDatabaseError(e);
        return;
    }
    // The dialog switches to update mode on the stored id, which may differ from numero when the
    // store renumbered the trip.
    setTrip(QString::number(r.idviagem), 1);
    unsaved_->markClean();
    Messages::confirmation("Viagem cadastrado com Sucesso !", this);
    if (r.renumbered)
        Messages::attention(
            QString("O número %1 já estava em uso: a viagem foi gravada com o número %2.").arg(numero).arg(r.idviagem),
            this);
    // The boxes are cleared and the dialog closed before saved is emitted with the stored id.
    limpatela();
    edtFilial->setFocus();
    close();
    emit saved(r.idviagem);
}

void Tf_CadastrodeViagem::updateViagem()
{
    const auto v = readTrip();
    if (!v)
        return;
    const qint64 id = codviagem_.toLongLong();
    try {
        // A database error keeps the dialog open, with unsaved changes still marked.
        store_.update(id, *v);
    } catch (const data::DbError& e) {
        showDatabaseError(e);
        return;
    }
    unsaved_->markClean();
    // Unlike insert, saved is emitted before the message and before closing.
    emit saved(id);
    Messages::attention("Viagem Alterada com Sucesso !", this);
    close();
}

void Tf_CadastrodeViagem::cxButton3Click()
{
    // Cancel leaves the trip and its records untouched.
    if (!Messages::askOkCancel("Atenção !", "Deseja realmente excluir a viagem e todos os seus lançamentos ?", this))
        return;
    const qint64 id = codviagem_.toLongLong();
    try {
        store_.remove(id);
    } catch (const data::DbError& e) {
        showDatabaseError(e);
        return;
    }
    Messages::attention("Viagem Excluida com sucesso !", this);
    close();
    // deleted is emitted after the dialog has closed.
    emit deleted(id);
}

void Tf_CadastrodeViagem::showDatabaseError(const data::DbError& e)
{
    // The database error text goes through retornaMessagemBanco before it is shown.
    Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
}

// --- Fuelings ---------------------------------------------------------------------

void Tf_CadastrodeViagem::atualizaAbastecimento(const QString& codviagemA)
{
    // Reloads the grid from the store, so it shows the stored fuelings rather than the cached
    // rows.
    showFuelings(store_.fuelings(codviagemA.toLongLong()));
}

void Tf_CadastrodeViagem::showFuelings(std::vector<FuelingRow> rows)
{
    // abastecimentos_ keeps the rows in grid order, which DBGrid1DblClick and DBGrid1KeyUp rely on
    // when they index by row.
    abastecimentos_ = std::move(rows);
    FD_MemAbastecimento->removeRows(0, FD_MemAbastecimento->rowCount());
    for (const FuelingRow& r : abastecimentos_) {
        QStandardItem* codigo = kit::cell(r.codfilial ? QString::number(*r.codfilial) : QString());
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Missing odometer, quantity and total values show as 0, and a missing branch code shows
        // as an empty, right-aligned cell.
        FD_MemAbastecimento->appendRow({ codigo, kit::cell(r.fantasia), kit::cell(r.hodometro.value_or(0)),
            kit::cell(r.data), kit::cell(r.combustivel), kit::cell(r.qtde.value_or(0)),
            kit::cell(r.valortotal.value_or(0)), kit::cell(r.fornecedor), kit::cell(r.pagoadiantamento) });
    }
}

void Tf_CadastrodeViagem::abastecimentoGravado(qint64 idabs, qint64 idviagem)
{
    // A fueling saved with trip id 0 belongs to no trip, so nothing is collected or reloaded.
    if (idviagem == 0)
        return;
    const bool desta = QString::number(idviagem) == codviagem_;
    // An id is collected only for this dialog's trip while it is still unsaved, and only once, so
    // saving the same fueling twice does not attach it twice.
    if (desta && operacao_ == 0
        && std::find(abastecimentosNovos_.begin(), abastecimentosNovos_.end(), idabs) == abastecimentosNovos_.end())
        abastecimentosNovos_.push_back(idabs);
    // The grid reloads from codviagem_ for any nonzero trip id, including another trip's.
    guarded(this, [this] { atualizaAbastecimento(codviagem_); });
}

void Tf_CadastrodeViagem::consultaDespesa(const QString& codviagemD)
{
    despesas_->consultaDespesa(codviagemD);
}

void Tf_CadastrodeViagem::cxButton1Click()
{
    // An empty Fantasia or Veiculo means the lookup found nothing. The caret goes to Filial when
    // Fantasia is empty, and to Placa otherwise.
    if (edtFantasia->text().isEmpty() || edtVeiculo->text().isEmpty()) {
        warnAt("Informe Filial e Placa validos !", edtFantasia->text().isEmpty() ? edtFilial : edtPlaca);
        return;
    }
    fueling::FuelingTrip trip;
    trip.idviagem = codviagem_.toLongLong();
    // An unreadable Filial leaves codfilial at the default of FuelingTrip.
    if (const std::optional<qint64> filial = edtFilial->wholeValue())
        trip.codfilial = *filial;
    trip.filial = edtFantasia->text();
    trip.placa = edtPlaca->text();
    trip.veiculo = edtVeiculo->text();
    // The fueling itself is added by whatever handles this signal. abastecimentoGravado then
    // refreshes the grid.
    emit addFuelingRequested(trip);
}

void Tf_CadastrodeViagem::DBGrid1DblClick()
{
    // currentRow is bounded by the size of the cached rows, and a negative result means there is
    // no usable row.
    const int row = kit::currentRow(DBGrid1, abastecimentos_.size());
    if (row >= 0)
        emit editFuelingRequested(abastecimentos_[std::size_t(row)].idabs);
}

void Tf_CadastrodeViagem::DBGrid1KeyUp()
{
    const int row = kit::currentRow(DBGrid1, abastecimentos_.size());
    if (row < 0)
        return;
    // Any answer other than Ok leaves the fueling in place.
    if (Messages::show("Confimação !", "Deseja realmente deleta o registro de Abastecimento ?", ui::Icon::Information,
            ui::Buttons::OkCancel, this)
        != ui::Answer::Ok)
        return;
    try {
        store_.removeFueling(abastecimentos_[std::size_t(row)].idabs);
        Messages::confirmation("Abastecimento excluido com Sucesso !", this);
    } catch (const data::DbError& e) {
        showDatabaseError(e);
    }
    // The grid reloads after the attempt whether the deletion succeeded or failed.
    atualizaAbastecimento(codviagem_);
}

} // namespace tramonel::trips
