/*
 * Runs a two-page window for traffic fines: a list page that searches fines by branch, dates,
 * plate, driver and status, and a page that edits one fine. The list is read 200 rows at a time,
 * while the amount and paid columns are summed by the database over the whole filter. On the fine
 * page, the plate and the infraction day look up the trips that cover that day and propose their
 * driver; the driver's points and the notification deadline are shown as the fields change.
 * showFine is the one path that fills the page and marks it clean, and it shares trips_ and
 * lookedUp_ with findDriver, showTrips and tripChosen. readFine checks the fields and builds the
 * Fine, and btnGravarClick stores it, reloads it from the store, refreshes the list and emits
 * saved.
 */
#include "upkeep/Multa.h"

#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "data/QueryModel.h"
#include "finance/AccountStore.h"
#include "finance/OperationTypeStore.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "trips/TripStore.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FooterGridView.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/QueryTotals.h"
#include "ui/RowChoice.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::upkeep {

using ui::guarded;
using ui::Messages;
namespace kit = ui::kit;

namespace {

// Rows the list model fetches per page; the footer totals come from the database, so they do not
// depend on it.
constexpr int pageRows = 200;
// Item 0 of the status filter; consulta treats index 0 as no status filter.
const QString anyChoice = QStringLiteral("Todas");
// Typed in the driver filter, this means no driver filter, just like an empty box.
const QString anyDriver = QStringLiteral("Todos");
// Item 0 of cbViagem, with null data; readFine stores a trip only for items after it.
const QString noTrip = QStringLiteral("(nenhuma)");

// Column positions in the list query. The grid layout and the summed VALOR and PAGO columns
// address the model by these numbers, so their order follows the columns the list statement
// returns.
enum ListColumn {
    IDMULTA,
    PLACA,
    FILIAL,
    DATA,
    CODIGO,
    GRAVIDADE,
    PONTOS,
    MOTORISTA,
    SITUACAO,
    VENCIMENTO,
    VALOR,
    PAGO
};

// An invalid date gives an empty string. The text is also half of the plate-and-day key kept in
// lookedUp_.
QString day(const QDate& d)
{
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

// "14:35", "1435" or "9:05"; an empty box is no time. Invalid when it reads as none.
std::optional<QTime> typedTime(const QString& text)
{
    // An empty box gives midnight, and showFine shows midnight back as an empty box, so the two
    // sides agree that 00:00 means no time.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    // The first format that parses wins. "9:05" matches H:mm, "1435" fails both colon forms and
    // matches HHmm as 14:35, and "25:00" matches none, which gives nullopt.
    for (const char* format : { "H:mm", "HH:mm", "HHmm" })
        if (const QTime time = QTime::fromString(t, format); time.isValid())
            return time;
    return std::nullopt;
}

// Reads as number, driver, departure day and return day. A trip with no driver shows "SEM
// MOTORISTA", and one with no entry date shows "em viagem" as its end.
QString tripText(const TripOnDay& t)
{
    return QString("%1 - %2 (%3 a %4)")
        .arg(trips::tripNumberText(t.idviagem), t.motorista.isEmpty() ? QString("SEM MOTORISTA") : t.motorista,
            day(t.datasaida), t.dataentrada.isValid() ? day(t.dataentrada) : QString("em viagem"));
}

} // namespace

Tf_Multa::Tf_Multa(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
    , store_(db)
{
    setObjectName("f_Multa");
    setWindowTitle("Infrações");
    pcMulta = new QTabWidget(this);
    pcMulta->setObjectName("pcMulta");
    pcMulta->addTab(buildListPage(), "Infrações");
    pcMulta->addTab(buildFinePage(), "Infração");
    auto* column = new QVBoxLayout(this);
    column->addWidget(pcMulta);
    resize(1060, 640);

    // Created after both pages, because the filter widgets it must ignore exist only then and
    // showFine below calls markClean on it. Search controls are ignored so that typing a filter
    // never counts as an unsaved fine.
    unsaved_ = new ui::UnsavedChanges(this);
    for (QWidget* w : filter_->findChildren<QWidget*>())
        unsaved_->ignore(w);
    for (QWidget* w : std::initializer_list<QWidget*> { edtFiltroPlaca, cbFiltroMotorista, cbFiltroSituacao })
        unsaved_->ignore(w);
    // Starts with an empty new fine, counted as saved.
    showFine(std::nullopt, Fine {});
}

Tf_Multa::~Tf_Multa() = default;

QWidget* Tf_Multa::buildListPage()
{
    auto* page = new QWidget;
    page->setObjectName("tsMultas");
    auto* top = new QHBoxLayout;
    filter_ = new ui::BranchPeriodFilter(db_, ui::BranchPeriodFilter::Period::Dates, page);
    edtFiltroPlaca = kit::edit(page, "edtFiltroPlaca", "veiculo", "placa", 90);
    cbFiltroMotorista = kit::combo(page, "cbFiltroMotorista", "funcionario", "nome");
    cbFiltroMotorista->setMinimumWidth(200);
    cbFiltroSituacao = kit::combo(page, "cbFiltroSituacao", QStringList { anyChoice } + fineStatuses());
    cbFiltroSituacao->setEditable(false);
    cbFiltroSituacao->setCurrentIndex(0);
    auto* pesquisar = kit::button(page, "btnPesquisar", "Pesquisar");
    top->addWidget(filter_);
    top->addWidget(pesquisar);
    top->addStretch();
    auto* more = new QHBoxLayout;
    more->addWidget(kit::caption("Pla&ca:", edtFiltroPlaca));
    more->addWidget(edtFiltroPlaca);
    more->addWidget(kit::caption("&Motorista:", cbFiltroMotorista));
    more->addWidget(cbFiltroMotorista);
    more->addWidget(kit::caption("&Situação:", cbFiltroSituacao));
    more->addWidget(cbFiltroSituacao);
    more->addStretch();

    // Opened with no statement. consulta later opens it with the chosen filter, and page-size
    // fetching keeps large results from loading all at once.
    Q_Multa = new data::QueryModel(db_, {}, this);
    Q_Multa->setObjectName("Q_Multa");
    Q_Multa->setPageSize(pageRows);
    connect(Q_Multa, &data::QueryModel::fetchFailed, this, [this](const QString& t) { Messages::error(t, this); });
    grdMultas = new ui::FooterGridView(page);
    grdMultas->setObjectName("grdMultas");
    grdMultas->view()->setObjectName("grdMultasView");
    // Amounts are summed by the database over every fine of the filter: the list is read in pages.
    auto* totals = new ui::QueryTotals(Q_Multa, { VALOR, PAGO }, this);
    grdMultas->setModel(totals);
    connect(totals, &ui::QueryTotals::sumFailed, this, [this](const QString& t) { Messages::error(t, this); });
    using F = ui::CellFormat;
    // Only the statement is set here. The list holds rows only once consulta opens a filtered
    // statement.
    Q_Multa->setStatement(FineStore::listStatement({}));
    ui::setupGrid(grdMultas,
        { { IDMULTA, {}, F::Integer, 50 }, { PLACA, {}, F::Text, 80 }, { FILIAL, {}, F::Text, 120 },
            { DATA, {}, F::DateTime, 120 }, { CODIGO, {}, F::Text, 70 }, { GRAVIDADE, {}, F::Text, 90 },
            { PONTOS, {}, F::Integer, 50 }, { MOTORISTA, {}, F::Text, 170 }, { SITUACAO, {}, F::Text, 100 },
            { VENCIMENTO, {}, F::Date, 85 }, { VALOR, {}, F::Money, 95, false, true },
            { PAGO, {}, F::Money, 95, false, true } });

    auto* nova = kit::button(page, "btnNova", "Nova Infração");
    btnAlterar = kit::button(page, "btnAlterar", "Alterar");
    btnExcluir = kit::button(page, "btnExcluir", "Excluir");
    ui::markDeleting(btnExcluir);
    auto* exportar = kit::button(page, "btnExportar", "Exportar…");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : { nova, btnAlterar, btnExcluir, exportar })
        buttons->addWidget(b);

    auto* v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addLayout(more);
    v->addWidget(grdMultas, 1);
    v->addLayout(buttons);

    connect(pesquisar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPesquisarClick(); }); });
    connect(nova, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnNovaClick(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnAlterarClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnExcluirClick(); }); });
    connect(exportar, &QPushButton::clicked, this,
        [this] { guarded(this, [this] { ui::exportGrid(grdMultas->view()); }); });
    // Row changes only enable or disable Alterar and Excluir. Activating a row opens it, as
    // Alterar does.
    ui::onRowChosen(grdMultas->view(), this, [this](const QModelIndex&) { refreshButtons(); });
    connect(grdMultas->view(), &QTableView::activated, this, [this] { guarded(this, [this] { btnAlterarClick(); }); });
    return page;
}

