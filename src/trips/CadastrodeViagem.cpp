#include "trips/CadastrodeViagem.h"

#include "data/Funcoes.h"
#include "data/Rows.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "people/GatehouseStore.h"
#include "trips/ExpenseEditor.h"
#include "trips/TripScreenParts.h"
#include "trips/TripSearch.h"
#include "ui/FieldReading.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Zebra.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tramonel::trips {

using namespace parts;
using ui::guarded;
using ui::Messages;

namespace {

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
    buildFuelings(page);
    despesas_ = new ExpenseEditor(db_);
    despesas_->setObjectName("despesas");
    page->addWidget(despesas_, 1);

    cxButton3 = named(new QPushButton("Excluir Viagem"), "cxButton3");
    btnSalvar = named(new QPushButton("Salva"), "btnSalvar");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cxButton3);
    bottom->addWidget(btnSalvar);
    page->addLayout(bottom);

    // Enter moves between fields; it must never press a button of this dialog.
    for (QPushButton* b : { cxButton1, cxButton3, btnSalvar })
        b->setAutoDefault(false);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnSalvarClick(); }); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton3Click(); }); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { guarded(this, [this] { DBGrid1DblClick(); }); });
    for (QObject* o :
        { static_cast<QObject*>(edtFilial), static_cast<QObject*>(edtPlaca), static_cast<QObject*>(DBGrid1) })
        o->installEventFilter(this);
}

void Tf_CadastrodeViagem::buildHeader(QBoxLayout* page)
{
    edtFilial = lineEdit("edtFilial");
    edtFantasia = lineEdit("edtFantasia", false);
    edtPlaca = lineEdit("edtPlaca");
    edtVeiculo = lineEdit("edtVeiculo", false);
    cbMotorista = comboBox("cbMotorista");
    edtRota = lineEdit("edtRota");
    cbSituacao = comboBox("cbSituacao");
    cbSituacao->setItems({ situacaoAberto, situacaoFechado });
    cbSituacao->setEditText(situacaoAberto);
    edtValorFrete = lineEdit("edtValorFrete");
    edtObserveViagem = lineEdit("edtObserveViagem");
    edtFilial->setMaximumWidth(70);
    edtPlaca->setMaximumWidth(110);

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
    g->setColumnStretch(2, 1);
    g->setColumnStretch(7, 2);
    page->addLayout(g);
}

void Tf_CadastrodeViagem::buildAdvance(QBoxLayout* page)
{
    dtAdiantamento = dateEdit("dtAdiantamento");
    edtValorAdiantamento = lineEdit("edtValorAdiantamento");
    edtValorGasto = lineEdit("edtValorGasto", false);
    edtValorRestante = lineEdit("edtValorRestante", false);
    edtObservacaoAdiantamento = lineEdit("edtObservacaoAdiantamento");
    edtDataAcerto = dateEdit("edtDataAcerto");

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
    dataSaida = dateEdit("dataSaida");
    edtKmSaida = lineEdit("edtKmSaida");
    cbPortariaSaida = comboBox("cbPortariaSaida");
    dataEntrada = dateEdit("dataEntrada");
    edtKmEntrada = lineEdit("edtKmEntrada");
    cbPortariaEntrada = comboBox("cbPortariaEntrada");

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

void Tf_CadastrodeViagem::buildFuelings(QBoxLayout* page)
{
    cxButton1 = named(new QPushButton("Adicionar"), "cxButton1");
    FD_MemAbastecimento = nullptr;
    formataGrid();
    auto* box = new QGroupBox("   Controle de Abastecimento");
    auto* v = new QVBoxLayout(box);
    auto* top = new QHBoxLayout;
    top->addWidget(cxButton1);
    top->addStretch();
    v->addLayout(top);
    v->addWidget(DBGrid1);
    page->addWidget(box, 1);
}

void Tf_CadastrodeViagem::formataGrid()
{
    FD_MemAbastecimento = listModel(this, "FD_MemAbastecimento",
        { "Codigo", "Filial", "Hodômetro", "Data", "Combustivel", "Qtde", "Valor Total", "Fornecedor",
            "Pgo Adiantamento" });
    DBGrid1 = grid("DBGrid1", FD_MemAbastecimento, { 50, 200, 100, 80, 150, 60, 100, 200, 100 });
    ui::ZebrarGrid(DBGrid1);
}

bool Tf_CadastrodeViagem::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        guarded(this, [this] { FormActivate(); });
    return QDialog::event(e);
}

