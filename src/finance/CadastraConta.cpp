/*
 * Dialog for registering and deleting bank accounts. The combo box holds BankStore's choices, with
 * each bank's identifier as item data. Cadastrar builds a NewAccount from the chosen bank and the
 * three boxes. Excluir deletes the grid's current account unless something still names it.
 * unsaved_ is marked clean after a save and after a show the program makes, since both change
 * fields without user input.
 */
#include "finance/CadastraConta.h"

#include "data/QueryModel.h"
#include "finance/AccountStore.h"
#include "finance/BankStore.h"
#include "ui/ButtonKeys.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tramonel::finance {

using ui::guarded;
using ui::Messages;

namespace {

void inform(const QString& text, QWidget* parent)
{
    Messages::show(QString(), text, ui::Icon::Information, ui::Buttons::Ok, parent);
}

// A box with a hint, in the program's look; Enter moves on.
template <class Edit> Edit* hinted(Edit* e, const char* name, const QString& hint)
{
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setToolTip(hint);
    return e;
}

} // namespace

Tf_CadastraConta::Tf_CadastraConta(const data::Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , db_(db)
    , q_Contas(new data::QueryModel(db, AccountStore::listStatement(), this))
{
    setObjectName("f_CadastraConta");
    setWindowTitle("Cadastro de Conta / Banco");
    q_Contas->setObjectName("q_Contas");

    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setToolTip("Banco");
    DBLookupComboBox1->setPlaceholderText("Banco");
    DBLookupComboBox1->setMinimumWidth(220);
    // Agency and number keep their case: the description repeats them exactly as typed.
    Edit1 = hinted(new ui::UpperLineEdit(this), "Edit1", "Agencia");
    Edit1->setUpperCase(false);
    ui::kit::setMaxLengthFor(Edit1, "conta", "agencia");
    Edit2 = hinted(new ui::UpperLineEdit(this), "Edit2", "Conta");
    Edit2->setUpperCase(false);
    ui::kit::setMaxLengthFor(Edit2, "conta", "conta");
    Edit3 = hinted(new ui::UpperLineEdit(this), "Edit3", "Titular");
    ui::kit::setMaxLengthFor(Edit3, "conta", "titular");

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(q_Contas);
    using F = ui::CellFormat;
    // Columns 0 to 5 follow the statement's first six fields. idbanco and banco, at 6 and 7, are
    // set with width 0 and the trailing true.
    ui::setupGrid(DBGrid1,
        { { 0, "Id.Conta", F::Text, 60 }, { 1, "Banco", F::Text, 200 }, { 2, "Agência", F::Text, 70 },
            { 3, "Conta", F::Text, 110 }, { 4, "Descrição da Conta", F::Text, 200 }, { 5, "Titular", F::Text, 250 },
            { 6, "IDBANCO", F::Text, 0, true }, { 7, "BANCO", F::Text, 0, true } });
    SpeedButton2 = ui::kit::textButton(this, "SpeedButton2", "Excluir");
    SpeedButton1 = ui::kit::textButton(this, "SpeedButton1", "Cadastrar");
    ui::setSaveButton(SpeedButton1);

    auto* fields = new QGridLayout;
    fields->addWidget(DBLookupComboBox1, 0, 0, 1, 3);
    fields->addWidget(Edit1, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(Edit3, 1, 2);
    fields->setColumnStretch(2, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(SpeedButton2);
    bar->addStretch();
    bar->addWidget(SpeedButton1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addWidget(DBGrid1, 1);
    page->addLayout(bar);
    setFixedSize(980, 440);
    // The watcher is kept in unsaved_ so that the save and show code can mark the dialog clean.
    unsaved_ = new ui::UnsavedChanges(this);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton2Click(); }); });
    guarded(this, [this] { q_Contas->open(); });
}

void Tf_CadastraConta::showEvent(QShowEvent* e)
{
    guarded(this, [this] {
        // Banks are reloaded on each show, so a bank added in the bank dialog since the last show
        // is offered.
        loadBanks();
        q_Contas->open();
    });
    // The bank the list puts first is no choice of the user's.
    if (!e->spontaneous())
        unsaved_->markClean();
    QDialog::showEvent(e);
}

void Tf_CadastraConta::loadBanks()
{
    // The chosen bank's identifier is kept first, because clear() drops the items along with their
    // data.
    const QVariant chosen = DBLookupComboBox1->currentData();
    DBLookupComboBox1->clear();
    for (const BankChoice& b : BankStore(db_).choices())
        DBLookupComboBox1->addItem(b.descricao, b.idbanco);
    // The bank chosen before stays chosen while it exists; otherwise the first.
    const int again = chosen.isValid() ? DBLookupComboBox1->findData(chosen) : -1;
    // Example: with bank 4 chosen and banks 1, 2 and 4 reloaded, index 2 is chosen again. If bank
    // 4 is gone, index 0 is chosen; with no banks at all, -1.
    DBLookupComboBox1->setCurrentIndex(again >= 0 ? again : (DBLookupComboBox1->count() > 0 ? 0 : -1));
}

void Tf_CadastraConta::SpeedButton1Click()
{
    // The index is -1 only when the bank list is empty, as loadBanks leaves it.
    if (DBLookupComboBox1->currentIndex() < 0) {
        Messages::warning("Cadastre o banco antes da conta.", this);
        return;
    }
    NewAccount a;
    a.idbanco = DBLookupComboBox1->currentData().toLongLong();
    a.agencia = Edit1->text();
    a.conta = Edit2->text();
    a.titular = Edit3->text();
    // The store builds the description from agency and number as typed.
    AccountStore(db_).insert(a);
    inform("Conta Cadastrado com Sucesso !", this);
    // Only the three boxes are emptied; the bank choice is left as it is.
    for (ui::UpperLineEdit* box : { Edit1, Edit2, Edit3 })
        box->clear();
    // The dialog is marked clean after the boxes are cleared, since the clearing itself changes
    // them.
    unsaved_->markClean();
    q_Contas->open();
}

void Tf_CadastraConta::SpeedButton2Click()
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    // The identifier is read by column name from the model row behind the grid's current cell.
    const data::InUse use = AccountStore(db_).remove(q_Contas->value(current.row(), "idconta").toLongLong());
    if (use.any()) {
        // On refusal nothing was deleted, and the list is not reopened.
        Messages::warning(QString("A conta não pode ser excluída: ela consta em %1.").arg(use.listed()), this);
        return;
    }
    inform("Conta Excluida com Sucesso !", this);
    q_Contas->open();
}

} // namespace tramonel::finance