QWidget* Tf_Multa::buildFinePage()
{
    auto* page = new QWidget;
    page->setObjectName("tsMulta");

    auto* infracao = new QGroupBox("Infração", page);
    auto* g = new QGridLayout(infracao);
    edtNumero = kit::edit(infracao, "edtNumero", 80);
    edtNumero->setMaximumWidth(110);
    // Shows the id of the stored fine. Only showFine writes it, and it is empty for a new fine.
    edtNumero->setReadOnly(true);
    edtNumero->setFocusPolicy(Qt::NoFocus);
    cbFilial = kit::combo(infracao, "cbFilial", "filial", "fantasia");
    cbFilial->setMinimumWidth(220);
    edtPlaca = kit::edit(infracao, "edtPlaca", "veiculo", "placa", 90);
    dtInfracao = kit::date(infracao, "dtInfracao", "Data da Infração");
    edtHora = kit::edit(infracao, "edtHora", 60);
    // Five characters fit "HH:mm". typedTime also accepts "HHmm" and "H:mm".
    edtHora->setMaxLength(5);
    edtHora->setMaximumWidth(70);
    edtHora->setPlaceholderText("hh:mm");
    edtLocal = kit::edit(infracao, "edtLocal", "multa", "local");
    edtCidade = kit::edit(infracao, "edtCidade", "multa", "cidade");
    edtUF = kit::edit(infracao, "edtUF", "multa", "uf", 40);
    edtUF->setMaximumWidth(50);
    edtCodigo = kit::edit(infracao, "edtCodigo", "multa", "codigoinfracao", 80);
    edtDescricao = kit::edit(infracao, "edtDescricao", "multa", "descricao");
    cbGravidade = kit::combo(infracao, "cbGravidade", fineGravities());
    cbGravidade->setEditable(false);
    cbSituacao = kit::combo(infracao, "cbSituacao", fineStatuses());
    cbSituacao->setEditable(false);
    kit::field(g, 0, 0, "Nº:", edtNumero);
    kit::field(g, 0, 1, "&Filial:", cbFilial);
    kit::field(g, 0, 2, "Situaçã&o:", cbSituacao);
    kit::field(g, 1, 0, "&Placa:", edtPlaca);
    kit::field(g, 1, 1, "&Data:", dtInfracao);
    kit::field(g, 1, 2, "&Hora:", edtHora);
    kit::field(g, 2, 0, "&Local:", edtLocal, 2);
    kit::field(g, 2, 2, "C&idade:", edtCidade);
    kit::field(g, 2, 3, "&UF:", edtUF);
    kit::field(g, 3, 0, "&Código:", edtCodigo);
    kit::field(g, 3, 1, "D&escrição:", edtDescricao, 2);
    kit::field(g, 3, 3, "&Gravidade:", cbGravidade);

    auto* valores = new QGroupBox("Notificação e valores", page);
    auto* h = new QGridLayout(valores);
    edtValor = kit::amount(valores, "edtValor", "Valor", "multa", "valor");
    dtNotificacao = kit::date(valores, "dtNotificacao", "Data da Notificação");
    lblPrazo = new QLabel(valores);
    lblPrazo->setObjectName("lblPrazo");
    dtVencimento = kit::date(valores, "dtVencimento", "Vencimento");
    edtValorDesconto = kit::amount(valores, "edtValorDesconto", "Valor com Desconto", "multa", "valordesconto");
    dtDesconto = kit::date(valores, "dtDesconto", "Prazo do Desconto");
    kit::field(h, 0, 0, "&Valor:", edtValor);
    kit::field(h, 0, 1, "&Notificação:", dtNotificacao);
    h->addWidget(lblPrazo, 0, 4, 1, 2);
    kit::field(h, 1, 0, "Com descon&to:", edtValorDesconto);
    kit::field(h, 1, 1, "Desconto a&té:", dtDesconto);
    kit::field(h, 1, 2, "Venci&mento:", dtVencimento);

    auto* condutor = new QGroupBox("Condutor", page);
    auto* c = new QGridLayout(condutor);
    cbViagem = kit::combo(condutor, "cbViagem");
    cbViagem->setEditable(false);
    cbViagem->setMinimumWidth(320);
    lblViagem = new QLabel(condutor);
    lblViagem->setObjectName("lblViagem");
    lblViagem->setWordWrap(true);
    cbMotorista = kit::combo(condutor, "cbMotorista", "funcionario", "nome");
    cbMotorista->setMinimumWidth(240);
    chkDescontar = new QCheckBox("Descontar do moto&rista", condutor);
    chkDescontar->setObjectName("chkDescontar");
    lblPontos = new QLabel(condutor);
    lblPontos->setObjectName("lblPontos");
    kit::field(c, 0, 0, "Vi&agem:", cbViagem, 3);
    c->addWidget(lblViagem, 1, 0, 1, 6);
    kit::field(c, 2, 0, "Mot&orista:", cbMotorista);
    c->addWidget(chkDescontar, 2, 2);
    c->addWidget(lblPontos, 2, 3, 1, 3);

    auto* pagamento = new QGroupBox("Pagamento", page);
    auto* p = new QGridLayout(pagamento);
    dtPagamento = kit::date(pagamento, "dtPagamento", "Data do Pagamento");
    cbConta = kit::combo(pagamento, "cbConta", "conta", "descricao");
    cbConta->setMinimumWidth(260);
    cbOperacao = kit::combo(pagamento, "cbOperacao", "tipooperacaobanco", "descricao");
    kit::field(p, 0, 0, "Pa&go em:", dtPagamento);
    kit::field(p, 0, 1, "Co&nta:", cbConta);
    kit::field(p, 0, 2, "Ope&ração:", cbOperacao);
    // These four boxes are the ones ui::confirmLookups, called in readFine, works on before a Fine
    // is built.
    for (const auto& [box, name] : { std::pair<QComboBox*, QString> { cbFilial, "Filial" },
             { cbMotorista, "Motorista" }, { cbConta, "Conta" }, { cbOperacao, "Operação" } })
        ui::markLookup(box, name);

    btnGravar = kit::button(page, "btnGravar", "Gravar");
    ui::setSaveButton(btnGravar);
    auto* novo = kit::button(page, "btnNovo", "Nova Infração");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(novo);
    buttons->addWidget(btnGravar);

    auto* v = new QVBoxLayout(page);
    for (QGroupBox* box : { infracao, valores, condutor, pagamento })
        v->addWidget(box);
    v->addStretch();
    v->addLayout(buttons);

    // Leaving the date or the plate reruns the trip lookup. findDriver returns at once when the
    // plate and the day match the last lookup.
    connect(dtInfracao, &ui::DateEdit::editingFinished, this, [this] { guarded(this, [this] { findDriver(); }); });
    connect(edtPlaca, &QLineEdit::editingFinished, this, [this] { guarded(this, [this] { findDriver(); }); });
    // activated fires only on a user choice. Code that changes the index calls tripChosen itself,
    // as findDriver does.
    connect(cbViagem, &QComboBox::activated, this, [this](int i) { guarded(this, [this, i] { tripChosen(i); }); });
    connect(cbMotorista->lineEdit(), &QLineEdit::editingFinished, this,
        [this] { guarded(this, [this] { refreshPoints(); }); });
    connect(dtNotificacao, &ui::DateEdit::dateChanged, this, [this] { refreshDeadline(); });
    // A payment date is what makes a fine paid.
    connect(dtPagamento, &ui::DateEdit::dateChanged, this, [this](const QDate& d) {
        if (d.isValid() && cbSituacao->currentText() != fineCancelled)
            cbSituacao->setCurrentText(finePaid);
    });
    connect(novo, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnNovaClick(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnGravarClick(); }); });
    return page;
}