bool Tf_CadastrodeViagem::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && watched == edtFilial)
        guarded(this, [this] { edtFilialExit(); });
    else if (e->type() == QEvent::FocusOut && watched == edtPlaca)
        guarded(this, [this] { edtPlacaExit(); });
    else if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete
        && !static_cast<QKeyEvent*>(e)->isAutoRepeat() && watched == DBGrid1)
        guarded(this, [this] { DBGrid1KeyUp(); });
    return QDialog::eventFilter(watched, e);
}

void Tf_CadastrodeViagem::FormActivate()
{
    edtFilial->setFocus();
}

void Tf_CadastrodeViagem::edtFilialExit()
{
    edtFantasia->setText(people::BranchStore(db_).nameByCode(edtFilial->text()));
}

void Tf_CadastrodeViagem::edtPlacaExit()
{
    edtVeiculo->setText(fleet::VehicleStore(db_).nameByPlate(edtPlaca->text()));
}

QString Tf_CadastrodeViagem::retornacodviagem() const
{
    return QString::number(store_.nextNumber());
}

void Tf_CadastrodeViagem::carregacomboBox()
{
    const QStringList portarias = people::GatehouseStore(db_).names();
    cbPortariaEntrada->setItems(portarias);
    cbMotorista->setItems(people::EmployeeStore(db_).names());
    cbPortariaSaida->setItems(portarias);
    despesas_->carregaCbItem();
    despesas_->carregafornec();
}

void Tf_CadastrodeViagem::limpatela()
{
    for (QLineEdit* e : { static_cast<QLineEdit*>(edtPlaca), static_cast<QLineEdit*>(edtVeiculo),
             static_cast<QLineEdit*>(edtFantasia), static_cast<QLineEdit*>(edtFilial),
             static_cast<QLineEdit*>(edtObserveViagem), static_cast<QLineEdit*>(edtRota) })
        e->clear();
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
    abastecimentos_.clear();
    FD_MemAbastecimento->removeRows(0, FD_MemAbastecimento->rowCount());
    despesas_->clear();
}

void Tf_CadastrodeViagem::preencheViagem(const TripEditTexts& t)
{
    edtFilial->setText(t.edtFilial);
    edtFantasia->setText(t.edtFantasia);
    edtPlaca->setText(t.edtPlaca);
    edtVeiculo->setText(t.edtVeiculo);
    cbSituacao->setEditText(t.cbSituacao);
    cbMotorista->setEditText(t.cbMotorista);
    edtRota->setText(t.edtRota);
    edtObserveViagem->setText(t.edtObserveViagem);
    edtValorFrete->setText(t.edtValorFrete);
    dtAdiantamento->setText(t.dtAdiantamento);
    edtValorAdiantamento->setText(t.edtValorAdiantamento);
    edtValorGasto->setText(t.edtValorGasto);
    edtValorRestante->setText(t.edtValorRestante);
    edtObservacaoAdiantamento->setText(t.edtObservacaoAdiantamento);
    edtDataAcerto->setText(t.edtDataAcerto);
    dataSaida->setText(t.dataSaida);
    cbPortariaSaida->setEditText(t.cbPortariaSaida);
    cbPortariaEntrada->setEditText(t.cbPortariaEntrada);
    edtKmSaida->setText(t.edtKmSaida);
    edtKmEntrada->setText(t.edtKmEntrada);
    dataEntrada->setText(t.dataEntrada);
    atualizaAbastecimento(QString::number(t.idviagem));
    consultaDespesa(QString::number(t.idviagem));
}

void Tf_CadastrodeViagem::setTrip(const QString& codigo, int operacao)
{
    codviagem_ = codigo;
    operacao_ = operacao;
    abastecimentosNovos_.clear();
    despesas_->setTrip(codigo.toLongLong());
}

void Tf_CadastrodeViagem::openNew()
{
    setTrip(retornacodviagem(), 0);
    cbSituacao->setEnabled(true);
    cbSituacao->setEditText(situacaoAberto);
    limpatela();
    carregacomboBox();
}

