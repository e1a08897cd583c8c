#include "fueling/Abastecimento.h"

#include "app/Screens.h"
#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "ui/DateEdit.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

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

QString invalidNumber(const QString& field)
{
    return QString("O campo %1 não contém um número válido !").arg(field);
}

// Empty is 0; anything else must be a number in the Brazilian or the plain form.
std::optional<double> readNumber(const QLineEdit* box, const QString& field)
{
    if (box->text().trimmed().isEmpty())
        return 0.0;
    const auto v = data::parseNumber(box->text());
    if (!v)
        Messages::warning(invalidNumber(field));
    return v;
}

std::optional<qint64> readWhole(const QLineEdit* box, const QString& field)
{
    const auto v = readNumber(box, field);
    if (!v)
        return std::nullopt;
    if (*v != std::floor(*v) || std::fabs(*v) > 1e15) {
        Messages::warning(invalidNumber(field));
        return std::nullopt;
    }
    return static_cast<qint64>(*v);
}

std::optional<qint64> wholeOrNothing(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

Tf_Abastecimento::Tf_Abastecimento(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , store_(screens.db())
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
    if (watched == edtPlaca && e->type() == QEvent::FocusOut)
        ui::guarded(this, [this] { edtPlacaExit(); });
    return QDialog::eventFilter(watched, e);
}

void Tf_Abastecimento::carregaFilial()
{
    fill(cbFilial, store_.branchNames());
}

void Tf_Abastecimento::carregaCombustivel()
{
    fill(cbCombustivel, store_.fuelNames());
}

void Tf_Abastecimento::carregaFunc()
{
    fill(cbFunc, store_.employeeNames());
}

void Tf_Abastecimento::carregaFornec()
{
    fill(cbFornecedor, store_.supplierNames());
}

void Tf_Abastecimento::carregaConta()
{
    fill(cbConta, store_.accountNames());
}

void Tf_Abastecimento::carregaOperacao()
{
    fill(cbOperacao, store_.operationNames());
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

void Tf_Abastecimento::FormActivate()
{
    idtrans_ = store_.nextTransactionText();
}

void Tf_Abastecimento::edtPlacaExit()
{
    edtVeiculo->setText(store_.vehicleName(edtPlaca->text()));
}

void Tf_Abastecimento::cxButton1Click()
{
    if (cbFornecedor->currentText().trimmed().isEmpty()) {
        Messages::show("Atenção", "Fornecedo Obrigatorio !", ui::Icon::Critical, ui::Buttons::Ok, this);
        return;
    }
    if (codoperacao < 0 || codoperacao > 2)
        return;
    const auto f = leCampos();
    if (!f)
        return;
    try {
        if (codoperacao == 0)
            AbastecimentoIndividual(*f);
        else if (codoperacao == 1)
            AbastecimentoViagem(*f);
        else
            updateAbastecimento(*f);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
    }
}

std::optional<Fueling> Tf_Abastecimento::leCampos() const
{
    Fueling f;
    const auto km = readNumber(kmAbs, "Hodômetro");
    if (!km)
        return std::nullopt;
    const auto qt = readNumber(edtQt, "Quantidade");
    if (!qt)
        return std::nullopt;
    const auto valor = readNumber(edtValor, "Valor Total");
    if (!valor)
        return std::nullopt;
    const auto doc = readWhole(edtDocumento, "Nº Documento");
    if (!doc)
        return std::nullopt;
    f.hodometro = *km;
    f.qtde = *qt;
    f.valortotal = *valor;
    f.numdoc = *doc;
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
    numabastecimento = QString::number(saved.idabs);
    if (saved.idtransacoes)
        idtrans_ = FuelingStore::transactionText(*saved.idtransacoes);
    terminaGravacao("Abastecimento cadastrado com Sucesso !");
}

void Tf_Abastecimento::AbastecimentoViagem(Fueling f)
{
    // The trip screen may show another trip by now: what it holds at this moment counts.
    const QString codviagem = trip_.codviagem ? trip_.codviagem() : QString();
    f.idviagem = wholeOrNothing(codviagem);
    f.codfilial = trip_.codFilial ? wholeOrNothing(trip_.codFilial()) : std::nullopt;
    AbastecimentoIndividual(f);
}

void Tf_Abastecimento::updateAbastecimento(const Fueling& f)
{
    const auto idabs = wholeOrNothing(numabastecimento);
    if (!idabs)
        throw data::DbError(QString("Número de abastecimento inválido: \"%1\".").arg(numabastecimento));
    store_.update(*idabs, f);
    terminaGravacao("Abastecimento alterado com Sucesso !");
}

// Everything is written: tell the user, refresh the trip's list, empty the fields and close.
void Tf_Abastecimento::terminaGravacao(const QString& mensagem)
{
    Messages::confirmation(mensagem, this);
    if (codoperacao != 0 && trip_.atualizaAbastecimento && trip_.codviagem)
        trip_.atualizaAbastecimento(trip_.codviagem());
    limpacampos();
    close();
}

void Tf_Abastecimento::mostraErroBanco(const data::DbError& e)
{
    Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
}

} // namespace tramonel::fueling
