#include "fueling/Abastecimento.h"

#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "finance/AccountStore.h"
#include "finance/OperationTypeStore.h"
#include "fleet/FuelStore.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "people/SupplierStore.h"
#include "ui/Activation.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace tramonel::fueling {

using ui::Messages;

namespace {

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void fill(ui::UpperComboBox* box, const QStringList& items)
{
    box->setItems(items, ui::UpperComboBox::Selection::None);
}

ui::UpperComboBox* combo(const char* name, const QString& table, const QString& column)
{
    auto* box = named(new ui::UpperComboBox, name);
    ui::kit::setMaxLengthFor(box->lineEdit(), table, column);
    return box;
}

// A box for abastecimento.`column`. A stored zero means nothing was typed: the box shows
// empty, as it was left.
ui::NumberEdit* number(const char* name, const QString& field, const QString& column,
    ui::NumberEdit::Kind kind = ui::NumberEdit::Kind::Decimal)
{
    ui::NumberEdit* box = ui::kit::number(nullptr, name, field, "abastecimento", column, kind);
    box->setZeroIsEmpty(true);
    return box;
}

// A stored number in Brazilian form with no digit lost: at least `fewest` decimals, more
// where the column keeps them (`most`), so saving unchanged rewrites the same value.
void showStored(ui::NumberEdit* box, double v, int fewest, int most)
{
    int places = fewest;
    const auto exact = [v](int p) {
        const double scaled = v * std::pow(10.0, p);
        return std::fabs(scaled - std::round(scaled)) < 1e-6;
    };
    while (places < most && !exact(places))
        ++places;
    box->setDecimals(places);
    box->setValue(v);
}

} // namespace

