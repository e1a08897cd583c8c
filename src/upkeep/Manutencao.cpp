/*
 * A window with three tabs: a paged list of workshop orders, the form for one order with an
 * editable grid of parts and services, and the preventive plans page. Every read and write goes
 * through MaintenanceStore. showOrder fills the form from a stored order, readOrder and readLines
 * check the form and read it back, and store saves it, reloads it and refreshes the list.
 * UnsavedChanges watches only the order form, and showOrder marks the form clean after each load.
 * Openers refill the combo lists, fill the form, switch to the order tab and show the window
 * modeless.
 */
#include "upkeep/Manutencao.h"

#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "data/QueryModel.h"
#include "finance/AccountStore.h"
#include "finance/OperationTypeStore.h"
#include "fleet/Odometer.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/ItemStore.h"
#include "people/SupplierStore.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/RowChoice.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"
#include "upkeep/PlanPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tramonel::upkeep {

using ui::guarded;
using ui::Messages;
namespace kit = ui::kit;

namespace {

// Rows read when the list opens and at each scroll past its end.
constexpr int pageRows = 200;

// Column indices of cxGrid1, in the header order set in buildLinesBox. Columns from QTDE onward
// are right-aligned, and TOTAL is read-only.
enum LineColumn { SERVICO, ITEM, QTDE, VALOR, TOTAL };

QString money(double v)
{
    return data::formatNumber(v);
}

// The cell's text, or "".
QString cellText(const QTableWidget* grid, int row, int column)
{
    // A cell never filled has no item at all, which is why a null item must give "".
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

// qtdeReader_ and valorReader_ are number fields made without a parent. readLines uses them to
// check and parse grid cell text by the same rules as the database columns they name.
Tf_Manutencao::Tf_Manutencao(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
    , store_(db)
    , qtdeReader_(kit::number(nullptr, "qtde", "Quantidade", "manutencaoitem", "qtde"))
    , valorReader_(kit::amount(nullptr, "valorunitario", "Valor Unitário", "manutencaoitem", "valorunitario"))
{
    setObjectName("f_Manutencao");
    setWindowTitle("Manutenção");
    pcManutencao = new QTabWidget(this);
    pcManutencao->setObjectName("pcManutencao");
    pcManutencao->addTab(buildListPage(), "Ordens de Serviço");
    pcManutencao->addTab(buildOrderPage(), "Ordem de Serviço");
    planos_ = new PlanPage(db);
    pcManutencao->addTab(planos_, "Planos Preventivos");
    auto* column = new QVBoxLayout(this);
    column->addWidget(pcManutencao);
    resize(1040, 620);

    // Built after every page exists, because the ignore calls below need the filter and plan
    // widgets, and showOrder on the last line calls markClean on it.
    unsaved_ = new ui::UnsavedChanges(this);
    // Filters and the plans page are no typed work of the order.
    for (QWidget* w : filter_->findChildren<QWidget*>())
        unsaved_->ignore(w);
    unsaved_->ignore(edtFiltroPlaca);
    unsaved_->ignore(cbSituacao);
    for (QWidget* w : planos_->findChildren<QWidget*>())
        unsaved_->ignore(w);
    showOrder(std::nullopt, MaintenanceOrder {});
}

Tf_Manutencao::~Tf_Manutencao() = default;

QWidget* Tf_Manutencao::buildListPage()
{
    auto* page = new QWidget;
    page->setObjectName("tsOrdens");
    auto* top = new QHBoxLayout;
    filter_ = new ui::BranchPeriodFilter(db_, ui::BranchPeriodFilter::Period::Dates, page);
    edtFiltroPlaca = kit::edit(page, "edtFiltroPlaca", "veiculo", "placa", 90);
    cbSituacao = kit::combo(page, "cbSituacao", { "Todas", orderOpen, orderClosed });
    cbSituacao->setEditable(false);
    cbSituacao->setCurrentIndex(0);
    auto* pesquisar = kit::button(page, "btnPesquisar", "Pesquisar");
    top->addWidget(filter_);
    top->addWidget(kit::caption("Pla&ca:", edtFiltroPlaca));
    top->addWidget(edtFiltroPlaca);
    top->addWidget(kit::caption("&Situação:", cbSituacao));
    top->addWidget(cbSituacao);
    top->addWidget(pesquisar);
    top->addStretch();

    // Loads pageRows rows at a time. A failed fetch is shown as an error message instead of
    // leaving the grid silently short.
    Q_Manutencao = new data::QueryModel(db_, {}, this);
    Q_Manutencao->setObjectName("Q_Manutencao");
    Q_Manutencao->setPageSize(pageRows);
    connect(Q_Manutencao, &data::QueryModel::fetchFailed, this, [this](const QString& t) { Messages::error(t, this); });
    using F = ui::CellFormat;
    // Column specs by position: id, plate, branch, type, entry, exit, km, state, workshop, total.
    // This matches the order of listStatement's SELECT.
    grdOrdens = kit::grid(page, "grdOrdens", Q_Manutencao,
        { { 0, {}, F::Integer, 60 }, { 1, {}, F::Text, 80 }, { 2, {}, F::Text, 140 }, { 3, {}, F::Text, 90 },
            { 4, {}, F::Date, 80 }, { 5, {}, F::Date, 80 }, { 6, {}, F::Integer, 80 }, { 7, {}, F::Text, 80 },
            { 8, {}, F::Text, 160 }, { 9, {}, F::Money, 100 } });
    Q_Manutencao->setStatement(MaintenanceStore::listStatement({}));

    auto* nova = kit::button(page, "btnNova", "Nova OS");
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
    v->addWidget(grdOrdens, 1);
    v->addLayout(buttons);

    connect(pesquisar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPesquisarClick(); }); });
    connect(nova, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnNovaClick(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnAlterarClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnExcluirClick(); }); });
    connect(exportar, &QPushButton::clicked, this, [this] { guarded(this, [this] { ui::exportGrid(grdOrdens); }); });
    // Choosing a row only re-enables Alterar and Excluir; opening an order takes a button or a
    // double click.
    ui::onRowChosen(grdOrdens, this, [this](const QModelIndex&) { refreshButtons(); });
    connect(grdOrdens, &QTableView::doubleClicked, this, [this] { guarded(this, [this] { btnAlterarClick(); }); });
    return page;
}