// Each box gets fresh items but keeps the text it had, so a reload never wipes a name the user
// typed or that showFine set. The employee names are read once and used by both driver boxes.
void Tf_Multa::loadLists()
{
    const auto fill = [](ui::UpperComboBox* box, const QStringList& items) {
        const QString text = box->currentText();
        box->setItems(items, ui::UpperComboBox::Selection::None);
        box->setEditText(text);
    };
    const QStringList drivers = people::EmployeeStore(db_).names();
    fill(cbFilial, people::BranchStore(db_).names());
    fill(cbMotorista, drivers);
    fill(cbFiltroMotorista, drivers);
    fill(cbConta, finance::AccountStore(db_).names());
    fill(cbOperacao, finance::OperationTypeStore(db_).names());
}

// Fills the fine page with `f` (a new fine when there is no id) and counts it as saved.
void Tf_Multa::showFine(std::optional<qint64> id, const Fine& f)
{
    // None marks a new fine. btnGravarClick passes this to save, so it decides whether save
    // inserts or updates.
    current_ = id;
    const FineNames names = store_.names(f);
    edtNumero->setText(id ? QString::number(*id) : QString());
    cbFilial->setEditText(names.filial);
    cbSituacao->setCurrentText(f.situacao);
    edtPlaca->setText(names.placa);
    dtInfracao->setDate(f.datainfracao.date());
    const QTime time = f.datainfracao.time();
    // A fine at midnight, or one with no date, shows an empty time box. This matches typedTime
    // reading an empty box as midnight.
    edtHora->setText(f.datainfracao.isValid() && time != QTime(0, 0) ? time.toString("HH:mm") : QString());
    edtLocal->setText(f.local);
    edtCidade->setText(f.cidade);
    edtUF->setText(f.uf);
    edtCodigo->setText(f.codigoinfracao);
    edtDescricao->setText(f.descricao);
    cbGravidade->setCurrentText(f.gravidade);
    // A new fine shows an empty amount, so readFine demands one. A stored fine shows its value,
    // even zero.
    edtValor->setValue(id ? std::optional<double>(f.valor) : std::nullopt);
    dtNotificacao->setDate(f.datanotificacao);
    dtVencimento->setDate(f.datavencimento);
    edtValorDesconto->setValue(f.valordesconto);
    dtDesconto->setDate(f.datadesconto);
    cbMotorista->setEditText(names.motorista);
    chkDescontar->setChecked(f.descontamotorista);
    dtPagamento->setDate(f.datapagamento);
    // Set again after the payment date, because setting that date can fire the handler that
    // switches the status to paid. The stored status must be the one shown.
    cbSituacao->setCurrentText(f.situacao);
    cbConta->setEditText(names.conta);
    cbOperacao->setEditText(names.operacao);
    trips_.clear();
    lookedUp_.clear();
    // Loads the trips for the stored plate and day and records them as looked up. The
    // editingFinished that follows on the plate or date box then does not rerun findDriver and
    // replace the stored trip and driver.
    if (!names.placa.isEmpty() && f.datainfracao.isValid()) {
        trips_ = store_.tripsOn(names.placa, f.datainfracao.date(), QDate::currentDate());
        lookedUp_ = names.placa + day(f.datainfracao.date());
    }
    showTrips(f.idviagem);
    lblViagem->clear();
    refreshDeadline();
    refreshPoints();
    // Last, so that none of the filling above counts as a change.
    unsaved_->markClean();
}