Tf_Abastecimento::Tf_Abastecimento(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , store_(db)
{
    setObjectName("f_Abastecimento");
    setWindowTitle("Abastecimento");
    buildControls();
    ui::onActivation(this, [this] { FormActivate(); });
}

void Tf_Abastecimento::buildControls()
{
    cxPageControl1 = named(new QTabWidget(this), "cxPageControl1");
    auto* page = new QWidget;
    cxPageControl1->addTab(page, "Abastecimento");

    // Controls are made without a parent: the layout adopts them row by row, so the focus
    // chain runs in the order of the form.
    cbFilial = combo("cbFilial", "filial", "fantasia");
    edtPlaca = ui::kit::edit(nullptr, "edtPlaca", "veiculo", "placa");
    edtVeiculo = named(new QLineEdit, "edtVeiculo");
    edtVeiculo->setEnabled(false);
    data = ui::kit::date(nullptr, "data", "Data");
    kmAbs = number("kmAbs", "Hodômetro", "hodometro");
    cbCombustivel = combo("cbCombustivel", "combustivel", "combustival");
    edtQt = number("edtQt", "Quantidade", "qtde");
    edtValor = number("edtValor", "Valor Total", "valortotal");
    // The operation gives the amount its sign; a typed one would turn a debit into a credit.
    edtValor->setSignAllowed(false);
    cbFornecedor = combo("cbFornecedor", "fornecedor", "fantasia");
    cbFunc = combo("cbFunc", "funcionario", "nome");
    edtDocumento = number("edtDocumento", "Nº Documento", "numdoc", ui::NumberEdit::Kind::Whole);
    // Only the value box upper-cases; the other number boxes keep text as typed.
    for (ui::UpperLineEdit* plain : std::initializer_list<ui::UpperLineEdit*> { kmAbs, edtQt, edtDocumento })
        plain->setUpperCase(false);
    ckPago = named(new QCheckBox("Pago com adiantamento"), "ckPago");
    cbConta = combo("cbConta", "conta", "descricao");
    cbOperacao = combo("cbOperacao", "tipooperacaobanco", "descricao");
    cxButton1 = named(new QPushButton("Salvar"), "cxButton1");
    ui::setSaveButton(cxButton1);
    cxButton1->setAutoDefault(false);

    auto* grid = new QGridLayout(page);
    int row = 0;
    const auto add = [&](const QString& label, QWidget* w, int column = 0, int span = 1) {
        auto* l = new QLabel(label);
        l->setBuddy(w);
        grid->addWidget(l, row, column);
        grid->addWidget(w, row, column + 1, 1, span);
    };
    add("Filial", cbFilial, 0, 3);
    ++row;
    add("Placa", edtPlaca);
    grid->addWidget(edtVeiculo, row, 2, 1, 2);
    ++row;
    add("Data", data);
    add("Hodômetro", kmAbs, 2);
    ++row;
    add("Combustivel", cbCombustivel);
    add("Quantidade", edtQt, 2);
    ++row;
    add("Valor Total:", edtValor);
    add("Nº Documento", edtDocumento, 2);
    ++row;
    add("Fornecedor", cbFornecedor, 0, 3);
    ++row;
    add("Colaborador", cbFunc, 0, 3);
    ++row;
    grid->addWidget(ckPago, row, 1, 1, 3);
    ++row;
    add("Conta", cbConta, 0, 3);
    ++row;
    add("Operação", cbOperacao, 0, 3);
    for (const auto& [box, field] : { std::pair<QComboBox*, QString> { cbFilial, "Filial" },
             { cbCombustivel, "Combustivel" }, { cbFornecedor, "Fornecedor" }, { cbFunc, "Colaborador" },
             { cbConta, "Conta" }, { cbOperacao, "Operação" } })
        ui::markLookup(box, field);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row + 1, 1);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cxPageControl1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    outer->addLayout(buttons);
    resize(620, 420);

    // Tab and Enter follow the rows as they are laid out.
    const QList<QWidget*> order { cbFilial, edtPlaca, data, kmAbs, cbCombustivel, edtQt, edtValor, edtDocumento,
        cbFornecedor, cbFunc, ckPago, cbConta, cbOperacao, cxButton1 };
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    edtPlaca->installEventFilter(this);
    unsaved_ = new ui::UnsavedChanges(this);
    connect(cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
}

bool Tf_Abastecimento::eventFilter(QObject* watched, QEvent* e)
{
    // Shown over another window only while open: afterwards it belongs to no one.
    if (watched == this && e->type() == QEvent::Hide) {
        removeEventFilter(this);
        if (QWindow* w = windowHandle())
            w->setTransientParent(nullptr);
    }
    if (watched == edtPlaca && e->type() == QEvent::FocusOut)
        ui::guarded(this, [this] { edtPlacaExit(); });
    return QDialog::eventFilter(watched, e);
}

void Tf_Abastecimento::carregaFilial()
{
    fill(cbFilial, people::BranchStore(db_).names());
}

void Tf_Abastecimento::carregaCombustivel()
{
    fill(cbCombustivel, fleet::FuelStore(db_).names());
}

void Tf_Abastecimento::carregaFunc()
{
    fill(cbFunc, people::EmployeeStore(db_).names());
}

void Tf_Abastecimento::carregaFornec()
{
    fill(cbFornecedor, people::SupplierStore(db_).names());
}

void Tf_Abastecimento::carregaConta()
{
    fill(cbConta, finance::AccountStore(db_).names());
}

void Tf_Abastecimento::carregaOperacao()
{
    fill(cbOperacao, finance::OperationTypeStore(db_).names());
}

void Tf_Abastecimento::limpacampos()
{
    for (QComboBox* box :
        std::initializer_list<QComboBox*> { cbFilial, cbCombustivel, cbFornecedor, cbFunc, cbOperacao, cbConta }) {
        box->setCurrentIndex(-1);
        box->clearEditText();
    }
    for (QLineEdit* box :
        std::initializer_list<QLineEdit*> { edtVeiculo, edtQt, edtDocumento, edtPlaca, edtValor, kmAbs })
        box->clear();
    data->clear();
}

void Tf_Abastecimento::loadLists()
{
    carregaFilial();
    carregaCombustivel();
    carregaFunc();
    carregaFornec();
    carregaConta();
    carregaOperacao();
}

// Branch, plate and vehicle come from the trip and cannot be changed here.
void Tf_Abastecimento::lockTrip(const QString& filial, const QString& placa, const QString& veiculo)
{
    cbFilial->setEditText(filial);
    cbFilial->setEnabled(false);
    edtPlaca->setText(placa);
    edtPlaca->setEnabled(false);
    edtVeiculo->setText(veiculo);
    edtVeiculo->setEnabled(false);
    ckPago->setEnabled(true);
    ckPago->setChecked(false);
}

void Tf_Abastecimento::openWithoutTrip()
{
    codoperacao_ = 0;
    numabastecimento_.clear();
    trip_.reset();
    limpacampos();
    loadLists();
    ckPago->setChecked(false);
    ckPago->setEnabled(false);
    cbFilial->setEnabled(true);
    edtPlaca->setEnabled(true);
    readyForTyping();
}

void Tf_Abastecimento::openForTrip(const FuelingTrip& trip)
{
    codoperacao_ = 1;
    numabastecimento_.clear();
    trip_ = trip;
    limpacampos();
    loadLists();
    lockTrip(trip.filial, trip.placa, trip.veiculo);
    readyForTyping();
}

bool Tf_Abastecimento::openEdit(qint64 idabs)
{
    const auto f = store_.get(idabs);
    if (!f)
        return false;
    codoperacao_ = 2;
    numabastecimento_ = QString::number(idabs);
    trip_.reset();
    limpacampos();
    loadLists();
    lockTrip(f->filial, f->placa, fleet::VehicleStore(db_).nameByPlate(f->placa));
    cbConta->setEditText(f->conta);
    cbOperacao->setEditText(f->operacao);
    data->setDate(f->data);
    // As many decimals as abastecimento.hodometro, qtde and valortotal keep.
    showStored(kmAbs, f->hodometro, 0, 2);
    cbCombustivel->setEditText(f->combustivel);
    showStored(edtQt, f->qtde, 2, 4);
    showStored(edtValor, f->valortotal, 2, 4);
    cbFornecedor->setEditText(f->fornecedor);
    cbFunc->setEditText(f->funcionario);
    edtDocumento->setValue(double(f->numdoc));
    ckPago->setChecked(f->pagoAdiantamento);
    readyForTyping();
    return true;
}

// What an opener filled counts as unchanged, and the caret waits in the first open field.
void Tf_Abastecimento::readyForTyping()
{
    unsaved_->markClean();
    ui::focusFirstField(this);
}

// A modal window blocks every window that is not its own; the entry is its own while shown.
void Tf_Abastecimento::showOver(QWidget* owner)
{
    winId();
    if (QWindow* w = windowHandle(); w && owner)
        w->setTransientParent(owner->window()->windowHandle());
    installEventFilter(this);
    ui::Modality::showModeless(this);
}

void Tf_Abastecimento::FormActivate()
{
    idtrans_ = store_.nextTransactionText();
}

void Tf_Abastecimento::edtPlacaExit()
{
    edtVeiculo->setText(fleet::VehicleStore(db_).nameByPlate(edtPlaca->text()));
}

void Tf_Abastecimento::cxButton1Click()
{
    if (cbFornecedor->currentText().trimmed().isEmpty()) {
        Messages::show("Atenção", "Fornecedo Obrigatorio !", ui::Icon::Critical, ui::Buttons::Ok, this);
        ui::focusField(cbFornecedor);
        return;
    }
    if (codoperacao_ < 0 || codoperacao_ > 2)
        return;
    auto f = readFueling();
    if (!f || !creditConfirmed(*f))
        return;
    try {
        if (codoperacao_ == 2) {
            updateAbastecimento(*f);
            return;
        }
        if (codoperacao_ == 1 && trip_) {
            f->idviagem = trip_->idviagem;
            f->codfilial = trip_->codfilial;
        }
        AbastecimentoIndividual(*f);
    } catch (const data::DbError& e) {
        showDbError(e);
    }
}

// The first box, in the order of the form, whose text cannot be read is named and gets
// the caret; nothing is written.
bool Tf_Abastecimento::fieldsReadable()
{
    return !ui::warnFirstProblem(this,
        { { data, data->check() }, { kmAbs, kmAbs->check() }, { edtQt, edtQt->check() },
            { edtValor, edtValor->check() }, { edtDocumento, edtDocumento->check() } });
}

// A fueling is money paid: an operation that credits the account would add the amount
// instead, so the user confirms it first.
bool Tf_Abastecimento::creditConfirmed(const Fueling& f)
{
    if (!f.booksTransaction())
        return true;
    const auto operation = finance::OperationTypeStore(db_).byName(f.operacao);
    if (!operation || !operation->isCredit())
        return true;
    const QString text = QString("A operação '%1' é um crédito: o abastecimento vai somar R$ %2 à conta em vez de "
                                 "descontar. Salvar assim?")
                             .arg(f.operacao, data::formatNumber(f.valortotal));
    if (Messages::askYesNoDefaultNo("Atenção", text, this))
        return true;
    ui::focusField(cbOperacao);
    return false;
}

std::optional<Fueling> Tf_Abastecimento::readFueling()
{
    if (!fieldsReadable() || !ui::confirmLookups(this))
        return std::nullopt;
    Fueling f;
    f.hodometro = kmAbs->value().value_or(0);
    f.qtde = edtQt->value().value_or(0);
    f.valortotal = edtValor->value().value_or(0);
    f.numdoc = edtDocumento->wholeValue().value_or(0);
    f.filial = cbFilial->currentText();
    f.placa = edtPlaca->text();
    f.data = data->date();
    f.combustivel = cbCombustivel->currentText();
    f.fornecedor = cbFornecedor->currentText();
    f.funcionario = cbFunc->currentText();
    f.pagoAdiantamento = ckPago->isChecked();
    f.conta = cbConta->currentText();
    f.operacao = cbOperacao->currentText();
    return f;
}

void Tf_Abastecimento::AbastecimentoIndividual(const Fueling& f)
{
    const SavedFueling saved = store_.insert(f);
    if (saved.idtransacoes)
        idtrans_ = FuelingStore::transactionText(*saved.idtransacoes);
    finishSave("Abastecimento cadastrado com Sucesso !", saved.idabs, f.idviagem.value_or(0));
}

void Tf_Abastecimento::updateAbastecimento(const Fueling& f)
{
    const auto idabs = data::parseWholeNumber(numabastecimento_);
    if (!idabs)
        throw data::DbError(QString("Número de abastecimento inválido: \"%1\".").arg(numabastecimento_));
    store_.update(*idabs, f);
    const auto stored = store_.get(*idabs);
    finishSave("Abastecimento alterado com Sucesso !", *idabs, stored ? stored->idviagem.value_or(0) : 0);
}

// Everything is written. The entry becomes the edit of what was saved and empties
// before anyone is told: whatever the opener then does, or fails to do, another
// "Salvar" can never store the same fueling twice.
void Tf_Abastecimento::finishSave(const QString& mensagem, qint64 idabs, qint64 idviagem)
{
    codoperacao_ = 2;
    numabastecimento_ = QString::number(idabs);
    trip_.reset();
    Messages::confirmation(mensagem, this);
    limpacampos();
    unsaved_->markClean();
    close();
    emit saved(idabs, idviagem);
}

void Tf_Abastecimento::showDbError(const data::DbError& e)
{
    Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
}

} // namespace tramonel::fueling