QWidget* Tf_Manutencao::buildOrderPage()
{
    auto* page = new QWidget;
    page->setObjectName("tsOrdem");
    auto* dados = new QGroupBox("Ordem de Serviço", page);
    auto* g = new QGridLayout(dados);
    // Shows the stored id and stays empty for a new order. It is read-only because the id comes
    // from save.
    edtOrdem = kit::edit(dados, "edtOrdem", 90);
    edtOrdem->setMaximumWidth(120);
    edtOrdem->setReadOnly(true);
    edtOrdem->setFocusPolicy(Qt::NoFocus);
    cbFilial = kit::combo(dados, "cbFilial", "filial", "fantasia");
    cbFilial->setMinimumWidth(240);
    cbTipo = kit::combo(dados, "cbTipo", { preventive, corrective });
    cbTipo->setEditable(false);
    edtPlaca = kit::edit(dados, "edtPlaca", "veiculo", "placa", 90);
    cbFornecedor = kit::combo(dados, "cbFornecedor", "fornecedor", "fantasia");
    dtEntrada = kit::date(dados, "dtEntrada", "Entrada");
    dtSaida = kit::date(dados, "dtSaida", "Saída");
    edtKm = kit::number(dados, "edtKm", "Km", "manutencao", "hodometro", ui::NumberEdit::Kind::Kilometres);
    edtDescricao = kit::edit(dados, "edtDescricao", "manutencao", "descricao");
    cbConta = kit::combo(dados, "cbConta", "conta", "descricao");
    cbOperacao = kit::combo(dados, "cbOperacao", "tipooperacaobanco", "descricao");
    lblSituacao = new QLabel(dados);
    lblSituacao->setObjectName("lblSituacao");
    kit::field(g, 0, 0, "Nº OS:", edtOrdem);
    kit::field(g, 0, 1, "&Filial:", cbFilial);
    kit::field(g, 0, 2, "&Tipo:", cbTipo);
    kit::field(g, 1, 0, "&Placa:", edtPlaca);
    kit::field(g, 1, 1, "F&ornecedor:", cbFornecedor, 3);
    kit::field(g, 2, 0, "&Entrada:", dtEntrada);
    kit::field(g, 2, 1, "Saíd&a:", dtSaida);
    kit::field(g, 2, 2, "&Km:", edtKm);
    kit::field(g, 3, 0, "Ser&viço:", edtDescricao, 5);
    kit::field(g, 4, 0, "Co&nta:", cbConta, 2);
    kit::field(g, 4, 2, "Ope&ração:", cbOperacao);
    g->addWidget(lblSituacao, 0, 6);
    // These four combos hold names that readOrder turns back into codes with idByName.
    for (const auto& [box, name] : { std::pair<QComboBox*, QString> { cbFilial, "Filial" },
             { cbFornecedor, "Fornecedor" }, { cbConta, "Conta" }, { cbOperacao, "Operação" } })
        ui::markLookup(box, name);

    btnGravar = kit::button(page, "btnGravar", "Gravar");
    ui::setSaveButton(btnGravar);
    btnFechar = kit::button(page, "btnFechar", "Fechar OS");
    btnReabrir = kit::button(page, "btnReabrir", "Reabrir OS");
    auto* novo = kit::button(page, "btnNovo", "Nova OS");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : { novo, btnGravar, btnFechar, btnReabrir })
        buttons->addWidget(b);

    auto* v = new QVBoxLayout(page);
    v->addWidget(dados);
    v->addWidget(buildLinesBox(page), 1);
    v->addLayout(buttons);

    connect(novo, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnNovaClick(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnGravarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnFecharClick(); }); });
    connect(btnReabrir, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnReabrirClick(); }); });
    return page;
}