// The trips of trips_ sit at combo index i+1 for trips_[i], after the noTrip item. tripChosen
// depends on that offset.
void Tf_Multa::showTrips(std::optional<qint64> idviagem)
{
    cbViagem->clear();
    cbViagem->addItem(noTrip, QVariant());
    bool listed = false;
    for (const TripOnDay& t : trips_) {
        cbViagem->addItem(tripText(t), t.idviagem);
        listed = listed || t.idviagem == idviagem;
    }
    // A trip stored earlier that no longer covers the day stays shown as chosen.
    if (idviagem && !listed)
        cbViagem->addItem(QString("%1 (fora do dia)").arg(trips::tripNumberText(*idviagem)), *idviagem);
    // No trip gives index 0. An id that findData cannot find gives -1, which falls back to index 0
    // as well.
    const int at = idviagem ? cbViagem->findData(*idviagem) : 0;
    cbViagem->setCurrentIndex(at < 0 ? 0 : at);
}

// Proposes a trip and driver for the plate and day. With exactly one trip it is chosen and its
// driver filled in; with none or several, a warning-colored note asks the user to fill in the
// driver or choose a trip.
void Tf_Multa::findDriver()
{
    const QString placa = edtPlaca->text().trimmed();
    const QDate date = dtInfracao->date();
    // The key is the plate followed by the dd/MM/yyyy day, so a change to either one triggers a
    // new lookup. An empty plate or an invalid date leaves the last lookup in place.
    if (placa.isEmpty() || !date.isValid() || placa + day(date) == lookedUp_)
        return;
    lookedUp_ = placa + day(date);
    trips_ = store_.tripsOn(placa, date, QDate::currentDate());
    // A new plate or day drops any trip chosen before.
    showTrips(std::nullopt);
    lblViagem->setStyleSheet({});
    if (trips_.size() == 1) {
        cbViagem->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the driver is taken from the trip by this
        // direct call.
        tripChosen(1);
        lblViagem->setText(QString("Motorista proposto pela viagem %1: %2. Confira ou altere.")
                               .arg(trips::tripNumberText(trips_.front().idviagem), trips_.front().motorista));
        return;
    }
    lblViagem->setStyleSheet("color: #a05a00;");
    if (trips_.empty())
        lblViagem->setText(
            QString("Nenhuma viagem do veículo %1 cobre o dia %2: informe o motorista.").arg(placa, day(date)));
    else
        lblViagem->setText(QString("%1 viagens do veículo %2 cobrem o dia %3 (uma chega e outra sai no mesmo dia): "
                                   "escolha a viagem.")
                               .arg(trips_.size())
                               .arg(placa, day(date)));
}