bool Tf_CadastrodeViagem::openEdit(qint64 idviagem)
{
    const auto rows = listTrip(db_, idviagem);
    if (rows.empty())
        return false;
    const TripEditTexts t = editaviagem(db_, rows.front());
    setTrip(QString::number(idviagem), 1);
    carregacomboBox();
    cbSituacao->setEnabled(true);
    preencheViagem(t);
    return true;
}

// --- Saving and deleting the trip -------------------------------------------------

bool Tf_CadastrodeViagem::camposValidos()
{
    if (edtFilial->text().isEmpty()) {
        Messages::warning("Campo Filial Obrigatorio !", this);
        return false;
    }
    if (edtPlaca->text().isEmpty()) {
        Messages::warning("Campo placa Obrigatorio !", this);
        return false;
    }
    if (cbMotorista->currentText().isEmpty()) {
        Messages::warning("Campo Motorista Obrigatorio !", this);
        return false;
    }
    if (dataSaida->text().isEmpty() || edtKmSaida->text().isEmpty() || cbPortariaSaida->currentText().isEmpty()) {
        Messages::warning("A movimentação de Saida e Obrigatorioa !", this);
        dataSaida->setFocus();
        return false;
    }
    const bool entradaIncompleta
        = dataEntrada->text().isEmpty() || edtKmEntrada->text().isEmpty() || cbPortariaEntrada->currentText().isEmpty();
    if (entradaIncompleta && cbSituacao->currentText() == situacaoFechado) {
        Messages::warning("A movimentação de Entrada e Obrigatorioa para fecha a viagem !", this);
        dataEntrada->setFocus();
        return false;
    }
    return true;
}

std::optional<TripValues> Tf_CadastrodeViagem::leValores()
{
    namespace fields = ui::fields;
    TripValues v;
    bool codigo = false;
    v.codfilial = edtFilial->text().trimmed().toLongLong(&codigo);
    if (!codigo) {
        Messages::warning("O campo Filial não contém um código válido !", this);
        return std::nullopt;
    }
    if (!fields::readAmount(this, edtValorFrete, "Valor do Frete", v.vlfrete)
        || !fields::readAmount(this, edtValorAdiantamento, "Valor Adiantado", v.valorAdiantamento)
        || !fields::readNumber(this, edtValorGasto, "Valor Gasto", v.valorGasto)
        || !fields::readNumber(this, edtKmSaida, "Km Saida", v.kmSaida)
        || !fields::readNumber(this, edtKmEntrada, "Km Entrada", v.kmEntrada)
        || !fields::readDate(this, dtAdiantamento, "Data Adiantamento", v.dataAdiantamento)
        || !fields::readDate(this, edtDataAcerto, "Data do Acerto", v.dataAcerto)
        || !fields::readDate(this, dataSaida, "Data Saida", v.dataSaida)
        || !fields::readDate(this, dataEntrada, "Data Entrada", v.dataEntrada))
        return std::nullopt;
    v.motorista = cbMotorista->currentText();
    // The trip keeps the driver's number and commission: a name that is no employee
    // would leave it with neither.
    if (!people::EmployeeStore(db_).idByName(v.motorista)) {
        Messages::warning("O Motorista informado não está cadastrado: escolha um nome da lista Motorista !", this);
        cbMotorista->setFocus();
        return std::nullopt;
    }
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
    if (!camposValidos())
        return;
    if (operacao_ == 0)
        insert();
    else
        updateViagem();
}

void Tf_CadastrodeViagem::insert()
{
    const auto v = leValores();
    if (!v)
        return;
    const AdvanceAction advance = advanceDecision(v->dataAdiantamento.isValid(), v->valorAdiantamento.has_value());
    if (advance == AdvanceAction::Warn)
        Messages::warning(advanceWarning, this);
    const qint64 numero = codviagem_.isEmpty() ? store_.nextNumber() : codviagem_.toLongLong();
    InsertResult r;
    try {
        r = store_.insert(numero, *v, advance, { abastecimentosNovos_, despesas_->added() });
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
        return;
    }
    setTrip(QString::number(r.idviagem), 1);
    Messages::confirmation("Viagem cadastrado com Sucesso !", this);
    if (r.renumbered)
        Messages::attention(
            QString("O número %1 já estava em uso: a viagem foi gravada com o número %2.").arg(numero).arg(r.idviagem),
            this);
    limpatela();
    edtFilial->setFocus();
    close();
    emit saved(r.idviagem);
}

