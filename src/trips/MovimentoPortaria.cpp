/*
 * The gatehouse window has two tabs built on GateStore's statements. The first lists the vehicles
 * that are out, optionally for one branch. Choosing a row names its trip in the return box, and
 * registering checks the date, km and gatehouse before GateStore stores the return; the window
 * then emits returnRegistered and rereads the list. The second tab lists a period's movements,
 * filtered by branch and gatehouse, and can export its grid. Both lists are paged query models
 * that show read failures as error messages, and gatehouse names are reloaded each time the window
 * is shown.
 */
#include "trips/MovimentoPortaria.h"

#include "data/QueryModel.h"
#include "people/GatehouseStore.h"
#include "trips/GateStore.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/NumberEdit.h"
#include "ui/RowChoice.h"
#include "ui/UpperComboBox.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::trips {

using ui::guarded;
using ui::Messages;
namespace kit = ui::kit;

namespace {

// Rows read when a list opens and at each scroll past its end.
constexpr int pageRows = 200;

// This is the filter combo's first entry and means no gatehouse filter. btnPesquisarClick matches
// it regardless of case.
const QString everyGatehouse = QStringLiteral("Todas");

// Grid columns are given by model column index. The first eight describe a departure; withReturn
// adds the return's date, km and gatehouse, which match movementsStatement's three extra columns.
QList<ui::GridColumn> movementColumns(bool withReturn)
{
    using F = ui::CellFormat;
    QList<ui::GridColumn> c { { 0, {}, F::Integer, 70 }, { 1, {}, F::Text, 80 }, { 2, {}, F::Text, 220 },
        { 3, {}, F::Text, 230 }, { 4, {}, F::Text, 170 }, { 5, {}, F::Date, 80 }, { 6, {}, F::Integer, 85 },
        { 7, {}, F::Text, 200 } };
    if (withReturn)
        c << ui::GridColumn { 8, {}, F::Date, 80 } << ui::GridColumn { 9, {}, F::Integer, 85 }
          << ui::GridColumn { 10, {}, F::Text, 200 };
    return c;
}

} // namespace

Tf_MovimentoPortaria::Tf_MovimentoPortaria(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
{
    setObjectName("f_MovimentoPortaria");
    setWindowTitle("Movimento de Portaria");
    resize(1200, 600);

    pcPortaria = new QTabWidget(this);
    pcPortaria->setObjectName("pcPortaria");
    pcPortaria->addTab(buildOutPage(), "Veículos &Fora");
    pcPortaria->addTab(buildMovementsPage(), "&Movimentos");
    auto* column = new QVBoxLayout(this);
    column->addWidget(pcPortaria);
}

QWidget* Tf_MovimentoPortaria::buildOutPage()
{
    auto* page = new QWidget;
    page->setObjectName("tsFora");
    filtroFora_ = new ui::BranchPeriodFilter(db_, ui::BranchPeriodFilter::Period::None, page);
    auto* atualizar = kit::button(page, "btnAtualizar", "Atualizar");
    auto* top = new QHBoxLayout;
    top->addWidget(filtroFora_);
    top->addWidget(atualizar);
    top->addStretch();

    Q_Fora = new data::QueryModel(db_, {}, this);
    Q_Fora->setObjectName("Q_Fora");
    Q_Fora->setPageSize(pageRows);
    connect(Q_Fora, &data::QueryModel::fetchFailed, this, [this](const QString& t) { Messages::error(t, this); });
    grdFora = kit::grid(page, "grdFora", Q_Fora, movementColumns(false));
    // The branch-free statement is set here; consultaFora later opens the list with whatever
    // branch the filter holds.
    Q_Fora->setStatement(GateStore::outStatement(std::nullopt));

    auto* retorno = new QGroupBox("Registrar Entrada", page);
    auto* g = new QHBoxLayout(retorno);
    lblViagem = new QLabel(retorno);
    lblViagem->setObjectName("lblViagem");
    lblViagem->setMinimumWidth(260);
    dtEntrada = kit::date(retorno, "dtEntrada", "Data Entrada");
    edtKmEntrada = kit::number(
        retorno, "edtKmEntrada", "Km Entrada", "movimentaportaria", "kmentrada", ui::NumberEdit::Kind::Kilometres);
    edtKmEntrada->setMinimumWidth(110);
    cbPortaria = kit::combo(retorno, "cbPortaria");
    cbPortaria->setMinimumWidth(200);
    btnRegistrar = kit::button(retorno, "btnRegistrar", "&Registrar Entrada");
    ui::setSaveButton(btnRegistrar);
    g->addWidget(lblViagem);
    g->addWidget(kit::caption("&Data:", dtEntrada));
    g->addWidget(dtEntrada);
    g->addWidget(kit::caption("&Km:", edtKmEntrada));
    g->addWidget(edtKmEntrada);
    g->addWidget(kit::caption("&Portaria:", cbPortaria));
    g->addWidget(cbPortaria);
    g->addWidget(btnRegistrar);
    g->addStretch();

    auto* v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addWidget(grdFora, 1);
    v->addWidget(retorno);

    connect(atualizar, &QPushButton::clicked, this, [this] { guarded(this, [this] { consultaFora(); }); });
    connect(btnRegistrar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnRegistrarClick(); }); });
    // Choosing a row refreshes the return box's caption and whether the button is enabled.
    ui::onRowChosen(grdFora, this, [this](const QModelIndex&) { showChosen(); });
    // Enter on a vehicle goes on to its return.
    connect(grdFora, &QTableView::doubleClicked, this, [this] { ui::focusField(dtEntrada); });
    return page;
}

