/*
 * Dialog that enters a new supplier or edits a stored one. Either openNew or openEdit must run
 * before the dialog is shown. They set operacao_ (0 for new, 1 for edit), fill the boxes, and mark
 * the form clean. The Salvar button reads the boxes into a Supplier and passes it to
 * SupplierStore's insert or update, chosen by operacao_. On success the dialog clears itself,
 * closes and emits saved with the id held in codfornec_. Every failure shows a message and leaves
 * the typed text in place.
 */
#include "people/CFornecedor.h"

#include "people/SupplierStore.h"
#include "ui/ButtonKeys.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tramonel::people {

using ui::Messages;

// Only builds the widgets. No supplier data is loaded until an opener runs.
Tf_CFornecedor::Tf_CFornecedor(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
{
    setObjectName("f_CFornecedor");
    setWindowTitle("Cadastro de Fornecedor");
    FormCreate();
}

void Tf_CFornecedor::FormCreate()
{
    namespace kit = ui::kit;
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName("cxPageControl1");

    auto* informacao = new QWidget;
    informacao->setObjectName("cxTabSheet1");
    edtRazao = kit::edit(informacao, "edtRazao", "fornecedor", "razaosocial", 360);
    edtCNPJ = kit::edit(informacao, "edtCNPJ", "fornecedor", "cnpj", 180);
    edtFantasia = kit::edit(informacao, "edtFantasia", "fornecedor", "fantasia", 360);
    ckAtivo = new QCheckBox("Ativo", informacao);
    ckAtivo->setObjectName("ckAtivo");
    // A new supplier starts out active, and limpatela restores this default.
    ckAtivo->setChecked(true);
    auto* g1 = new QGridLayout(informacao);
    kit::field(g1, 0, 0, "Razão Social", edtRazao);
    kit::field(g1, 1, 0, "CNPJ/CPF", edtCNPJ);
    kit::field(g1, 2, 0, "Nome Fantasia", edtFantasia);
    g1->addWidget(ckAtivo, 3, 1);
    g1->setColumnStretch(1, 1);
    // The empty row below the checkbox takes the spare height, keeping the fields at the top of
    // the tab.
    g1->setRowStretch(4, 1);
    cxPageControl1->addTab(informacao, "Informação");

    auto* endereco = new QWidget;
    endereco->setObjectName("cxTabSheet2");
    edtCep = kit::edit(endereco, "edtCep", "fornecedor", "cep", 120);
    edtCidade = kit::edit(endereco, "edtCidade", "fornecedor", "cidade", 260);
    edtPais = kit::edit(endereco, "edtPais", "fornecedor", "pais", 200);
    edtEndereco = kit::edit(endereco, "edtEndereco", "fornecedor", "endereco", 360);
    edtUF = kit::edit(endereco, "edtUF", "fornecedor", "uf", 60);
    auto* g2 = new QGridLayout(endereco);
    kit::field(g2, 0, 0, "CEP", edtCep);
    kit::field(g2, 1, 0, "Cidade", edtCidade);
    kit::field(g2, 2, 0, "País", edtPais);
    kit::field(g2, 3, 0, "Endereço", edtEndereco);
    kit::field(g2, 4, 0, "Estado", edtUF);
    g2->setColumnStretch(1, 1);
    g2->setRowStretch(5, 1);
    cxPageControl1->addTab(endereco, "Endereço");

    cxButton3 = kit::button(this, "cxButton3", "Salvar");
    ui::setSaveButton(cxButton3);
    // With autoDefault off, QDialog does not turn Salvar into the Enter button on its own when it
    // gets focus.
    cxButton3->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton3);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cxPageControl1);
    outer->addLayout(buttons);
    resize(560, 300);

    // Owned by the dialog. Both openers and a successful save call markClean on it.
    unsaved_ = new ui::UnsavedChanges(this);
    // The click runs inside ui::guarded, like every handler on these screens.
    connect(cxButton3, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton3Click(); }); });
}

void Tf_CFornecedor::openNew()
{
    // codfornec_ is left as it was, because insertFornecedor overwrites it before cxButton3Click
    // reads it.
    operacao_ = 0;
    limpatela();
    cxPageControl1->setCurrentIndex(0);
    unsaved_->markClean();
    ui::focusFirstField(this);
}