QWidget* Tf_Manutencao::buildLinesBox(QWidget* parent)
{
    auto* itens = new QGroupBox("Peças e Serviços", parent);
    cxGrid1 = kit::grid(itens, "cxGrid1", { "Serviço", "Item", "Quantidade", "Valor Unitário", "Total" });
    cxGrid1->horizontalHeader()->setSectionResizeMode(SERVICO, QHeaderView::Stretch);
    cxGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    lblTotal = new QLabel("Total: 0,00", itens);
    lblTotal->setObjectName("lblTotal");
    lblTotal->setAlignment(Qt::AlignRight);
    QFont bold = lblTotal->font();
    bold.setBold(true);
    lblTotal->setFont(bold);
    auto* incluir = kit::button(itens, "btnIncluirLinha", "Incluir Linha");
    auto* excluir = kit::button(itens, "btnExcluirLinha", "Remover Linha");
    auto* row = new QHBoxLayout;
    row->addWidget(incluir);
    row->addWidget(excluir);
    row->addStretch();
    row->addWidget(lblTotal);
    auto* v = new QVBoxLayout(itens);
    v->addWidget(cxGrid1, 1);
    v->addLayout(row);
    // Appends a blank line and puts the cursor in its service cell so the user can type at once.
    connect(incluir, &QPushButton::clicked, this, [this] {
        addLine({}, {});
        cxGrid1->setCurrentCell(cxGrid1->rowCount() - 1, SERVICO);
        cxGrid1->setFocus();
    });
    // Removes the current row, if one is selected, and recomputes the line totals and the label.
    connect(excluir, &QPushButton::clicked, this, [this] {
        if (cxGrid1->currentRow() >= 0)
            cxGrid1->removeRow(cxGrid1->currentRow());
        refreshTotal();
    });
    // Only quantity or unit value edits change totals. refreshTotal writes the TOTAL cells under a
    // signal blocker, so its own writes do not fire this handler again.
    connect(cxGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == QTDE || item->column() == VALOR)
            refreshTotal();
    });
    return itens;
}