void Tf_Multa::tripChosen(int index)
{
    // Index 0 is noTrip. An index past trips_ is the "(fora do dia)" entry, which has no trip in
    // trips_. With 2 trips listed, index 3 returns here without touching the driver.
    if (index <= 0 || std::size_t(index) > trips_.size())
        return;
    const TripOnDay& t = trips_[std::size_t(index - 1)];
    // A trip with no driver leaves the driver box as it was.
    if (!t.motorista.isEmpty())
        cbMotorista->setEditText(t.motorista);
    // The status moves from fineToName to fineNamed only when the trip actually supplied a driver.
    if (cbSituacao->currentText() == fineToName && !t.motorista.isEmpty())
        cbSituacao->setCurrentText(fineNamed);
    refreshPoints();
}

void Tf_Multa::refreshPoints()
{
    const QString nome = cbMotorista->currentText().trimmed();
    // A name with no employee behind it clears the points label instead of showing a warning.
    const auto driver = nome.isEmpty() ? std::nullopt : people::EmployeeStore(db_).idByName(nome);
    lblPontos->setStyleSheet({});
    if (!driver) {
        lblPontos->clear();
        return;
    }
    const DriverPoints p = store_.points(*driver, QDate::currentDate());
    // A suspended driver's points get the suspension style; otherwise the style is reset.
    lblPontos->setStyleSheet(p.suspended() ? suspensionStyle : "");
    lblPontos->setText(pointsText(p));
}

