/*
 * Window that adds a gatehouse to a branch; it has no edit mode. Each activation refills the
 * branch combo with "code - trade name" labels. Salvar checks that both boxes are filled and
 * passes the lookups through ui::confirmLookups. It then writes through GatehouseStore, clears the
 * boxes and emits saved with the new code. A write error shows a message and keeps the typed text.
 */
#include "people/CPortaria.h"

#include "people/BranchStore.h"
#include "people/GatehouseStore.h"
#include "ui/Activation.h"
#include "ui/ButtonKeys.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tramonel::people {

using ui::Messages;

Tf_CPortaria::Tf_CPortaria(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
{
    setObjectName("f_CPortaria");
    setWindowTitle("Cadastro de Portaria");

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName("cxPageControl1");
    auto* page = new QWidget;
    page->setObjectName("cxTabSheet1");
    cbFilial = ui::kit::combo(page, "cbFilial");
    // The lookup is labelled "Filial", the name the branch combo carries for ui::confirmLookups.
    ui::markLookup(cbFilial, "Filial");
    cbFilial->setMinimumWidth(300);
    edtPortaria = ui::kit::edit(page, "edtPortaria", "portaria", "portaria", 300);
    btnSalva = ui::kit::button(page, "btnSalva", "Salvar");
    ui::setSaveButton(btnSalva);
    btnSalva->setAutoDefault(false);
    auto* g = new QGridLayout(page);
    ui::kit::field(g, 0, 0, "Filial", cbFilial);
    ui::kit::field(g, 1, 0, "Portaria", edtPortaria);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSalva);
    g->addLayout(buttons, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
    cxPageControl1->addTab(page, "Filial / Portaria");

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cxPageControl1);
    resize(480, 200);

    connect(btnSalva, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { btnSalvaClick(); }); });
    // Typed work is anything but the two empty boxes a save leaves.
    new ui::UnsavedChanges(this);
    // The combo is reloaded at each activation, so branches added elsewhere appear without
    // reopening the window.
    ui::onActivation(this, [this] { FormActivate(); });
}

void Tf_CPortaria::FormActivate()
{
    carregaComboBoxFilial();
}

void Tf_CPortaria::carregaComboBoxFilial()
{
    // The labels are in the "code - trade name" form that insert reads back through idByCodeName.
    cbFilial->setItems(BranchStore(db_).codeNames(), ui::UpperComboBox::Selection::None);
}

void Tf_CPortaria::btnSalvaClick()
{
    // Text is not trimmed here, so a box holding only spaces counts as filled.
    if (cbFilial->currentText().isEmpty() || edtPortaria->text().isEmpty()) {
        Messages::attention("Informe a filial e a Descrição da Portaria", this);
        // Focus goes to the branch combo when it is empty, and otherwise to the gatehouse box.
        ui::focusField(cbFilial->currentText().isEmpty() ? static_cast<QWidget*>(cbFilial) : edtPortaria);
        return;
    }
    // A false result stops the save with nothing written.
    if (!ui::confirmLookups(this))
        return;
    qint64 id = 0;
    try {
        id = insert();
    } catch (const data::DbError&) {
        // The database's own words are in the error log; the boxes keep what was typed.
        Messages::error("Erro na Inclusão", this);
        return;
    }
    Messages::confirmation("Portaria cadastrado com sucesso !", this);
    // The boxes are cleared only after a successful insert, before saved is emitted.
    limpa();
    emit saved(id);
}

// A branch left empty, or named by no branch when the user said so, is stored as branch 0.
qint64 Tf_CPortaria::insert()
{
    // An empty combo text, or a label that matches no branch, gives no id, and value_or turns that
    // into branch 0.
    const qint64 codfilial = BranchStore(db_).idByCodeName(cbFilial->currentText()).value_or(0);
    return GatehouseStore(db_).insert(codfilial, edtPortaria->text());
}

void Tf_CPortaria::limpa()
{
    // Clearing the index drops any selected item, and clearEditText empties what was typed in the
    // editable combo.
    cbFilial->setCurrentIndex(-1);
    cbFilial->clearEditText();
    edtPortaria->clear();
}

} // namespace tramonel::people
