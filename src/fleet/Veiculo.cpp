/*
 * Runs the vehicle registration dialog: five single-tab pages are stacked above one "Salvar"
 * button, and each page holds a two-pair grid of labels and fields. An opener sets up the screen
 * first: openNew clears it, and openEdit fills it from a stored Vehicle. Each opener loads the
 * lookup lists from store_, sets operacao_ and codveiculo_, then marks the screen clean and puts
 * the caret in the first field. "Salvar" checks the required fields, the readable numbers and
 * dates, and the lookups, then reads every widget into a Vehicle and inserts or updates it
 * according to operacao_. The model comes from outside: cxButton2 emits modelListRequested, and
 * setModelo writes the chosen model into the disabled model box.
 */
#include "fleet/Veiculo.h"

#include "data/Funcoes.h"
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

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace tramonel::fleet {

using ui::Messages;

namespace {

// Makes a kit combo whose editor is capped by the length ui::kit sets for table.column, so typed
// text fits the column it is saved to.
ui::UpperComboBox* combo(QWidget* parent, const char* name, const QString& table, const QString& column)
{
    ui::UpperComboBox* box = ui::kit::combo(parent, name);
    ui::kit::setMaxLengthFor(box->lineEdit(), table, column);
    return box;
}

void fill(ui::UpperComboBox* box, const QStringList& items)
{
    box->setItems(items, ui::UpperComboBox::Selection::None);
}

void clearBox(QComboBox* box)
{
    // Setting the index to -1 only drops the selected item; an editable combo keeps its typed
    // text, so that text is cleared too.
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// A label and its field at (row, pair) of a two-pair form.
void add(
    QGridLayout* grid, int row, int pair, const QString& label, QWidget* field, QWidget* shown = nullptr, int span = 1)
{
    // The label sits in column pair*2 and the field in column pair*2+1. The field spans span*2-1
    // columns: with span 1 it takes one column, and with span 2 at pair 0 it takes columns 1 to 3.
    // When `shown` is given, that wrapper goes in the grid while the label's buddy stays `field`.
    auto* l = new QLabel(label, grid->parentWidget());
    l->setBuddy(field);
    grid->addWidget(l, row, pair * 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(shown ? shown : field, row, pair * 2 + 1, 1, span * 2 - 1);
}

QGridLayout* form(QWidget* body)
{
    // Columns 1 and 3 hold the fields. Equal stretch and a 260-pixel minimum keep both pairs the
    // same width.
    auto* grid = new QGridLayout(body);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 260);
    grid->setColumnMinimumWidth(3, 260);
    return grid;
}

} // namespace

Tf_Veiculo::Tf_Veiculo(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , store_(db)
{
    setObjectName("f_Veiculo");
    setWindowTitle("Cadastro de Veiculo");
    buildControls();
}

QTabWidget* Tf_Veiculo::page(const char* name, const QString& caption, QWidget*& body)
{
    // Each section is its own QTabWidget with one tab. The tab's page comes back through `body`,
    // so the caller can build its grid on it.
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(name);
    body = new QWidget(tabs);
    tabs->addTab(body, caption);
    return tabs;
}

void Tf_Veiculo::buildControls()
{
    QWidget* body = nullptr;
    QTabWidget* informacoes = page("cxPageControl1", "Informações", body);
    QGridLayout* grid = form(body);
    edtVeiculo = ui::kit::edit(body, "edtVeiculo", "veiculo", "veiculo");
    edtModelo = new QLineEdit(body);
    edtModelo->setObjectName("edtModelo");
    // Disabled, so the model changes only through setModelo. This is why the required check points
    // at cxButton2 instead of this box.
    edtModelo->setEnabled(false);
    cxButton2 = new QPushButton(body);
    cxButton2->setObjectName("cxButton2");
    cxButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Not an auto-default button, so Enter in the dialog does not open the model list.
    cxButton2->setAutoDefault(false);
    auto* modelRow = new QWidget(body);
    auto* modelLayout = new QHBoxLayout(modelRow);
    modelLayout->setContentsMargins(0, 0, 0, 0);
    modelLayout->addWidget(edtModelo, 1);
    modelLayout->addWidget(cxButton2);
    cbGrupoVeiculo = combo(body, "cbGrupoVeiculo", "grupodeveiculo", "grupo");
    cbEmpresa = ui::kit::combo(body, "cbEmpresa");
    cbCentrodecusto = combo(body, "cbCentrodecusto", "centrodecusto", "centrodecusto");
    cbSituacao = ui::kit::combo(body, "cbSituacao", { "Ativo", "Inativo", "Vendido" });
    ui::kit::setMaxLengthFor(cbSituacao->lineEdit(), "veiculo", "situacao");
    // limpaTela clears this box again, so this text is only seen before an opener runs.
    cbSituacao->setEditText("ATIVO");
    add(grid, 0, 0, "Veículo", edtVeiculo);
    add(grid, 0, 1, "Modelo", edtModelo, modelRow);
    add(grid, 1, 0, "Grupo de veiculo", cbGrupoVeiculo);
    add(grid, 1, 1, "Empresa", cbEmpresa);
    add(grid, 2, 0, "Centro de Custo", cbCentrodecusto);
    add(grid, 2, 1, "Situação", cbSituacao);

    QTabWidget* controle = page("cxPageControl2", "Controle", body);
    grid = form(body);
    ckMotorizado = new QCheckBox("Motorizado", body);
    ckMotorizado->setObjectName("ckMotorizado");
    ckMotorizado->setChecked(true);
    cbMedida = combo(body, "cbMedida", "medida", "unidadedemedida");
    // The check box goes in pair 0's field column with no label, next to the unit of measure in
    // pair 1.
    grid->addWidget(ckMotorizado, 0, 1);
    add(grid, 0, 1, "Unidade de medida", cbMedida);

    QTabWidget* principal = page("cxPageControl3", "Combustivel Principal", body);
    grid = form(body);
    cbCombustivel1 = combo(body, "cbCombustivel1", "combustivel", "combustival");
    edtCapacidade1 = ui::kit::number(body, "edtCapacidade1", "Capacidade do tanque 1", "veiculo", "capacidade1");
    add(grid, 0, 0, "Combustivel", cbCombustivel1);
    add(grid, 0, 1, "Capacidade do tanque", edtCapacidade1);

    QTabWidget* secundario = page("cxPageControl4", "Combustivel Secundario", body);
    grid = form(body);
    cbCombustivel2 = combo(body, "cbCombustivel2", "combustivel", "combustival");
    edtCapacidade2 = ui::kit::number(body, "edtCapacidade2", "Capacidade do tanque 2", "veiculo", "capacidade2");
    add(grid, 0, 0, "Combustivel", cbCombustivel2);
    add(grid, 0, 1, "Capacidade do tanque", edtCapacidade2);
    // Neither capacity can take a sign. An empty capacity is read as 0 (see readVehicle), and
    // zeroIsEmpty shows that 0 as empty again.
    for (ui::NumberEdit* capacity : { edtCapacidade1, edtCapacidade2 }) {
        capacity->setSignAllowed(false);
        // A stored 0 is a tank nobody filled in.
        capacity->setZeroIsEmpty(true);
    }

    QTabWidget* documentacao = page("cxPageControl5", "Documentação", body);
    grid = form(body);
    cbTipoProprietario = combo(body, "cbTipoProprietario", "tipoproprietario", "proprietario");
    edtProprietario = ui::kit::edit(body, "edtProprietario", "veiculo", "nomeproprietario");
    edtPlaca = ui::kit::edit(body, "edtPlaca", "veiculo", "placa");
    edtCidade = ui::kit::edit(body, "edtCidade", "veiculo", "cidade");
    edtUF = ui::kit::edit(body, "edtUF", "veiculo", "uf");
    edtANTT = ui::kit::edit(body, "edtANTT", "veiculo", "rntrcantt");
    dtFabricacao = ui::kit::date(body, "dtFabricacao", "Ano Fabricado");
    dtModelo = ui::kit::date(body, "dtModelo", "Ano Modelo");
    edtRenavam = ui::kit::edit(body, "edtRenavam", "veiculo", "renavam");
    edtChassi = ui::kit::edit(body, "edtChassi", "veiculo", "chassi");
    cbTipo = combo(body, "cbTipo", "tipoveiculo", "tipoveiculo");
    // The vehicle type keeps the case it was typed in, unlike the other combos built here.
    cbTipo->setUpperCase(false);
    edtCor = ui::kit::edit(body, "edtCor", "veiculo", "cor");
    add(grid, 0, 0, "Tipo proprietario", cbTipoProprietario);
    add(grid, 0, 1, "Proprietario", edtProprietario);
    add(grid, 1, 0, "Placa", edtPlaca);
    add(grid, 1, 1, "Cidade", edtCidade);
    add(grid, 2, 0, "UF", edtUF);
    add(grid, 2, 1, "RNTRC-ANTT", edtANTT);
    add(grid, 3, 0, "Ano Fabricado", dtFabricacao);
    add(grid, 3, 1, "Ano Modelo", dtModelo);
    add(grid, 4, 0, "RENAVAM", edtRenavam);
    add(grid, 4, 1, "Nº Chassi", edtChassi);
    add(grid, 5, 0, "Tipo", cbTipo);
    add(grid, 5, 1, "Cor", edtCor);

    Button1 = ui::kit::button(this, "Button1", "Salvar");
    ui::setSaveButton(Button1);

    auto* outer = new QVBoxLayout(this);
    for (QTabWidget* tabs : { informacoes, controle, principal, secundario, documentacao })
        outer->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    outer->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Tab and Enter go down the pages, left to right on each row.
    const QList<QWidget*> order { edtVeiculo, cxButton2, cbGrupoVeiculo, cbEmpresa, cbCentrodecusto, cbSituacao,
        ckMotorizado, cbMedida, cbCombustivel1, edtCapacidade1, cbCombustivel2, edtCapacidade2, cbTipoProprietario,
        edtProprietario, edtPlaca, edtCidade, edtUF, edtANTT, dtFabricacao, dtModelo, edtRenavam, edtChassi, cbTipo,
        edtCor, Button1 };
    // Chains each widget to the next, so focus moves from edtVeiculo to Button1. edtModelo is left
    // out because it is disabled.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Only these combos are tied to lookup lists for ui::confirmLookups. cbSituacao is not in this
    // list.
    for (const auto& [box, field] : { std::pair<QComboBox*, QString> { cbGrupoVeiculo, "Grupo de veiculo" },
             { cbEmpresa, "Empresa" }, { cbCentrodecusto, "Centro de Custo" }, { cbMedida, "Unidade de medida" },
             { cbCombustivel1, "Combustivel" }, { cbCombustivel2, "Combustivel" },
             { cbTipoProprietario, "Tipo proprietario" }, { cbTipo, "Tipo" } })
        ui::markLookup(box, field);

    // Openers mark this tracker clean through readyForTyping, so the values they filled do not
    // count as edits.
    unsaved_ = new ui::UnsavedChanges(this);
    // Both handlers run through ui::guarded rather than being called straight from the signal.
    connect(cxButton2, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { Button1Click(); }); });
}

void Tf_Veiculo::limpaTela()
{
    // Clears the texts, the number boxes included. ckMotorizado goes back to checked, the same
    // default the constructor sets.
    for (QLineEdit* box : std::initializer_list<QLineEdit*> { edtVeiculo, edtModelo, edtCapacidade1, edtCapacidade2,
             edtPlaca, edtProprietario, edtCidade, edtUF, edtRenavam, edtANTT, edtChassi, edtCor })
        box->clear();
    for (QComboBox* box : std::initializer_list<QComboBox*> { cbEmpresa, cbCentrodecusto, cbGrupoVeiculo, cbSituacao,
             cbMedida, cbCombustivel1, cbCombustivel2, cbTipoProprietario, cbTipo })
        clearBox(box);
    ckMotorizado->setChecked(true);
    dtModelo->clear();
    dtFabricacao->clear();
}

void Tf_Veiculo::preencheComboBox()
{
    // A single store_.lists() call feeds every list. Both fuel boxes share the same combustiveis
    // list.
    const VehicleLists l = store_.lists();
    fill(cbEmpresa, l.filiais);
    fill(cbCentrodecusto, l.centrosDeCusto);
    fill(cbGrupoVeiculo, l.grupos);
    fill(cbMedida, l.medidas);
    fill(cbCombustivel1, l.combustiveis);
    fill(cbCombustivel2, l.combustiveis);
    fill(cbTipoProprietario, l.proprietarios);
    fill(cbTipo, l.tipos);
}

void Tf_Veiculo::openNew()
{
    // operacao_ 0 makes "Salvar" insert. codveiculo_ here only holds the number store_ offers:
    // insert replaces it with the number store_.insert returns.
    operacao_ = 0;
    limpaTela();
    const QDate today = QDate::currentDate();
    // Both years start at today, so a new vehicle passes the date checks until the user changes
    // them.
    dtFabricacao->setDate(today);
    dtModelo->setDate(today);
    preencheComboBox();
    codveiculo_ = store_.nextNumber();
    readyForTyping();
}

bool Tf_Veiculo::openEdit(qint64 codveiculo)
{
    const std::optional<Vehicle> v = store_.get(codveiculo);
    // A missing vehicle returns before any widget or state is touched.
    if (!v)
        return false;
    // The lists are loaded first, then preencheCampos writes each stored text into its box.
    preencheComboBox();
    preencheCampos(*v);
    codveiculo_ = codveiculo;
    // operacao_ 1 makes "Salvar" update the vehicle numbered codveiculo_.
    operacao_ = 1;
    readyForTyping();
    return true;
}

void Tf_Veiculo::preencheCampos(const Vehicle& v)
{
    edtVeiculo->setText(v.veiculo);
    edtModelo->setText(v.modelo);
    cbEmpresa->setEditText(v.filial);
    cbCentrodecusto->setEditText(v.centrodecusto);
    cbGrupoVeiculo->setEditText(v.grupo);
    cbSituacao->setEditText(v.situacao);
    cbMedida->setEditText(v.medida);
    ckMotorizado->setChecked(v.motorizado);
    cbCombustivel1->setEditText(v.combustivel1);
    // With zeroIsEmpty set, a stored capacity of 0 shows as an empty box.
    edtCapacidade1->setValue(v.capacidade1);
    cbCombustivel2->setEditText(v.combustivel2);
    edtCapacidade2->setValue(v.capacidade2);
    cbTipoProprietario->setEditText(v.tipoproprietario);
    edtPlaca->setText(v.placa);
    dtModelo->setDate(v.anomodelo);
    dtFabricacao->setDate(v.anofabricado);
    edtProprietario->setText(v.nomeproprietario);
    edtCidade->setText(v.cidade);
    edtUF->setText(v.uf);
    edtRenavam->setText(v.renavam);
    edtANTT->setText(v.rntrcantt);
    edtChassi->setText(v.chassi);
    edtCor->setText(v.cor);
    cbTipo->setEditText(v.tipo);
    // Long texts show from their start, not from where setting them left the caret.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setCursorPosition(0);
}

void Tf_Veiculo::readyForTyping()
{
    unsaved_->markClean();
    ui::focusFirstField(this);
}

void Tf_Veiculo::setModelo(const QString& modelo)
{
    edtModelo->setText(modelo);
}

void Tf_Veiculo::cxButton2Click()
{
    emit modelListRequested();
}

void Tf_Veiculo::Button1Click()
{
    // The checks run in order: required fields, then readable numbers and dates, then lookup
    // confirmation. Any failure returns before anything is written.
    if (!requiredFilled() || !fieldsReadable())
        return;
    if (!ui::confirmLookups(this))
        return;
    const Vehicle v = readVehicle();
    try {
        // Only operacao_ 0 inserts; any other value updates codveiculo_.
        if (operacao_ == 0)
            insert(v);
        else
            updateVeiculo(v);
    } catch (const data::DbError& e) {
        // The screen stays as it was typed, so the user can mend the refused value.
        Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
    }
}

// The first empty required box is named and gets the caret; nothing is written.
bool Tf_Veiculo::requiredFilled()
{
    const auto empty = [](const QString& text) { return text.trimmed().isEmpty(); };
    // Each entry's message is filled only when that field is empty after trimming. The model entry
    // names cxButton2 because edtModelo cannot take focus. The date texts are tested without
    // trimming.
    return !ui::warnFirstProblem(this,
        {
            { edtVeiculo, empty(edtVeiculo->text()) ? "Campo Veiculo Obrigatorio !" : "" },
            { cxButton2, empty(edtModelo->text()) ? "Campo Modelo Obrigatorio !" : "" },
            { cbEmpresa, empty(cbEmpresa->currentText()) ? "Campo Empresa Obrigatorio !" : "" },
            { cbGrupoVeiculo, empty(cbGrupoVeiculo->currentText()) ? "Campo Grupo de Veiculo Obrigatorio !" : "" },
            { cbCentrodecusto, empty(cbCentrodecusto->currentText()) ? "Campo Centro de Custo Obrigatorio !" : "" },
            { cbMedida, empty(cbMedida->currentText()) ? "Campo Unidade de Medida Obrigatorio !" : "" },
            { cbCombustivel1, empty(cbCombustivel1->currentText()) ? "Campo Combustivel1 Obrigatorio !" : "" },
            { edtCapacidade1, empty(edtCapacidade1->text()) ? "Campo Capacidade do tanque 1 Obrigatorio !" : "" },
            { edtPlaca, empty(edtPlaca->text()) ? "Campo Placa Obrigatorio !" : "" },
            { dtFabricacao, dtFabricacao->text().isEmpty() ? "Campo Ano Fabricado Obrigatorio !" : "" },
            { dtModelo, dtModelo->text().isEmpty() ? "Campo Ano Modelo Obrigatorio !" : "" },
        });
}

// A capacity or year that cannot be read is named and gets the caret; nothing is written.
bool Tf_Veiculo::fieldsReadable()
{
    // Each check() result is the message that field gives, and warnFirstProblem stops at the first
    // field that reports one.
    return !ui::warnFirstProblem(this,
        { { edtCapacidade1, edtCapacidade1->check() }, { edtCapacidade2, edtCapacidade2->check() },
            { dtFabricacao, dtFabricacao->check() }, { dtModelo, dtModelo->check() } });
}

Vehicle Tf_Veiculo::readVehicle() const
{
    Vehicle v;
    v.veiculo = edtVeiculo->text();
    v.modelo = edtModelo->text();
    v.grupo = cbGrupoVeiculo->currentText();
    v.filial = cbEmpresa->currentText();
    v.centrodecusto = cbCentrodecusto->currentText();
    v.situacao = cbSituacao->currentText();
    v.medida = cbMedida->currentText();
    v.motorizado = ckMotorizado->isChecked();
    v.combustivel1 = cbCombustivel1->currentText();
    // A capacity left empty is stored as 0. For example, an untouched tank 2 saves capacidade2 =
    // 0, and the next openEdit shows that box empty again.
    v.capacidade1 = edtCapacidade1->value().value_or(0);
    v.combustivel2 = cbCombustivel2->currentText();
    v.capacidade2 = edtCapacidade2->value().value_or(0);
    v.tipoproprietario = cbTipoProprietario->currentText();
    v.nomeproprietario = edtProprietario->text();
    v.placa = edtPlaca->text();
    v.cidade = edtCidade->text();
    v.uf = edtUF->text();
    v.rntrcantt = edtANTT->text();
    v.anofabricado = dtFabricacao->date();
    v.anomodelo = dtModelo->date();
    v.renavam = edtRenavam->text();
    v.chassi = edtChassi->text();
    v.tipo = cbTipo->currentText();
    v.cor = edtCor->text();
    return v;
}

void Tf_Veiculo::insert(const Vehicle& v)
{
    // From here codveiculo_ is the stored number. finishSave emits it, and any later update uses
    // it.
    codveiculo_ = store_.insert(v);
    // Saved: a second "Salvar" rewrites this vehicle instead of storing it twice.
    operacao_ = 1;
    finishSave("Veiculo cadastrado com Sucesso !");
}

void Tf_Veiculo::updateVeiculo(const Vehicle& v)
{
    // codveiculo_ comes from openEdit, or from an earlier insert in this same dialog.
    store_.update(codveiculo_, v);
    finishSave("Veiculo Alterado com Sucesso !");
}

void Tf_Veiculo::finishSave(const QString& mensagem)
{
    // The user confirms the message first. The screen is then marked clean, closed, and only after
    // that is saved emitted with the vehicle's number.
    Messages::confirmation(mensagem, this);
    unsaved_->markClean();
    close();
    emit saved(codveiculo_);
}

} // namespace tramonel::fleet
