/*
 * Lets the user register a vehicle model: a name, a count of spares, and a type, brand and layout
 * either chosen from lists read through ModelStore or typed in. The constructor builds two tabs,
 * the fields and a LayoutPicture that redraws whenever the layout text changes, and fills the
 * three lists once. openNew clears the fields and reads the lists again before each showing.
 * Saving checks the spare count and the lookups, hands a NewModel to the store, and on success
 * emits saved with the new number and closes; a refused insert leaves the dialog open with what
 * was typed.
 */
#include "fleet/TipoDeTransporte.h"

#include "fleet/LayoutPicture.h"
#include "ui/ButtonKeys.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tramonel::fleet {

using ui::guarded;
using ui::Messages;
namespace kit = ui::kit;

Tf_TipoDeTransporte::Tf_TipoDeTransporte(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , store_(db)
{
    setObjectName("f_TipoDeTransporte");
    setWindowTitle("Cadastro de Modelo");

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName("cxPageControl1");
    auto* dados = new QWidget(cxPageControl1);
    auto* g = new QGridLayout(dados);
    edtModelo = kit::edit(dados, "edtModelo", "modelo", "modelo", 260);
    edtQuantidadeEstepe
        = kit::whole(dados, "edtQuantidadeEstepe", "Quantidade de estepes", "modelo", "quantidadeestepe");
    edtTipoModelo = kit::combo(dados, "edtTipoModelo");
    kit::setMaxLengthFor(edtTipoModelo->lineEdit(), "tipomodelo", "tipomodelo");
    edtMarca = kit::combo(dados, "edtMarca");
    kit::setMaxLengthFor(edtMarca->lineEdit(), "marca", "marca");
    // Layouts are named as stored: what is typed here is kept as typed.
    edtLayout = kit::combo(dados, "edtLayout");
    edtLayout->setUpperCase(false);
    kit::setMaxLengthFor(edtLayout->lineEdit(), "layoutveiculo", "descricao");
    cxButton1 = kit::button(dados, "cxButton1", "Salvar");
    ui::setSaveButton(cxButton1);

    kit::field(g, 0, 0, "Modelo", edtModelo);
    kit::field(g, 1, 0, "Quantidade de estepes", edtQuantidadeEstepe);
    kit::field(g, 2, 0, "Tipo do modelo", edtTipoModelo);
    kit::field(g, 3, 0, "Marca", edtMarca);
    kit::field(g, 4, 0, "Layout", edtLayout);
    ui::markLookup(edtTipoModelo, "Tipo do modelo");
    ui::markLookup(edtMarca, "Marca");
    ui::markLookup(edtLayout, "Layout");
    g->addWidget(cxButton1, 5, 1, Qt::AlignRight);
    g->setRowStretch(6, 1);
    cxPageControl1->addTab(dados, "Infomações");

    Image1 = new LayoutPicture(cxPageControl1);
    Image1->setObjectName("Image1");
    cxPageControl1->addTab(Image1, "Layout");

    auto* page = new QVBoxLayout(this);
    page->addWidget(cxPageControl1);
    setFixedSize(520, 360);
    unsaved_ = new ui::UnsavedChanges(this);

    // Wired to every text change, not only to picking from the list, so typing a layout name also
    // redraws the picture; refill blocks this signal while the lists are reloaded.
    connect(edtLayout, &QComboBox::currentTextChanged, this, [this] { guarded(this, [this] { edtLayoutClick(); }); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    // The lists are filled once here, so the combos are usable even if openNew is never called.
    guarded(this, [this] {
        carregaComboBoxLayout();
        carregaComboBoxMarca();
        carregaComboBoxTipo();
    });
}

// The fields are cleared before the lists are refilled, so refill keeps the cleared text rather
// than the last model's; the clean mark comes last so the clearing and reloading do not count as
// unsaved edits.
void Tf_TipoDeTransporte::openNew()
{
    kit::clearFields(this);
    carregaComboBoxLayout();
    carregaComboBoxMarca();
    carregaComboBoxTipo();
    cxPageControl1->setCurrentIndex(0);
    unsaved_->markClean();
    edtModelo->setFocus();
}

void Tf_TipoDeTransporte::showEvent(QShowEvent* e)
{
    // Centres the dialog over whichever window is active, unless that window is the dialog itself;
    // e.g. an owner centred at (600, 400) and a 520 by 360 dialog, whose rect centre is (259,
    // 179), put the dialog's corner at (341, 221).
    QDialog::showEvent(e);
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
}

// Replaces a list and keeps the text in the box.
void Tf_TipoDeTransporte::refill(ui::UpperComboBox* box, const QStringList& items)
{
    // Read before setItems because replacing the items can change or drop the current text.
    const QString text = box->currentText();
    // Scoped to this call: without it, refilling the layout box would fire currentTextChanged and
    // redraw the picture for a passing text.
    const QSignalBlocker quiet(box);
    box->setItems(items);
    box->setEditText(text);
}

void Tf_TipoDeTransporte::carregaComboBoxLayout()
{
    refill(edtLayout, store_.layouts());
}

void Tf_TipoDeTransporte::carregaComboBoxMarca()
{
    refill(edtMarca, store_.brands());
}

void Tf_TipoDeTransporte::carregaComboBoxTipo()
{
    refill(edtTipoModelo, store_.types());
}

// Handlers.

void Tf_TipoDeTransporte::edtLayoutClick()
{
    Image1->showLayout(edtLayout->currentText());
}

void Tf_TipoDeTransporte::cxButton1Click()
{
    // The spare count is checked first and focus goes back to it on a problem; a non-empty text
    // from check() is the message shown.
    if (const QString problem = edtQuantidadeEstepe->check(); !problem.isEmpty()) {
        Messages::warning(problem, this);
        edtQuantidadeEstepe->setFocus();
        return;
    }
    // A false answer stops the save with nothing built or stored.
    if (!ui::confirmLookups(this))
        return;
    // The combos give their current text, so a typed name that is in no list is sent as it stands.
    NewModel m;
    m.modelo = edtModelo->text();
    m.quantidadeestepe = edtQuantidadeEstepe->value();
    m.tipomodelo = edtTipoModelo->currentText();
    m.marca = edtMarca->currentText();
    m.layout = edtLayout->currentText();
    Insert(m);
}

void Tf_TipoDeTransporte::Insert(const NewModel& m)
{
    qint64 codmodelo = 0;
    try {
        // The number comes from the store; it stays 0 only on the failing path, which returns
        // before it is used.
        codmodelo = store_.insert(m);
    } catch (const data::DbError&) {
        // The driver's own text is in the error log.
        Messages::error("Erro na Inclusão", this);
        return;
    }
    // The message is shown before saved is emitted and the dialog closes, so listeners see the new
    // number only after the user has dismissed it.
    Messages::confirmation("Layout cadastrado com sucesso !", this);
    emit saved(codmodelo);
    close();
}

} // namespace tramonel::fleet
