/*
 * Dialog that edits one expense item's name. An opener sets the mode and item number, fills the
 * text and marks it clean before the caller shows the dialog. The button then inserts or renames
 * through ItemStore, emits saved with the item's number, confirms and closes.
 */
#include "people/Item.h"

#include "people/ItemStore.h"
#include "ui/ButtonKeys.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tramonel::people {

Tf_Item::Tf_Item(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
{
    setObjectName("f_Item");
    setWindowTitle("Cadastro De Item");

    edtItem = ui::kit::edit(this, "edtItem", "item", "item", 300);
    cxButton1 = ui::kit::button(this, "cxButton1", "Cadastrar");
    ui::setSaveButton(cxButton1);
    cxButton1->setAutoDefault(false);
    auto* label = new QLabel("Item:", this);
    label->setBuddy(edtItem);
    auto* row = new QHBoxLayout(this);
    row->addWidget(label);
    row->addWidget(edtItem, 1);
    row->addWidget(cxButton1);
    resize(460, 70);
    unsaved_ = new ui::UnsavedChanges(this);

    connect(cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
}

void Tf_Item::openNew()
{
    operacao_ = 0;
    // Cleared so a number from an earlier edit does not stay with a new item.
    iditem_ = 0;
    edtItem->clear();
    // The current text becomes the baseline, so only typing after this counts as unsaved.
    unsaved_->markClean();
    ui::focusFirstField(this);
}

bool Tf_Item::openEdit(qint64 iditem)
{
    const std::optional<QString> name = ItemStore(db_).get(iditem);
    // An item deleted since the list was read leaves the mode, number and text untouched.
    if (!name)
        return false;
    operacao_ = 1;
    iditem_ = iditem;
    edtItem->setText(*name);
    unsaved_->markClean();
    ui::focusFirstField(this);
    return true;
}

// A failed write leaves the editor open with its text; the guard shows the error.
void Tf_Item::cxButton1Click()
{
    const ItemStore store(db_);
    qint64 id = iditem_;
    QString message;
    // Any mode other than 0 is treated as a rename of iditem_.
    if (operacao_ != 0) {
        store.update(iditem_, edtItem->text());
        message = "Item Alterado com Sucesso !";
    } else {
        id = store.insert(edtItem->text());
        message = "Item Cadastrado com Sucesso !";
    }
    // Carries the new number after an insert and the edited one after a rename, before the
    // confirmation and the close.
    emit saved(id);
    ui::Messages::show("Confirmação !", message, ui::Icon::Information, ui::Buttons::Ok, this);
    close();
}

} // namespace tramonel::people