void Tf_Manutencao::loadLists()
{
    // Keeps the typed text across the refill, so reloading the lists never clears a name already
    // shown.
    const auto fill = [](ui::UpperComboBox* box, const QStringList& items) {
        const QString text = box->currentText();
        box->setItems(items, ui::UpperComboBox::Selection::None);
        box->setEditText(text);
    };
    fill(cbFilial, people::BranchStore(db_).names());
    fill(cbFornecedor, people::SupplierStore(db_).names());
    fill(cbConta, finance::AccountStore(db_).names());
    fill(cbOperacao, finance::OperationTypeStore(db_).names());
}

// Fills the order page with `o` (a new order when there is no id) and counts it as saved.
void Tf_Manutencao::showOrder(std::optional<qint64> id, const MaintenanceOrder& o)
{
    // situacao_ is kept so that readOrder saves the order in its current state, and the buttons
    // read it to tell a closed order.
    current_ = id;
    situacao_ = o.situacao;
    const OrderNames names = store_.names(o);
    edtOrdem->setText(id ? QString::number(*id) : QString());
    cbFilial->setEditText(names.filial);
    cbTipo->setCurrentText(o.tipo);
    edtPlaca->setText(names.placa);
    cbFornecedor->setEditText(names.fornecedor);
    dtEntrada->setDate(o.dataentrada);
    dtSaida->setDate(o.datasaida);
    edtKm->setValue(o.hodometro);
    edtDescricao->setText(o.descricao);
    cbConta->setEditText(names.conta);
    cbOperacao->setEditText(names.operacao);
    cxGrid1->setRowCount(0);
    // names.itens has one entry per line; value(i) gives "" should a line have no entry.
    for (qsizetype i = 0; i < o.itens.size(); ++i)
        addLine(o.itens[i], names.itens.value(i));
    refreshTotal();
    // A closed order disables saving and closing, enables reopening, and makes the line grid
    // read-only.
    const bool closed = o.situacao == orderClosed;
    lblSituacao->setText(closed ? "FECHADA" : (id ? "ABERTA" : "NOVA"));
    for (QWidget* w : std::initializer_list<QWidget*> { btnGravar, btnFechar })
        w->setEnabled(!closed);
    btnReabrir->setEnabled(closed);
    cxGrid1->setEditTriggers(closed ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
    unsaved_->markClean();
}

void Tf_Manutencao::addLine(const ServiceLine& line, const QString& itemName)
{
    // Signals are blocked so that filling cells does not trigger itemChanged and a total refresh
    // for each cell.
    const QSignalBlocker quiet(cxGrid1);
    const int row = cxGrid1->rowCount();
    cxGrid1->insertRow(row);
    // A blank line (no service and quantity 0) shows empty quantity and value cells instead of
    // zeros. openNewFor's line, with quantity 1, still shows its numbers.
    const bool blank = line.servico.isEmpty() && line.qtde == 0;
    const QStringList cells { line.servico, itemName, blank ? QString() : data::formatNumber(line.qtde),
        blank ? QString() : money(line.valorunitario), QString() };
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c >= QTDE)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // TOTAL is computed by refreshTotal and left empty here.
        if (c == TOTAL)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        cxGrid1->setItem(row, c, item);
    }
}

void Tf_Manutencao::refreshTotal()
{
    const QSignalBlocker quiet(cxGrid1);
    double sum = 0;
    for (int r = 0; r < cxGrid1->rowCount(); ++r) {
        const double line = data::parseNumber(cellText(cxGrid1, r, QTDE)).value_or(0)
            * data::parseNumber(cellText(cxGrid1, r, VALOR)).value_or(0);
        if (QTableWidgetItem* item = cxGrid1->item(r, TOTAL))
            item->setText(money(line));
        sum += line;
    }
    lblTotal->setText("Total: " + money(sum));
}

void Tf_Manutencao::refreshButtons()
{
    const bool chosen = chosenOrder().has_value();
    btnAlterar->setEnabled(chosen);
    btnExcluir->setEnabled(chosen);
}

std::optional<qint64> Tf_Manutencao::chosenOrder() const
{
    const QModelIndex i = grdOrdens->currentIndex();
    // An index past the rows loaded so far counts as no choice.
    if (!i.isValid() || i.row() >= Q_Manutencao->rows().count())
        return std::nullopt;
    return Q_Manutencao->rows().id(i.row(), "idmanutencao");
}