void Tf_Multa::refreshDeadline()
{
    // A throwaway Fine holding only the notification date, so the deadline is computed by the same
    // prazoIndicacao rule the stored fine uses. No deadline leaves the label empty.
    Fine f;
    f.datanotificacao = dtNotificacao->date();
    const QDate prazo = f.prazoIndicacao();
    lblPrazo->setText(prazo.isValid() ? QString("Indicar o condutor até %1").arg(day(prazo)) : QString());
}

void Tf_Multa::refreshButtons()
{
    const bool chosen = chosenFine().has_value();
    btnAlterar->setEnabled(chosen);
    btnExcluir->setEnabled(chosen);
}

std::optional<qint64> Tf_Multa::chosenFine() const
{
    const QModelIndex i = grdMultas->view()->currentIndex();
    // An invalid current index, or a row past the rows the query holds, gives no fine.
    if (!i.isValid() || i.row() >= Q_Multa->rows().count())
        return std::nullopt;
    return Q_Multa->rows().id(i.row(), "idmulta");
}

// Openers.

void Tf_Multa::openNew()
{
    // The lists are loaded before showFine so the combos hold current names. showFine then sets
    // their text.
    loadLists();
    showFine(std::nullopt, Fine {});
    pcMulta->setCurrentIndex(1);
    ui::Modality::showModeless(this);
    ui::focusField(edtPlaca);
}

