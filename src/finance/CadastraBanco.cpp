/*
 * Dialog for registering and deleting banks, listed through BankStore's statement in a query
 * model. Cadastrar saves the upper-cased name and Excluir deletes the grid's current bank. After
 * either one succeeds, reload clears the box, reopens the model and emits banksChanged.
 */
#include "finance/CadastraBanco.h"

#include "data/QueryModel.h"
#include "finance/BankStore.h"
#include "ui/ButtonKeys.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperLineEdit.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tramonel::finance {

using ui::guarded;
using ui::Messages;

namespace {

// Shows an information box with no title and only an OK button.
void inform(const QString& text, QWidget* parent)
{
    Messages::show(QString(), text, ui::Icon::Information, ui::Buttons::Ok, parent);
}

} // namespace

Tf_CadastraBanco::Tf_CadastraBanco(const data::Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , db_(db)
    , ADOQuery1(new data::QueryModel(db, BankStore::listStatement(), this))
{
    setObjectName("f_CadastraBanco");
    setWindowTitle("Cadastro de Banco");
    ADOQuery1->setObjectName("ADOQuery1");

    Edit1 = ui::kit::edit(this, "Edit1", "banco", "banco");
    Edit1->setPlaceholderText("Nome (Banco)");
    Edit1->setToolTip("Nome (Banco)");
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(ADOQuery1);
    // Grid column 0 is idbanco and column 1 is banco, in the list statement's order.
    ui::setupGrid(DBGrid1, { { 0, "IDBANCO", ui::CellFormat::Text, 70 }, { 1, "BANCO", ui::CellFormat::Text, 380 } });
    SpeedButton2 = ui::kit::textButton(this, "SpeedButton2", "Excluir");
    SpeedButton1 = ui::kit::textButton(this, "SpeedButton1", "Cadastrar (F9)");
    ui::setSaveButton(SpeedButton1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(SpeedButton2);
    bar->addStretch();
    bar->addWidget(SpeedButton1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Edit1);
    page->addWidget(DBGrid1, 1);
    page->addLayout(bar);
    setFixedSize(520, 400);
    // Typed work is a name in the box; a save empties it.
    new ui::UnsavedChanges(this);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton2Click(); }); });
    // The list is read once here and again on every show.
    guarded(this, [this] { ADOQuery1->open(); });
}

void Tf_CadastraBanco::showEvent(QShowEvent* e)
{
    guarded(this, [this] { ADOQuery1->open(); });
    QDialog::showEvent(e);
}

void Tf_CadastraBanco::reload()
{
    // reload runs only after a successful insert or deletion. A refused deletion returns before
    // it, so the box, the list and the signal are left alone.
    Edit1->clear();
    ADOQuery1->open();
    emit banksChanged();
}

void Tf_CadastraBanco::SpeedButton1Click()
{
    // The box is not checked for emptiness here. Its text is upper-cased before it reaches the
    // store.
    BankStore(db_).insert(Edit1->text().toUpper());
    inform("Banco Cadastrado com Sucesso !", this);
    reload();
}

void Tf_CadastraBanco::SpeedButton2Click()
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    // The identifier is read by column name from the model row behind the grid's current cell.
    // With no current cell, the click does nothing.
    const data::InUse use = BankStore(db_).remove(ADOQuery1->value(current.row(), "idbanco").toLongLong());
    if (use.any()) {
        // Nothing was deleted, and banksChanged is not emitted.
        Messages::warning(QString("O banco não pode ser excluído: ele consta em %1.").arg(use.listed()), this);
        return;
    }
    inform("Banco Excluido com Sucesso !", this);
    reload();
}

} // namespace tramonel::finance