// Openers.

void Tf_Manutencao::openNew()
{
    loadLists();
    MaintenanceOrder o;
    // A new order is entered today unless the user changes the date.
    o.dataentrada = QDate::currentDate();
    showOrder(std::nullopt, o);
    pcManutencao->setCurrentIndex(1);
    ui::Modality::showModeless(this);
    ui::focusField(cbFilial);
}

bool Tf_Manutencao::openEdit(qint64 idmanutencao)
{
    const auto o = store_.get(idmanutencao);
    // The order was deleted elsewhere; nothing is loaded or shown, and the caller decides what to
    // tell the user.
    if (!o)
        return false;
    loadLists();
    showOrder(idmanutencao, *o);
    pcManutencao->setCurrentIndex(1);
    ui::Modality::showModeless(this);
    ui::focusField(cbFilial);
    return true;
}

// Opens a preventive order prefilled for the vehicle, with the vehicle's branch, the service as
// the description, and one line of quantity 1 at value 0.
void Tf_Manutencao::openNewFor(qint64 codveiculo, const QString& servico)
{
    loadLists();
    MaintenanceOrder o;
    o.codveiculo = codveiculo;
    o.codfilial = fleet::VehicleStore(db_).branchOf(codveiculo); // the clerk may still change it
    o.tipo = preventive;
    o.dataentrada = QDate::currentDate();
    o.descricao = servico;
    o.itens = { { servico, std::nullopt, 1, 0 } };
    showOrder(std::nullopt, o);
    // The order is asked for, not yet typed: leaving it asks before it is lost.
    unsaved_->markClean();
    pcManutencao->setCurrentIndex(1);
    ui::Modality::showModeless(this);
    ui::focusField(cbFilial);
}

void Tf_Manutencao::openNewFor(const QString& placa, const QString& servico)
{
    // An unknown plate gives codveiculo 0, which names leaves blank, so the plate is typed in
    // afterwards. markClean then runs again because setText counts as a change.
    openNewFor(fleet::VehicleStore(db_).idByPlate(placa).value_or(0), servico);
    edtPlaca->setText(placa);
    unsaved_->markClean();
}

// Handlers.

void Tf_Manutencao::btnPesquisarClick()
{
    consulta();
}

void Tf_Manutencao::consulta()
{
    MaintenanceFilter f;
    // When the branch or the dates are not valid, the list is left unchanged.
    if (!filter_->readBranch(f.codfilial) || !filter_->readDates(true))
        return;
    f.from = filter_->from();
    f.until = filter_->to();
    f.placa = edtFiltroPlaca->text().trimmed();
    // Index 0 is "Todas", which means no state filter.
    if (cbSituacao->currentIndex() > 0)
        f.situacao = cbSituacao->currentText();
    Q_Manutencao->open(MaintenanceStore::listStatement(f));
    // Selects the first row so that Alterar and Excluir apply to something right away.
    if (Q_Manutencao->rowCount() > 0)
        grdOrdens->setCurrentIndex(Q_Manutencao->index(0, 0));
    refreshButtons();
}

void Tf_Manutencao::btnNovaClick()
{
    // Only asks about losing changes while the order tab is showing.
    if (pcManutencao->currentIndex() == 1 && !unsaved_->confirmLeave())
        return;
    openNew();
}

void Tf_Manutencao::btnAlterarClick()
{
    const auto id = chosenOrder();
    if (!id)
        return;
    // Asks before leaving even from the list tab, because the form may still hold unsaved typing.
    if (!unsaved_->confirmLeave())
        return;
    if (!openEdit(*id))
        Messages::warning(QString("A ordem de serviço %1 não existe mais.").arg(*id), this);
}

void Tf_Manutencao::btnExcluirClick()
{
    const auto id = chosenOrder();
    if (!id)
        return;
    if (!Messages::askYesNoByLetter("Confirmação",
            QString("Excluir a ordem de serviço %1 com suas peças, serviços e a transação bancária?").arg(*id), this))
        return;
    store_.remove(*id);
    // If the form shows the removed order, it is replaced by an empty new one so a later save
    // cannot reach a deleted id.
    if (current_ == id)
        showOrder(std::nullopt, MaintenanceOrder {});
    Q_Manutencao->refresh();
    refreshButtons();
}