bool Tf_Multa::openEdit(qint64 idmulta)
{
    // Returns before anything is loaded or shown when the store has no such fine.
    const auto f = store_.get(idmulta);
    if (!f)
        return false;
    loadLists();
    showFine(idmulta, *f);
    pcMulta->setCurrentIndex(1);
    ui::Modality::showModeless(this);
    ui::focusField(edtPlaca);
    return true;
}

// Handlers.

void Tf_Multa::btnPesquisarClick()
{
    consulta();
}

void Tf_Multa::consulta()
{
    FineFilter f;
    // A branch the filter cannot read stops the search.
    if (!filter_->readBranch(f.codfilial))
        return;
    f.from = filter_->from();
    f.until = filter_->to();
    f.placa = edtFiltroPlaca->text().trimmed();
    const QString motorista = cbFiltroMotorista->currentText().trimmed();
    // An unknown driver name warns at the box and does not search, instead of silently listing
    // every driver.
    if (!motorista.isEmpty() && motorista != anyDriver) {
        f.codfuncionario = people::EmployeeStore(db_).idByName(motorista);
        if (!f.codfuncionario) {
            kit::warnAt(this, QString("O motorista '%1' não está cadastrado.").arg(motorista), cbFiltroMotorista);
            return;
        }
    }
    if (cbFiltroSituacao->currentIndex() > 0)
        f.situacao = cbFiltroSituacao->currentText();
    Q_Multa->open(FineStore::listStatement(f));
    // Selects the first row so that Alterar and Excluir start enabled after a search that finds
    // fines.
    if (Q_Multa->rowCount() > 0)
        grdMultas->view()->setCurrentIndex(grdMultas->model()->index(0, 0));
    refreshButtons();
}

void Tf_Multa::btnNovaClick()
{
    // The unsaved-changes question comes only when the fine page is showing. Pressing "Nova
    // Infração" from the list goes straight to a new fine.
    if (pcMulta->currentIndex() == 1 && !unsaved_->confirmLeave())
        return;
    openNew();
}

void Tf_Multa::btnAlterarClick()
{
    const auto id = chosenFine();
    // Nothing happens without a chosen row. If the user refuses to leave the open fine, it stays
    // as it is.
    if (!id || !unsaved_->confirmLeave())
        return;
    // The row can outlive its fine when something else has deleted it since the list was read.
    if (!openEdit(*id))
        Messages::warning(QString("A multa %1 não existe mais.").arg(*id), this);
}

void Tf_Multa::btnExcluirClick()
{
    const auto id = chosenFine();
    if (!id)
        return;
    if (!Messages::askYesNoByLetter(
            "Confirmação", QString("Excluir a multa %1 com a sua transação bancária?").arg(*id), this))
        return;
    store_.remove(*id);
    // If the deleted fine is the one on the fine page, the page resets to a new fine, so a later
    // Gravar cannot aim at the deleted id.
    if (current_ == id)
        showFine(std::nullopt, Fine {});
    // Rereads the same filter, so the deleted row disappears.
    Q_Multa->refresh();
    refreshButtons();
}