QWidget* Tf_MovimentoPortaria::buildMovementsPage()
{
    auto* page = new QWidget;
    page->setObjectName("tsMovimentos");
    filtroMovimento_ = new ui::BranchPeriodFilter(db_, ui::BranchPeriodFilter::Period::Dates, page);
    // The movements tab's period starts on today.
    filtroMovimento_->setToday();
    cbFiltroPortaria = kit::combo(page, "cbFiltroPortaria");
    cbFiltroPortaria->setMinimumWidth(200);
    auto* pesquisar = kit::button(page, "btnPesquisar", "Pesquisar");
    auto* top = new QHBoxLayout;
    top->addWidget(filtroMovimento_);
    top->addWidget(kit::caption("P&ortaria:", cbFiltroPortaria));
    top->addWidget(cbFiltroPortaria);
    top->addWidget(pesquisar);
    top->addStretch();

    Q_Movimentos = new data::QueryModel(db_, {}, this);
    Q_Movimentos->setObjectName("Q_Movimentos");
    Q_Movimentos->setPageSize(pageRows);
    connect(Q_Movimentos, &data::QueryModel::fetchFailed, this, [this](const QString& t) { Messages::error(t, this); });
    cxGrid1 = kit::grid(page, "cxGrid1", Q_Movimentos, movementColumns(true));
    // Until Pesquisar is pressed, the model holds the statement built from an empty filter.
    Q_Movimentos->setStatement(GateStore::movementsStatement({}));

    auto* exportar = kit::button(page, "btnExportar", "Exportar…");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportar);

    auto* v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addWidget(cxGrid1, 1);
    v->addLayout(buttons);

    connect(pesquisar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPesquisarClick(); }); });
    connect(exportar, &QPushButton::clicked, this, [this] { guarded(this, [this] { ui::exportGrid(cxGrid1); }); });
    return page;
}

void Tf_MovimentoPortaria::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    guarded(this, [this] {
        // Gatehouses are reread at every show, so gatehouses registered while the window was
        // hidden appear.
        loadGatehouses();
        // Returns are registered as the vehicles come in: today, unless the clerk says.
        if (dtEntrada->isEmpty())
            dtEntrada->setDate(QDate::currentDate());
        // The out list is reread at every show as well.
        consultaFora();
    });
}

void Tf_MovimentoPortaria::loadGatehouses()
{
    const QStringList names = people::GatehouseStore(db_).names();
    // Replacing the items would drop what the clerk typed or chose, so both texts are saved first
    // and put back after. An empty filter text falls back to everyGatehouse.
    const QString typed = cbPortaria->currentText();
    cbPortaria->setItems(names);
    cbPortaria->setEditText(typed);
    const QString chosen = cbFiltroPortaria->currentText();
    cbFiltroPortaria->setItems(QStringList { everyGatehouse } + names);
    cbFiltroPortaria->setEditText(chosen.isEmpty() ? everyGatehouse : chosen);
}

void Tf_MovimentoPortaria::consultaFora()
{
    std::optional<qint64> codfilial;
    // When readBranch returns false, the list keeps its previous rows.
    if (!filtroFora_->readBranch(codfilial))
        return;
    Q_Fora->open(GateStore::outStatement(codfilial));
    // The first vehicle is selected at once, so the return box names a trip whenever any vehicle
    // is out.
    if (Q_Fora->rowCount() > 0)
        grdFora->setCurrentIndex(Q_Fora->index(0, 0));
    showChosen();
}