bool Tf_Manutencao::readLines(MaintenanceOrder& o)
{
    const people::ItemStore items(db_);
    for (int r = 0; r < cxGrid1->rowCount(); ++r) {
        ServiceLine l;
        l.servico = cellText(cxGrid1, r, SERVICO).toUpper();
        const QString item = cellText(cxGrid1, r, ITEM).toUpper();
        const QString qtde = cellText(cxGrid1, r, QTDE);
        const QString valor = cellText(cxGrid1, r, VALOR);
        // Rows with all four cells empty are skipped instead of rejected.
        if (l.servico.isEmpty() && item.isEmpty() && qtde.isEmpty() && valor.isEmpty())
            continue; // a line left blank
        // Reports the first problem with its 1-based line number, moves to the order tab and
        // focuses the cell at fault. It returns false so each check can end readLines directly.
        const auto warnAt = [&](int column, const QString& text) {
            Messages::warning(QString("Linha %1: %2").arg(r + 1).arg(text), this);
            pcManutencao->setCurrentIndex(1);
            cxGrid1->setCurrentCell(r, column);
            cxGrid1->setFocus();
            return false;
        };
        if (l.servico.isEmpty())
            return warnAt(SERVICO, "informe o serviço.");
        if (l.servico.size() > 100)
            return warnAt(SERVICO, "o serviço tem mais de 100 caracteres.");
        // A named item must match a registered item exactly after upper-casing; an empty item cell
        // leaves coditem empty.
        if (!item.isEmpty()) {
            l.coditem = items.idByName(item);
            if (!l.coditem)
                return warnAt(ITEM, QString("o item '%1' não está cadastrado.").arg(item));
        }
        qtdeReader_->setText(qtde);
        valorReader_->setText(valor);
        if (const QString p = qtdeReader_->check(); !p.isEmpty())
            return warnAt(QTDE, p);
        if (const QString p = valorReader_->check(); !p.isEmpty())
            return warnAt(VALOR, p);
        // A quantity that yields no value is taken as 1, and a missing unit value as 0.
        l.qtde = qtdeReader_->value().value_or(1);
        l.valorunitario = valorReader_->value().value_or(0);
        o.itens << l;
    }
    return true;
}

std::optional<MaintenanceOrder> Tf_Manutencao::readOrder()
{
    // Field checks come first, then plate, entry date, lines and lookups. Only once everything
    // passes are the names turned into codes, so a failure never returns a half-read order.
    if (ui::warnFirstProblem(
            this, { { dtEntrada, dtEntrada->check() }, { dtSaida, dtSaida->check() }, { edtKm, edtKm->check() } }))
        return std::nullopt;
    MaintenanceOrder o;
    // Saving keeps the stored state, so an order saved from the form stays as it was, while a new
    // order starts open.
    o.situacao = situacao_.isEmpty() ? QString(orderOpen) : situacao_;
    const auto plate = fleet::VehicleStore(db_).idByPlate(edtPlaca->text().trimmed());
    if (!plate) {
        kit::warnAt(this,
            edtPlaca->text().trimmed().isEmpty() ? QString("Informe a placa do veículo.")
                                                 : QString("A placa '%1' não está cadastrada.").arg(edtPlaca->text()),
            edtPlaca);
        return std::nullopt;
    }
    if (dtEntrada->isEmpty()) {
        kit::warnAt(this, "Informe a data de entrada.", dtEntrada);
        return std::nullopt;
    }
    if (!readLines(o) || !ui::confirmLookups(this))
        return std::nullopt;
    o.codveiculo = *plate;
    o.codfilial = people::BranchStore(db_).idByName(cbFilial->currentText());
    o.tipo = cbTipo->currentText();
    o.dataentrada = dtEntrada->date();
    o.datasaida = dtSaida->date();
    o.hodometro = edtKm->value();
    o.codfornec = people::SupplierStore(db_).idByName(cbFornecedor->currentText());
    o.descricao = edtDescricao->text().trimmed();
    o.idconta = finance::AccountStore(db_).idByName(cbConta->currentText());
    o.idoperacao = finance::OperationTypeStore(db_).idByName(cbOperacao->currentText());
    return o;
}