void Tf_CadastrodeViagem::updateViagem()
{
    const auto v = leValores();
    if (!v)
        return;
    const qint64 id = codviagem_.toLongLong();
    try {
        store_.update(id, *v);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
        return;
    }
    emit saved(id);
    Messages::attention("Viagem Alterada com Sucesso !", this);
    close();
}

void Tf_CadastrodeViagem::cxButton3Click()
{
    if (!Messages::askOkCancel("Atenção !", "Deseja realmente excluir a viagem e todos os seus lançamentos ?", this))
        return;
    const qint64 id = codviagem_.toLongLong();
    try {
        store_.remove(id);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
        return;
    }
    Messages::attention("Viagem Excluida com sucesso !", this);
    close();
    emit deleted(id);
}

void Tf_CadastrodeViagem::mostraErroBanco(const data::DbError& e)
{
    Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
}

// --- Fuelings ---------------------------------------------------------------------

void Tf_CadastrodeViagem::atualizaAbastecimento(const QString& codviagemA)
{
    abastecimentos_ = store_.fuelings(codviagemA.toLongLong());
    FD_MemAbastecimento->removeRows(0, FD_MemAbastecimento->rowCount());
    for (const FuelingRow& r : abastecimentos_)
        FD_MemAbastecimento->appendRow({ cell(r.codfilial.toString(), Qt::AlignRight), cell(r.fantasia),
            numberCell(r.hodometro), cell(data::formatDate(r.data)), cell(r.combustivel), numberCell(r.qtde),
            numberCell(r.valortotal), cell(r.fornecedor), cell(r.pagoadiantamento) });
}

void Tf_CadastrodeViagem::abastecimentoGravado(qint64 idabs, qint64 idviagem)
{
    if (idviagem == 0)
        return;
    const bool desta = QString::number(idviagem) == codviagem_;
    if (desta && operacao_ == 0
        && std::find(abastecimentosNovos_.begin(), abastecimentosNovos_.end(), idabs) == abastecimentosNovos_.end())
        abastecimentosNovos_.push_back(idabs);
    guarded(this, [this] { atualizaAbastecimento(codviagem_); });
}

void Tf_CadastrodeViagem::consultaDespesa(const QString& codviagemD)
{
    despesas_->consultaDespesa(codviagemD);
}

void Tf_CadastrodeViagem::cxButton1Click()
{
    if (edtFantasia->text().isEmpty() || edtVeiculo->text().isEmpty()) {
        Messages::warning("Informe Filial e Placa validos !", this);
        return;
    }
    fueling::FuelingTrip trip;
    trip.idviagem = codviagem_.toLongLong();
    bool codigo = false;
    const qint64 filial = edtFilial->text().trimmed().toLongLong(&codigo);
    if (codigo)
        trip.codfilial = filial;
    trip.filial = edtFantasia->text();
    trip.placa = edtPlaca->text();
    trip.veiculo = edtVeiculo->text();
    emit addFuelingRequested(trip);
}

void Tf_CadastrodeViagem::DBGrid1DblClick()
{
    const int row = currentRow(DBGrid1, abastecimentos_.size());
    if (row >= 0)
        emit editFuelingRequested(abastecimentos_[std::size_t(row)].idabs);
}

void Tf_CadastrodeViagem::DBGrid1KeyUp()
{
    const int row = currentRow(DBGrid1, abastecimentos_.size());
    if (row < 0)
        return;
    if (Messages::show("Confimação !", "Deseja realmente deleta o registro de Abastecimento ?", ui::Icon::Information,
            ui::Buttons::OkCancel, this)
        != ui::Answer::Ok)
        return;
    try {
        store_.removeFueling(abastecimentos_[std::size_t(row)].idabs);
        Messages::confirmation("Abastecimento excluido com Sucesso !", this);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
    }
    atualizaAbastecimento(codviagem_);
}

} // namespace tramonel::trips
