/*
 * The trip screen's expense panel has an editor row above the list of the current trip's expenses.
 * Clicking or double-clicking a listed row loads that expense into the editor and switches it to
 * update mode. Salvar checks the fields, then either updates that expense or inserts a new one
 * under idviagem_, keeping each new id for added(). Delete on the list asks for confirmation and
 * removes the row's expense. After every write the list is read again from the store for
 * idviagem_, so setTrip decides both where inserts go and what is reread.
 */
#include "trips/ExpenseEditor.h"

#include "data/Funcoes.h"
#include "data/Rows.h"
#include "people/ItemStore.h"
#include "people/SupplierStore.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace tramonel::trips {

namespace kit = ui::kit;
using ui::guarded;
using ui::Messages;

ExpenseEditor::ExpenseEditor(const data::Database& db, QWidget* parent)
    : QGroupBox("Controle de Despesas", parent)
    , db_(db)
    , store_(db)
{
    dataDespesa = kit::date(this, "dataDespesa", "Data");
    cbItem = kit::combo(this, "cbItem", "item", "item");
    edtQtdeDespesas = kit::number(this, "edtQtdeDespesas", "Qtde", "despesa", "qtde");
    edtValorDespesas = kit::amount(this, "edtValorDespesas", "Valor Total", "despesa", "valor");
    cbFornecedor = kit::combo(this, "cbFornecedor", "fornecedor", "fantasia");
    ui::markLookup(cbItem, "Item");
    ui::markLookup(cbFornecedor, "Fornecedor");
    // An expense row is saved by its own button, apart from the trip around it.
    ui::savesOwnLookups(this);
    ckAdiantamentoDespesa = new QCheckBox("Pag. Adiantamento", this);
    ckAdiantamentoDespesa->setObjectName("ckAdiantamentoDespesa");
    cxButton2 = new QPushButton("Salvar", this);
    cxButton2->setObjectName("cxButton2");
    cxButton2->setAutoDefault(false);
    FD_MemDespesa = kit::listModel(
        this, "FD_MemDespesa", { "Data", "Item", "Qtde", "Valor", "Fornecedor", "Pago Com Adiantamento" });
    using F = ui::CellFormat;
    DBGrid2 = kit::grid(this, "DBGrid2", FD_MemDespesa,
        { { 0, {}, F::Date, 80 }, { 1, {}, F::Text, 300 }, { 2, {}, F::Number, 80 }, { 3, {}, F::Number, 100 },
            { 4, {}, F::Text, 300 }, { 5, {}, F::Text, 180 } });

    auto* v = new QVBoxLayout(this);
    auto* editor = new QGridLayout;
    const QList<QPair<QString, QWidget*>> fields { { "Data", dataDespesa }, { "Item", cbItem },
        { "Qtde", edtQtdeDespesas }, { "Valor Total", edtValorDespesas }, { "Fornecedor", cbFornecedor } };
    // Labels go in row 0 and their fields in row 1, one column per field. With five fields, the
    // check box lands in column 5 and the button in column 6.
    for (int c = 0; c < fields.size(); ++c) {
        editor->addWidget(new QLabel(fields[c].first), 0, c);
        editor->addWidget(fields[c].second, 1, c);
    }
    editor->addWidget(ckAdiantamentoDespesa, 1, int(fields.size()));
    editor->addWidget(cxButton2, 1, int(fields.size()) + 1);
    // Columns 1 and 4 hold the item and supplier combos, the only columns given a stretch, so they
    // share all the spare width.
    editor->setColumnStretch(1, 2);
    editor->setColumnStretch(4, 2);
    v->addLayout(editor);
    v->addWidget(DBGrid2);

    connect(cxButton2, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton2Click(); }); });
    connect(DBGrid2, &QTableView::clicked, this, [this] { guarded(this, [this] { DBGrid2CellClick(); }); });
    // Enter on a row, like a click, loads its expense.
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { guarded(this, [this] { DBGrid2CellClick(); }); });
    // Delete presses on the list reach eventFilter through this filter.
    DBGrid2->installEventFilter(this);
}