// Writes the order with its lines and transaction; on failure the form keeps what was typed.
void Tf_Manutencao::store(const MaintenanceOrder& o, const QString& done)
{
    SavedOrder saved;
    try {
        // current_ empty means insert, and a set id means rewrite.
        saved = store_.save(current_, o);
    } catch (const data::DbError& e) {
        // On a database error the message is translated for the user and the form keeps what was
        // typed.
        Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
        return;
    }
    // Reloads from the store so the form shows the stored values, such as upper-cased services and
    // the new id, and counts them as saved.
    showOrder(saved.idmanutencao, *store_.get(saved.idmanutencao));
    // Refreshes the list only when it has been opened.
    if (Q_Manutencao->isActive())
        Q_Manutencao->refresh();
    Messages::confirmation(done.arg(saved.idmanutencao), this);
    emit this->saved(saved.idmanutencao);
}

void Tf_Manutencao::btnGravarClick()
{
    // Closed orders cannot be saved from the form; they have to be reopened first.
    if (situacao_ == orderClosed)
        return;
    if (const auto o = readOrder())
        store(*o, "Ordem de serviço %1 gravada com sucesso !");
}

// A reading below the vehicle's last one is most likely a slip: the user sees both.
bool Tf_Manutencao::odometerConfirmed(const MaintenanceOrder& o)
{
    const auto last = fleet::Odometer(db_).of(o.codveiculo).current;
    // Passes when the vehicle has no reading, no km was typed, or the km is at least the last
    // reading. With a last reading of 120000 and 12000 typed, the user is asked, with No as the
    // default.
    if (!last || !o.hodometro || *o.hodometro >= last->km)
        return true;
    const QString text = QString("O Km informado (%1) é menor que a última leitura do veículo (%2 em %3). "
                                 "Fechar a OS assim mesmo?")
                             .arg(data::formatNumber(*o.hodometro, 0), data::formatNumber(last->km, 0),
                                 last->date.toString("dd/MM/yyyy"));
    if (Messages::askYesNoDefaultNo("Atenção", text, this))
        return true;
    // Refusing keeps the order open and returns focus to Km for correction.
    ui::focusField(edtKm);
    return false;
}

void Tf_Manutencao::btnFecharClick()
{
    if (situacao_ == orderClosed)
        return;
    auto o = readOrder();
    if (!o)
        return;
    // Closing needs an exit date and a km reading that the plain save does not require.
    if (dtSaida->isEmpty()) {
        kit::warnAt(this, "Para fechar a OS informe a data de saída.", dtSaida);
        return;
    }
    if (!o->hodometro) {
        kit::warnAt(this, "Para fechar a OS informe o Km do veículo na saída.", edtKm);
        return;
    }
    if (o->datasaida < o->dataentrada) {
        kit::warnAt(this, "A data de saída é anterior à data de entrada.", dtSaida);
        return;
    }
    if (!odometerConfirmed(*o))
        return;
    // The whole form is saved with the closed state in a single save, not through
    // MaintenanceStore::close.
    o->situacao = orderClosed;
    store(*o, "Ordem de serviço %1 fechada com sucesso !");
}

void Tf_Manutencao::btnReabrirClick()
{
    // Only a stored order that is closed can be reopened.
    if (!current_ || situacao_ != orderClosed)
        return;
    if (!Messages::askYesNoByLetter("Confirmação",
            QString("A ordem de serviço %1 está fechada. Deseja reabri-la? A data de saída e o Km serão apagados.")
                .arg(*current_),
            this))
        return;
    store_.reopen(*current_);
    // reopen writes only the state columns, and this reload replaces the form, so other edits
    // typed since the last save are dropped.
    showOrder(current_, *store_.get(*current_));
    if (Q_Manutencao->isActive())
        Q_Manutencao->refresh();
    ui::focusField(cbFilial);
}

} // namespace tramonel::upkeep