// Checks, in order: field formats, with only the first problem warned; a registered plate; an
// infraction date; an amount; the named lookups; and finally a complete payment. It returns
// nullopt after any warning and otherwise returns a fully built Fine.
std::optional<Fine> Tf_Multa::readFine()
{
    const std::optional<QTime> time = typedTime(edtHora->text());
    if (ui::warnFirstProblem(this,
            { { dtInfracao, dtInfracao->check() },
                { edtHora, time ? QString() : QString("O campo Hora não contém uma hora válida (hh:mm).") },
                { edtValor, edtValor->check() }, { dtNotificacao, dtNotificacao->check() },
                { edtValorDesconto, edtValorDesconto->check() }, { dtDesconto, dtDesconto->check() },
                { dtVencimento, dtVencimento->check() }, { dtPagamento, dtPagamento->check() } }))
        return std::nullopt;
    const QString placa = edtPlaca->text().trimmed();
    const auto vehicle = fleet::VehicleStore(db_).idByPlate(placa);
    if (!vehicle) {
        kit::warnAt(this,
            placa.isEmpty() ? QString("Informe a placa do veículo.")
                            : QString("A placa '%1' não está cadastrada.").arg(placa),
            edtPlaca);
        return std::nullopt;
    }
    // check() accepts an empty date box, so the required infraction date is tested separately.
    if (dtInfracao->isEmpty()) {
        kit::warnAt(this, "Informe a data da infração.", dtInfracao);
        return std::nullopt;
    }
    if (!edtValor->value()) {
        kit::warnAt(this, "Informe o valor da multa.", edtValor);
        return std::nullopt;
    }
    if (!ui::confirmLookups(this))
        return std::nullopt;
    Fine f;
    f.codveiculo = *vehicle;
    f.codfilial = people::BranchStore(db_).idByName(cbFilial->currentText());
    // time holds a value here, because warnFirstProblem has already returned nullopt when the hour
    // did not parse.
    f.datainfracao = QDateTime(dtInfracao->date(), *time);
    f.local = edtLocal->text().trimmed();
    f.cidade = edtCidade->text().trimmed();
    f.uf = edtUF->text().trimmed();
    f.codigoinfracao = edtCodigo->text().trimmed();
    f.descricao = edtDescricao->text().trimmed();
    f.gravidade = cbGravidade->currentText();
    f.valor = *edtValor->value();
    f.datanotificacao = dtNotificacao->date();
    f.datavencimento = dtVencimento->date();
    f.valordesconto = edtValorDesconto->value();
    f.datadesconto = dtDesconto->date();
    f.situacao = cbSituacao->currentText();
    f.codfuncionario = people::EmployeeStore(db_).idByName(cbMotorista->currentText().trimmed());
    // Both listed trips and the "(fora do dia)" entry carry their id as item data, so a stored
    // trip that no longer covers the day is kept on save.
    if (cbViagem->currentIndex() > 0)
        f.idviagem = cbViagem->currentData().toLongLong();
    f.descontamotorista = chkDescontar->isChecked();
    f.datapagamento = dtPagamento->date();
    f.idconta = finance::AccountStore(db_).idByName(cbConta->currentText());
    f.idoperacao = finance::OperationTypeStore(db_).idByName(cbOperacao->currentText());
    // Half a payment would book nothing and look booked.
    if ((f.idconta || f.idoperacao || f.datapagamento.isValid()) && !f.booksTransaction()) {
        // Points at the first missing part, in the order date, account, operation. For example, an
        // account and an operation with no date put the focus on the payment date.
        QWidget* missing = !f.datapagamento.isValid() ? static_cast<QWidget*>(dtPagamento)
            : !f.idconta                              ? static_cast<QWidget*>(cbConta)
                                                      : static_cast<QWidget*>(cbOperacao);
        kit::warnAt(this, "Para registrar o pagamento informe a data, a conta e a operação.", missing);
        return std::nullopt;
    }
    return f;
}

void Tf_Multa::btnGravarClick()
{
    const auto f = readFine();
    if (!f)
        return;
    SavedFine saved;
    try {
        // A database error from save is shown in translated form, and the page keeps the user's
        // input for another try.
        saved = store_.save(current_, *f);
    } catch (const data::DbError& e) {
        Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
        return;
    }
    // Refills the page from the stored record, so it shows what the database holds, becomes clean,
    // and takes the saved id. The next Gravar then updates this fine instead of inserting another.
    showFine(saved.idmulta, *store_.get(saved.idmulta));
    // The list is refreshed only if a search has already opened it.
    if (Q_Multa->isActive())
        Q_Multa->refresh();
    Messages::confirmation(QString("Multa %1 gravada com sucesso !").arg(saved.idmulta), this);
    emit this->saved(saved.idmulta);
}

} // namespace tramonel::upkeep