bool Tf_CFornecedor::openEdit(qint64 idfornec)
{
    // A SupplierStore is built over db_ for each call. When the supplier is missing, the mode and
    // the boxes stay untouched.
    const std::optional<Supplier> s = SupplierStore(db_).get(idfornec);
    if (!s)
        return false;
    operacao_ = 1;
    // The id is kept as text. update and cxButton3Click convert it back with toLongLong.
    codfornec_ = QString::number(idfornec);
    edtCep->setText(s->cep);
    edtCidade->setText(s->cidade);
    edtPais->setText(s->pais);
    edtEndereco->setText(s->endereco);
    edtUF->setText(s->uf);
    edtRazao->setText(s->razaosocial);
    edtCNPJ->setText(s->cnpj);
    edtFantasia->setText(s->fantasia);
    ckAtivo->setChecked(s->ativo);
    cxPageControl1->setCurrentIndex(0);
    // Marked clean after filling, so the loaded values do not count as user changes.
    unsaved_->markClean();
    ui::focusFirstField(this);
    return true;
}

void Tf_CFornecedor::limpatela()
{
    // Clears all eight text boxes; the checkbox is reset separately.
    for (ui::UpperLineEdit* box : { edtCep, edtCidade, edtPais, edtEndereco, edtUF, edtRazao, edtCNPJ, edtFantasia })
        box->clear();
    ckAtivo->setChecked(true);
}

QString Tf_CFornecedor::retornaAtivo() const
{
    // "A" means active and "I" means inactive. fields turns the letter back into a bool.
    return ckAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
}

Supplier Tf_CFornecedor::fields() const
{
    Supplier s;
    s.razaosocial = edtRazao->text();
    s.fantasia = edtFantasia->text();
    s.cnpj = edtCNPJ->text();
    s.ativo = retornaAtivo() == "A";
    s.cep = edtCep->text();
    s.endereco = edtEndereco->text();
    s.cidade = edtCidade->text();
    s.pais = edtPais->text();
    s.uf = edtUF->text();
    return s;
}

// A failed check or write keeps the screen open with what was typed.
void Tf_CFornecedor::cxButton3Click()
{
    const Supplier s = fields();
    // A false result means the insert or update has already shown its message, so the dialog stays
    // open.
    if (!(operacao_ != 0 ? update(s) : insertFornecedor(s)))
        return;
    // Read before limpatela. After an insert it holds the new id; after an edit it holds the
    // opened one.
    const qint64 id = codfornec_.toLongLong();
    limpatela();
    // Marked clean before closing, since the typed values are already stored; saved is emitted
    // after the close.
    unsaved_->markClean();
    close();
    emit saved(id);
}

bool Tf_CFornecedor::insertFornecedor(const Supplier& s)
{
    // The required boxes in the order the message names them.
    for (ui::UpperLineEdit* box : { edtRazao, edtFantasia, edtCNPJ }) {
        // Trimmed first, so a box holding only spaces counts as empty. The first empty box in the
        // order Razão Social, Fantasia, CNPJ receives focus. Only a new supplier goes through this
        // check.
        if (box->text().trimmed().isEmpty()) {
            Messages::attention("Campos obrigatorio (Razão Social, Fantasia, CNPJ/CPF )", this);
            ui::focusField(box);
            return false;
        }
    }
    try {
        // The new id is kept as text for cxButton3Click.
        codfornec_ = QString::number(SupplierStore(db_).insert(s));
    } catch (const data::DbError&) {
        // The database's own words are in the error log.
        Messages::error("Erro na Inclusão do Fornecedor", this);
        return false;
    }
    Messages::confirmation("Fornecedor cadastrado com sucesso !", this);
    return true;
}

bool Tf_CFornecedor::update(const Supplier& s)
{
    try {
        // A false result and a DbError both show the same message and keep the dialog open.
        if (!SupplierStore(db_).update(codfornec_.toLongLong(), s)) {
            Messages::error("Erro na alteração do Fornecedor", this);
            return false;
        }
    } catch (const data::DbError&) {
        Messages::error("Erro na alteração do Fornecedor", this);
        return false;
    }
    Messages::confirmation("Fornecedor Alterado com sucesso !", this);
    return true;
}

} // namespace tramonel::people