bool ExpenseEditor::eventFilter(QObject* watched, QEvent* e)
{
    // Only a release that is not auto-repeated counts, so holding Delete asks just once. The event
    // still goes on to the base filter either way.
    if (watched == DBGrid2 && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete
        && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
        guarded(this, [this] { DBGrid2KeyUp(); });
    return QGroupBox::eventFilter(watched, e);
}

void ExpenseEditor::setTrip(qint64 idviagem)
{
    // Clearing added_ keeps ids inserted for the previous trip from being reported as this trip's.
    idviagem_ = idviagem;
    added_.clear();
}

void ExpenseEditor::carregaCbItem()
{
    cbItem->setItems(people::ItemStore(db_).names());
}

void ExpenseEditor::carregafornec()
{
    cbFornecedor->setItems(people::SupplierStore(db_).activeNames());
}

void ExpenseEditor::clear()
{
    limpaDespesa();
    despesas_.clear();
    FD_MemDespesa->removeRows(0, FD_MemDespesa->rowCount());
    // With the mode and the id both reset, the next save inserts.
    operacaoDespesa = 0;
    despesaEmEdicao_ = 0;
}

void ExpenseEditor::consultaDespesa(const QString& codviagemD)
{
    // The trip's text is turned into its id, and text that is not a number gives 0.
    showExpenses(store_.expenses(codviagemD.toLongLong()));
}

void ExpenseEditor::showExpenses(std::vector<ExpenseRow> rows)
{
    despesas_ = std::move(rows);
    // The editor never goes on to update an expense that is gone or of another trip.
    const bool listed = std::any_of(
        despesas_.begin(), despesas_.end(), [this](const ExpenseRow& r) { return r.iddespesa == despesaEmEdicao_; });
    // An expense loaded for editing that is no longer listed sends the next save back to insert
    // mode; its stale id stays until another row is clicked.
    if (!listed)
        operacaoDespesa = 0;
    FD_MemDespesa->removeRows(0, FD_MemDespesa->rowCount());
    // A missing quantity or value is shown as 0. The advance column shows the stored text as it
    // is.
    for (const ExpenseRow& r : despesas_)
        FD_MemDespesa->appendRow({ kit::cell(r.data), kit::cell(r.item), kit::cell(r.qtde.value_or(0)),
            kit::cell(r.valor.value_or(0)), kit::cell(r.fantasia), kit::cell(r.pagoadiantamento) });
}

std::optional<ExpenseValues> ExpenseEditor::readExpense()
{
    // Each entry pairs a condition, its message and the field to focus. They run in order, so the
    // first empty field among date, item, quantity and value is the one reported. The supplier is
    // not required.
    const std::tuple<bool, const char*, QWidget*> required[]
        = { { dataDespesa->text().isEmpty(), "Data Campo Obrigatorio !", dataDespesa },
              { cbItem->currentText().isEmpty(), "Item Campo Obrigatorio !", cbItem },
              { edtQtdeDespesas->text().isEmpty(), "Qtde Campo Obrigatorio !", edtQtdeDespesas },
              { edtValorDespesas->text().isEmpty(), "Valor Campo Obrigatorio !", edtValorDespesas } };
    for (const auto& [missing, message, field] : required) {
        if (missing)
            return warnAt(message, field);
    }
    // Once all four fields are present, the date's content and then each number's content are
    // checked, and each check stops at its first problem.
    if (const QString problem = kit::dateProblem(dataDespesa); !problem.isEmpty())
        return warnAt(problem, dataDespesa);
    for (ui::NumberEdit* box : { edtQtdeDespesas, edtValorDespesas }) {
        if (const QString problem = kit::numberProblem(box); !problem.isEmpty())
            return warnAt(problem, box);
    }
    // The item and supplier lookups are confirmed last. A refusal there returns with no warning
    // issued from here.
    if (!ui::confirmLookups(this))
        return std::nullopt;
    ExpenseValues v;
    v.data = dataDespesa->date();
    v.qtde = edtQtdeDespesas->value().value_or(0);
    v.valor = edtValorDespesas->value().value_or(0);
    v.item = cbItem->currentText();
    v.fornecedor = cbFornecedor->currentText();
    v.pagoAdiantamento = ckAdiantamentoDespesa->isChecked();
    return v;
}

// Returning nullopt lets readExpense hand back this call's result directly at each failed check.
std::nullopt_t ExpenseEditor::warnAt(const QString& message, QWidget* field)
{
    kit::warnAt(this, message, field);
    return std::nullopt;
}

void ExpenseEditor::cxButton2Click()
{
    // A failed check keeps the mode: once corrected, the clicked expense is updated.
    const auto v = readExpense();
    if (!v)
        return;
    try {
        // Mode 1 updates the expense that was clicked. Any other mode inserts under idviagem_ and
        // keeps the new id for added().
        if (operacaoDespesa == 1)
            store_.updateExpense(despesaEmEdicao_, *v);
        else
            added_.push_back(store_.insertExpense(idviagem_, *v));
    } catch (const data::DbError&) {
        // On a database error the editor keeps its text and mode, so saving again retries the same
        // operation.
        Messages::error("Erro ao Grava Despesa", this);
        return;
    }
    // The list is reread from the store rather than patched. The editor is then emptied and set
    // back to insert.
    consultaDespesa(QString::number(idviagem_));
    limpaDespesa();
    operacaoDespesa = 0;
    despesaEmEdicao_ = 0;
    // Expenses come in runs: the next one starts at its date, ready to be typed over.
    ui::focusField(dataDespesa);
}

void ExpenseEditor::limpaDespesa()
{
    dataDespesa->clear();
    cbItem->setEditText(QString());
    edtQtdeDespesas->clear();
    edtValorDespesas->clear();
    cbFornecedor->setEditText(QString());
    ckAdiantamentoDespesa->setChecked(false);
}

void ExpenseEditor::DBGrid2CellClick()
{
    // currentRow is given the list's size, and a negative row means there is no usable selection,
    // so nothing is loaded.
    const int row = kit::currentRow(DBGrid2, despesas_.size());
    if (row < 0)
        return;
    const ExpenseRow& r = despesas_[std::size_t(row)];
    // Loading a row makes the next save an update of this expense.
    operacaoDespesa = 1;
    despesaEmEdicao_ = r.iddespesa;
    dataDespesa->setDate(r.data);
    cbItem->setEditText(r.item);
    edtQtdeDespesas->setValue(r.qtde.value_or(0));
    edtValorDespesas->setValue(r.valor.value_or(0));
    cbFornecedor->setEditText(r.fantasia);
    // Any stored text other than "N" checks the box, an empty one included.
    ckAdiantamentoDespesa->setChecked(r.pagoadiantamento != "N");
}

void ExpenseEditor::DBGrid2KeyUp()
{
    const int row = kit::currentRow(DBGrid2, despesas_.size());
    if (row < 0)
        return;
    // Cancelling leaves the expense in place.
    if (Messages::show("Confimação !", "Deseja realmente deleta o registro de Despesa ?", ui::Icon::Information,
            ui::Buttons::OkCancel, this)
        != ui::Answer::Ok)
        return;
    try {
        store_.removeExpense(despesas_[std::size_t(row)].iddespesa);
        Messages::confirmation("Despesa excluido com Sucesso !", this);
    } catch (const data::DbError& e) {
        Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
    }
    // The list is reread whether or not the delete worked. If the deleted expense was the one
    // loaded, showExpenses then drops update mode.
    consultaDespesa(QString::number(idviagem_));
}

} // namespace tramonel::trips