std::optional<qint64> Tf_MovimentoPortaria::chosenTrip() const
{
    const QModelIndex i = grdFora->currentIndex();
    // An invalid index, or a row past the rows read so far, gives no trip.
    if (!i.isValid() || i.row() >= Q_Fora->rows().count())
        return std::nullopt;
    return Q_Fora->rows().id(i.row(), "idviagem");
}

void Tf_MovimentoPortaria::showChosen()
{
    const QModelIndex i = grdFora->currentIndex();
    // The label reads from the current row only when chosenTrip found a trip there, so that row is
    // known to be read.
    const bool any = chosenTrip().has_value();
    lblViagem->setText(any ? QString("Viagem %1 · %2 · saiu em %3")
                                 .arg(Q_Fora->rows().id(i.row(), "idviagem").value_or(0))
                                 .arg(Q_Fora->rows().text(i.row(), "placa"),
                                     Q_Fora->rows().date(i.row(), "datasaida").toString("dd/MM/yyyy"))
                           : QStringLiteral("Nenhum veículo fora"));
    // With no vehicle chosen, the button stays disabled.
    btnRegistrar->setEnabled(any);
}

void Tf_MovimentoPortaria::btnRegistrarClick()
{
    const std::optional<qint64> trip = chosenTrip();
    if (!trip) {
        Messages::warning("Escolha na lista o veículo que entrou !", this);
        return;
    }
    // Registration goes on only when warnFirstProblem returns false for these field and message
    // pairs. A km of 0 or less that still parses is reported as missing, while a km that does not
    // parse gets numberProblem's own message.
    if (!ui::warnFirstProblem(this,
            { { dtEntrada, dtEntrada->isEmpty() ? QString("Informe a Data Entrada !") : kit::dateProblem(dtEntrada) },
                { edtKmEntrada,
                    edtKmEntrada->value().value_or(0) <= 0 && kit::numberProblem(edtKmEntrada).isEmpty()
                        ? QString("Informe o Km Entrada !")
                        : kit::numberProblem(edtKmEntrada) },
                { cbPortaria,
                    cbPortaria->currentText().trimmed().isEmpty() ? QString("Informe a Portaria !") : QString() } })) {
        const auto refused = GateStore(db_).registerReturn(
            *trip, { dtEntrada->date(), edtKmEntrada->value().value_or(0), cbPortaria->currentText().trimmed() });
        if (refused) {
            using F = ReturnRefusal::Field;
            Messages::warning(refused->text, this);
            // Focus goes to the field at fault. A refusal about the trip itself, such as a return
            // registered elsewhere, rereads the out list and puts focus on it.
            QWidget* at = refused->field == F::Km ? static_cast<QWidget*>(edtKmEntrada)
                : refused->field == F::Gatehouse  ? static_cast<QWidget*>(cbPortaria)
                : refused->field == F::Date       ? static_cast<QWidget*>(dtEntrada)
                                                  : static_cast<QWidget*>(grdFora);
            if (refused->field == F::Trip)
                consultaFora();
            ui::focusField(at);
            return;
        }
        Messages::confirmation(QString("Entrada da viagem %1 registrada !").arg(*trip), this);
        // The date and gatehouse are kept for the next vehicle, and only the km is cleared.
        edtKmEntrada->clear();
        emit returnRegistered(*trip);
        consultaFora();
        grdFora->setFocus();
    }
}

void Tf_MovimentoPortaria::btnPesquisarClick()
{
    GateFilter f;
    // Both the branch and the period must read, or the search is not run.
    if (!filtroMovimento_->readBranch(f.codfilial) || !filtroMovimento_->readDates(false))
        return;
    f.from = filtroMovimento_->from();
    f.until = filtroMovimento_->to();
    const QString portaria = cbFiltroPortaria->currentText().trimmed();
    // Empty text, or Todas in any case, means every gatehouse. Any other name must be registered,
    // or the search stops at the combo.
    if (!portaria.isEmpty() && portaria.compare(everyGatehouse, Qt::CaseInsensitive) != 0) {
        f.codigoportaria = people::GatehouseStore(db_).idByName(portaria);
        if (!f.codigoportaria) {
            Messages::warning(QString("Portaria não cadastrada: %1 !").arg(portaria), this);
            ui::focusField(cbFiltroPortaria);
            return;
        }
    }
    Q_Movimentos->open(GateStore::movementsStatement(f));
}

} // namespace tramonel::trips
