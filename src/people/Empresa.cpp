/*
 * Branch registration window with company and address boxes on top and a list of all branches
 * below, read through BranchStore's list statement. Clicking a list row loads that branch from
 * BranchStore::get into the boxes and sets operacao_ to 1, so Save changes it. The Novo button
 * clears the boxes and returns operacao_ to 0, so Save inserts. Save first validates the number
 * box, then inserts or, after a confirmation, updates codigo_. Either way it rereads the list and
 * emits saved. The phone is edited as separate DDD and number boxes and joined back into one
 * stored string.
 */
#include "people/Empresa.h"

#include "data/Funcoes.h"
#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "people/PeopleForm.h"
#include "people/Phone.h"
#include "ui/Activation.h"
#include "ui/ButtonKeys.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/RowChoice.h"
#include "ui/UnsavedChanges.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::people {

using form::named;
using ui::Messages;
using F = ui::CellFormat;

namespace {

// Every text box of this screen is bound to a column of table filial, given to the kit with its
// object name.
ui::UpperLineEdit* textBox(const char* name, const char* column)
{
    return ui::kit::edit(nullptr, name, "filial", column);
}

// A grid of label/box rows, two pairs a row.
QWidget* page(const QList<std::pair<QString, QWidget*>>& fields)
{
    // Field i goes to row i/2, with its label in column 0 or 2 and its box just right of the
    // label. For example, the third field (i = 2) lands in row 1, columns 0–1, and the fourth in
    // row 1, columns 2–3. Only the box columns 1 and 3 stretch.
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        auto* l = new QLabel(fields[i].first);
        l->setBuddy(fields[i].second);
        const int row = int(i / 2);
        const int column = int(i % 2) * 2;
        g->addWidget(l, row, column);
        g->addWidget(fields[i].second, row, column + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return w;
}

} // namespace

Tf_Empresa::Tf_Empresa(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
    , store_(db)
{
    setObjectName("f_Empresa");
    setWindowTitle("Cadastro de Empresa");

    cxPageControl1 = named(new QTabWidget, "cxPageControl1");
    cxPageControl1->addTab(buildCompanyPage(), "Empresa");
    cxPageControl2 = named(new QTabWidget, "cxPageControl2");
    cxPageControl2->addTab(buildAddressPage(), "Endereço");
    BtnSalva = named(new QPushButton("Salvar"), "BtnSalva");
    ui::setSaveButton(BtnSalva);
    cxPageControl3 = named(new QTabWidget, "cxPageControl3");
    cxPageControl3->addTab(buildListPage(), "Filial");
    cxButton1 = named(new QPushButton("Novo"), "cxButton1");
    // Novo starts disabled because it only leaves change mode. A row click or a first save enables
    // it.
    cxButton1->setEnabled(false);
    for (QPushButton* b : { BtnSalva, cxButton1 })
        b->setAutoDefault(false);

    auto* save = new QHBoxLayout;
    save->addStretch();
    save->addWidget(BtnSalva);
    auto* novo = new QHBoxLayout;
    novo->addStretch();
    novo->addWidget(cxButton1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(cxPageControl1);
    column->addWidget(cxPageControl2);
    column->addLayout(save);
    column->addWidget(cxPageControl3, 1);
    column->addLayout(novo);
    resize(980, 700);

    // Tab order follows boxes() and then Save. boxes() is also the list limpaCampos clears, so a
    // new box has to be added there.
    QList<QWidget*> order;
    for (QLineEdit* box : boxes())
        order << box;
    order << BtnSalva;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    unsaved_ = new ui::UnsavedChanges(this);
    // Each activation puts the screen back in new-branch mode (operacao_ 0) and disables Novo. The
    // boxes keep whatever they hold.
    ui::onActivation(this, [this] { FormActivate(); });
    connect(BtnSalva, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { BtnSalvaClick(); }); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
    ui::onRowChosen(
        cxGrid1DBTableView1, this, [this](const QModelIndex& index) { cxGrid1DBTableView1CellClick(index); });
}

QWidget* Tf_Empresa::buildCompanyPage()
{
    edtRazao = textBox("edtRazao", "razaosocial");
    edtFantasia = textBox("edtFantasia", "fantasia");
    edtCnpj = textBox("edtCnpj", "cnpj");
    return page({ { "Razão", edtRazao }, { "Fantasia", edtFantasia }, { "Cnpj", edtCnpj } });
}

QWidget* Tf_Empresa::buildAddressPage()
{
    edtCep = textBox("edtCep", "cep");
    edtEndereco = textBox("edtEndereco", "endereco");
    edtNumero = ui::kit::number(nullptr, "edtNumero", "Numero", "filial", "numero");
    edtComplemento = textBox("edtComplemento", "complemento");
    edtBairro = textBox("edtBairro", "bairro");
    edtUF = textBox("edtUF", "uf");
    edtMunicipio = textBox("edtMunicipio", "municipio");
    edtPais = textBox("edtPais", "pais");
    edtEmail = textBox("edtEmail", "email");
    // The e-mail keeps the case the user typed. The other text boxes here are upper-case boxes.
    edtEmail->setUpperCase(false);
    // The DDD and number boxes both name column fone. The stored value is one string, split by
    // Phone::split when loaded and rebuilt by Phone::joined when saved.
    edtDDD = textBox("edtDDD", "fone");
    edtFone = textBox("edtFone", "fone");
    edtDDD->setMaximumWidth(60);
    auto* fone = new QWidget;
    auto* row = new QHBoxLayout(fone);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edtDDD);
    row->addWidget(new QLabel("-"));
    row->addWidget(edtFone, 1);
    // The page gives the label's buddy as this container, so focus sent to the phone row lands on
    // the DDD box.
    fone->setFocusProxy(edtDDD);
    return page({ { "Cep", edtCep }, { "Endereço", edtEndereco }, { "Numero", edtNumero },
        { "Complemento", edtComplemento }, { "Bairro", edtBairro }, { "UF", edtUF }, { "Municipio", edtMunicipio },
        { "País", edtPais }, { "E-mail", edtEmail }, { "Fone", fone } });
}

QWidget* Tf_Empresa::buildListPage()
{
    // The model gets BranchStore's list statement but reads nothing yet. loadBranches opens it,
    // the first time from prepareFromMenu.
    Q_Filial = new data::QueryModel(db_, BranchStore::listStatement(), this);
    cxGrid1DBTableView1 = named(new QTableView, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->setModel(Q_Filial);
    cxGrid1DBTableView1->verticalHeader()->hide();
    // Entries address the statement's result columns by index. Column 0 is the branch code, headed
    // "Filial".
    ui::setupGrid(cxGrid1DBTableView1,
        { { 0, "Filial" }, { 1, "Razão Social", F::Text, 260 }, { 2, "Fantasia", F::Text, 160 },
            { 3, "Cnpj", F::Text, 130 }, { 4, "Cep", F::Text, 80 }, { 5, "Endereço", F::Text, 180 }, { 6, "Numero" },
            { 7, "Bairro", F::Text, 120 }, { 8, "Municipio", F::Text, 120 }, { 9, "Estado" },
            { 10, "Pais", F::Text, 80 }, { 11, "Complemento", F::Text, 100 }, { 12, "Fone", F::Text, 110 },
            { 13, "E-mail", F::Text, 180 } });
    auto* grid = named(new QWidget, "cxGrid1");
    auto* l = new QVBoxLayout(grid);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cxGrid1DBTableView1);
    return grid;
}

QList<QLineEdit*> Tf_Empresa::boxes() const
{
    return { edtRazao, edtFantasia, edtCnpj, edtCep, edtEndereco, edtNumero, edtComplemento, edtBairro, edtUF,
        edtMunicipio, edtPais, edtEmail, edtDDD, edtFone };
}

void Tf_Empresa::prepareFromMenu()
{
    loadBranches();
}

void Tf_Empresa::loadBranches()
{
    Q_Filial->open();
}

void Tf_Empresa::FormActivate()
{
    operacao_ = 0;
    cxButton1->setEnabled(false);
}

void Tf_Empresa::cxGrid1DBTableView1CellClick(const QModelIndex& index)
{
    // Ignores invalid indexes and rows past the model's current row count.
    if (!index.isValid() || index.row() >= Q_Filial->rowCount())
        return;
    // The branch is read again from the store by the row's codigo, so the boxes show the stored
    // values. If that branch no longer exists, the screen is left untouched.
    const std::optional<Branch> b = store_.get(qint64(data::toNumber(Q_Filial->value(index.row(), "codigo"))));
    if (!b)
        return;
    preencheCampos(*b);
    unsaved_->markClean();
    // From here on, Save updates this branch instead of inserting a new one.
    operacao_ = 1;
    cxButton1->setEnabled(true);
}

void Tf_Empresa::cxButton1Click()
{
    limpaCampos();
    unsaved_->markClean();
    operacao_ = 0;
    cxButton1->setEnabled(false);
    ui::focusField(edtRazao);
}

void Tf_Empresa::limpaCampos()
{
    for (QLineEdit* box : boxes())
        box->clear();
    // The remembered phone is cleared too, so the next join has no earlier stored value to work
    // from.
    loadedPhone_.clear();
}

void Tf_Empresa::preencheCampos(const Branch& b)
{
    edtRazao->setText(b.razaosocial);
    edtFantasia->setText(b.fantasia);
    edtCep->setText(b.cep);
    edtEndereco->setText(b.endereco);
    // The optional number is printed with up to 15 significant digits and a comma as the decimal
    // mark. For example, 12.5 shows as "12,5" and 100 as "100". With no number the box is left
    // empty.
    edtNumero->setText(b.numero ? QString::number(*b.numero, 'g', 15).replace('.', ',') : QString());
    edtComplemento->setText(b.complemento);
    edtBairro->setText(b.bairro);
    edtUF->setText(b.uf);
    edtMunicipio->setText(b.municipio);
    edtPais->setText(b.pais);
    edtEmail->setText(b.email);
    edtCnpj->setText(b.cnpj);
    const Phone phone = Phone::split(b.fone);
    edtDDD->setText(phone.ddd);
    edtFone->setText(phone.fone);
    // The stored phone string is kept here and passed to Phone::joined when the branch is read
    // back for saving.
    loadedPhone_ = b.fone;
    // codigo_ is the branch that the update path writes to.
    codigo_ = b.codigo;
}

Branch Tf_Empresa::readBranch() const
{
    Branch b;
    b.razaosocial = edtRazao->text();
    b.fantasia = edtFantasia->text();
    b.cnpj = edtCnpj->text();
    b.cep = edtCep->text();
    b.endereco = edtEndereco->text();
    // BtnSalvaClick runs check() on this box before reading, so a save never gets here with
    // unreadable number text.
    b.numero = edtNumero->value();
    b.complemento = edtComplemento->text();
    b.bairro = edtBairro->text();
    b.uf = edtUF->text();
    b.municipio = edtMunicipio->text();
    b.pais = edtPais->text();
    b.email = edtEmail->text();
    b.fone = Phone { edtDDD->text(), edtFone->text() }.joined(loadedPhone_);
    return b;
}

void Tf_Empresa::BtnSalvaClick()
{
    // The number box is the only one validated before writing. Its problem text is shown and focus
    // goes back to it.
    if (const QString problem = edtNumero->check(); !problem.isEmpty()) {
        Messages::warning(problem, this);
        ui::focusField(edtNumero);
        return;
    }
    try {
        // operacao_ 0 inserts without asking. Any other value asks first and then updates codigo_.
        if (operacao_ == 0) {
            const qint64 codigo = store_.insert(readBranch());
            // The saved branch is now the one being edited: another save rewrites it.
            codigo_ = codigo;
            unsaved_->markClean();
            operacao_ = 1;
            cxButton1->setEnabled(true);
            // The list is reread so the new branch appears in it.
            loadBranches();
            Messages::show("", "Filial Cadastrada com Sucesso !", ui::Icon::Information, ui::Buttons::Ok, this);
            emit saved(codigo);
            return;
        }
        if (!Messages::askOkCancel("",
                " Deseja realmente altera o cadastro da filial ?\n a alteração pode ser que impaquita em algum "
                "processo !",
                this))
            return;
        store_.update(codigo_, readBranch());
        unsaved_->markClean();
        loadBranches();
        Messages::show("", "Cadastro Alterado com Sucesso !", ui::Icon::Information, ui::Buttons::Ok, this);
        emit saved(codigo_);
    } catch (const data::DbError& e) {
        // The database error text goes through retornaMessagemBanco before it is shown. The typed
        // values stay on screen for another try.
        Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
    }
}

} // namespace tramonel::people
