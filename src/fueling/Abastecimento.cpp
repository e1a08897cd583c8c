#include "fueling/Abastecimento.h"

#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "data/Rows.h"
#include "finance/AccountStore.h"
#include "finance/OperationTypeStore.h"
#include "fleet/FuelStore.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "people/SupplierStore.h"
#include "ui/DateEdit.h"
#include "ui/FieldReading.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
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

// A plain number box: what is typed stays as typed.
ui::UpperLineEdit* numberBox(const char* name)
{
    auto* box = named(new ui::UpperLineEdit, name);
    box->setUpperCase(false);
    return box;
}

// A whole number: an empty box reads as 0.
bool readWhole(QWidget* parent, const QLineEdit* box, const QString& field, qint64& out)
{
    double v = 0;
    if (!ui::fields::readNumber(parent, box, field, v))
        return false;
    if (v != std::floor(v) || std::fabs(v) > 1e15) {
        Messages::warning(QString("O campo %1 não contém um número válido !").arg(field), parent);
        return false;
    }
    out = static_cast<qint64>(v);
    return true;
}

// How a stored number shows in its box: a zero as an empty box.
QString shown(double v)
{
    return data::uFuncoes::TFuncoes::retornaBrancoSeZero(data::displayText(v));
}

std::optional<qint64> wholeOrNothing(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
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
}

void Tf_Abastecimento::buildControls()
{
    cxPageControl1 = named(new QTabWidget(this), "cxPageControl1");
    auto* page = new QWidget;
    cxPageControl1->addTab(page, "Abastecimento");

    cbFilial = named(new ui::UpperComboBox, "cbFilial");
    edtPlaca = named(new ui::UpperLineEdit, "edtPlaca");
    edtVeiculo = named(new QLineEdit, "edtVeiculo");
    edtVeiculo->setEnabled(false);
    data = named(new ui::DateEdit, "data");
    kmAbs = numberBox("kmAbs");
    cbCombustivel = named(new ui::UpperComboBox, "cbCombustivel");
    edtQt = numberBox("edtQt");
    edtValor = named(new ui::UpperLineEdit, "edtValor");
    cbFornecedor = named(new ui::UpperComboBox, "cbFornecedor");
    cbFunc = named(new ui::UpperComboBox, "cbFunc");
    edtDocumento = numberBox("edtDocumento");
    ckPago = named(new QCheckBox("Pago com adiantamento"), "ckPago");
    cbConta = named(new ui::UpperComboBox, "cbConta");
    cbOperacao = named(new ui::UpperComboBox, "cbOperacao");
    cxButton1 = named(new QPushButton("Salvar"), "cxButton1");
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
    connect(cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
}

bool Tf_Abastecimento::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        ui::guarded(this, [this] { FormActivate(); });
    return QDialog::event(e);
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

void Tf_Abastecimento::carregaListas()
{
    carregaFilial();
    carregaCombustivel();
    carregaFunc();
    carregaFornec();
    carregaConta();
    carregaOperacao();
}

// Branch, plate and vehicle come from the trip and cannot be changed here.
void Tf_Abastecimento::fixaViagem(const QString& filial, const QString& placa, const QString& veiculo)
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
    carregaListas();
    ckPago->setChecked(false);
    ckPago->setEnabled(false);
    cbFilial->setEnabled(true);
    edtPlaca->setEnabled(true);
}

void Tf_Abastecimento::openForTrip(const FuelingTrip& trip)
{
    codoperacao_ = 1;
    numabastecimento_.clear();
    trip_ = trip;
    limpacampos();
    carregaListas();
    fixaViagem(trip.filial, trip.placa, trip.veiculo);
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
    carregaListas();
    fixaViagem(f->filial, f->placa, fleet::VehicleStore(db_).nameByPlate(f->placa));
    cbConta->setEditText(f->conta);
    cbOperacao->setEditText(f->operacao);
    data->setDate(f->data);
    kmAbs->setText(data::displayText(f->hodometro));
    cbCombustivel->setEditText(f->combustivel);
    edtQt->setText(shown(f->qtde));
    edtValor->setText(shown(f->valortotal));
    cbFornecedor->setEditText(f->fornecedor);
    cbFunc->setEditText(f->funcionario);
    edtDocumento->setText(shown(double(f->numdoc)));
    ckPago->setChecked(f->pagoAdiantamento);
    return true;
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
        return;
    }
    if (codoperacao_ < 0 || codoperacao_ > 2)
        return;
    auto f = leCampos();
    if (!f)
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
        mostraErroBanco(e);
    }
}

std::optional<Fueling> Tf_Abastecimento::leCampos()
{
    namespace fields = ui::fields;
    Fueling f;
    if (!fields::readNumber(this, kmAbs, "Hodômetro", f.hodometro)
        || !fields::readNumber(this, edtQt, "Quantidade", f.qtde)
        || !fields::readAmount(this, edtValor, "Valor Total", f.valortotal)
        || !readWhole(this, edtDocumento, "Nº Documento", f.numdoc))
        return std::nullopt;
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
    terminaGravacao("Abastecimento cadastrado com Sucesso !", saved.idabs, f.idviagem.value_or(0));
}

void Tf_Abastecimento::updateAbastecimento(const Fueling& f)
{
    const auto idabs = wholeOrNothing(numabastecimento_);
    if (!idabs)
        throw data::DbError(QString("Número de abastecimento inválido: \"%1\".").arg(numabastecimento_));
    store_.update(*idabs, f);
    const auto stored = store_.get(*idabs);
    terminaGravacao("Abastecimento alterado com Sucesso !", *idabs, stored ? stored->idviagem.value_or(0) : 0);
}

// Everything is written. The entry becomes the edit of what was saved and empties
// before anyone is told: whatever the opener then does, or fails to do, another
// "Salvar" can never store the same fueling twice.
void Tf_Abastecimento::terminaGravacao(const QString& mensagem, qint64 idabs, qint64 idviagem)
{
    codoperacao_ = 2;
    numabastecimento_ = QString::number(idabs);
    trip_.reset();
    Messages::confirmation(mensagem, this);
    limpacampos();
    close();
    emit saved(idabs, idviagem);
}

void Tf_Abastecimento::mostraErroBanco(const data::DbError& e)
{
    Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
}

} // namespace tramonel::fueling
