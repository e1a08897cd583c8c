/*
 * Employee and driving-licence registration dialog, with four modes held in operacao_. Mode 0 is a
 * new employee with a first licence, 1 changes the employee, 2 changes a licence, and 3 adds a
 * licence to an existing employee. Each open method reads the rows, enables only the boxes its
 * mode writes, and sets matricula_ and codhabilitacao_. Saving checks the required boxes, then
 * whether the mode's numbers and dates can be read, then processodecadastro writes through
 * EmployeeStore or LicenceStore. Modes 1–3 close the dialog through finish, while mode 0 clears
 * the boxes and stays open; both paths emit saved.
 */
#include "people/Funcionario.h"

#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "people/BranchStore.h"
#include "people/LicenceStore.h"
#include "people/PeopleForm.h"
#include "people/Phone.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tramonel::people {

using form::named;
using ui::Messages;

namespace {

// Unlike the branch screen, the table is a parameter because the boxes here belong to both
// funcionario and habilitacao.
ui::UpperLineEdit* textBox(const char* name, const QString& table, const QString& column)
{
    return ui::kit::edit(nullptr, name, table, column);
}

} // namespace

Tf_Funcionario::Tf_Funcionario(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , employees_(db)
{
    setObjectName("f_Funcionario");
    setWindowTitle("Cadastro de Funcionario");
    buildControls();
    FormCreate();
    unsaved_ = new ui::UnsavedChanges(this);
}

void Tf_Funcionario::buildControls()
{
    cxPageControl1 = named(new QTabWidget, "cxPageControl1");
    cxPageControl1->addTab(buildEmployeePage(), "Informação");
    cxPageControl2 = named(new QTabWidget, "cxPageControl2");
    cxPageControl2->addTab(buildLicencePage(), "Habilitação");
    cxButton1 = named(new QPushButton("Salvar"), "cxButton1");
    ui::setSaveButton(cxButton1);
    cxButton1->setAutoDefault(false);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cxPageControl1);
    outer->addWidget(cxPageControl2);
    outer->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    outer->addLayout(buttons);
    resize(820, 480);

    // Tab order runs through the employee boxes, then the licence boxes, then Salvar. edtFantasia
    // is left out because it only displays the branch name and is always disabled.
    QList<QWidget*> order = employeeFields() + licenceFields();
    order.removeOne(edtFantasia);
    order << cxButton1;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Leaving the branch code box fills the name beside it.
    connect(edtFilial, &QLineEdit::editingFinished, this, [this] { ui::guarded(this, [this] { edtFilialExit(); }); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
}

QWidget* Tf_Funcionario::buildEmployeePage()
{
    // A whole-number box. readEmployee takes its wholeValue as the optional codfilial.
    edtFilial = ui::kit::whole(nullptr, "edtFilial", "Empresa", "funcionario", "codfilial");
    edtFilial->setMaximumWidth(80);
    edtFantasia = named(new QLineEdit, "edtFantasia");
    edtFantasia->setEnabled(false);
    edtNome = textBox("edtNome", "funcionario", "nome");
    edtFuncao = textBox("edtFuncao", "funcionario", "funcao");
    edtFuncao->setMinimumWidth(230);
    edtCPF = textBox("edtCPF", "funcionario", "cpf");
    edtRG = textBox("edtRG", "funcionario", "rg");
    edtOE = textBox("edtOE", "funcionario", "oe");
    dataNasc = ui::kit::date(nullptr, "dataNasc", "Dt.Nasc");
    edtEndereco = textBox("edtEndereco", "funcionario", "endereco");
    edtNumero = ui::kit::whole(nullptr, "edtNumero", "Numero", "funcionario", "numero");
    edtBairro = textBox("edtBairro", "funcionario", "bairro");
    edtMunicipio = textBox("edtMunicipio", "funcionario", "municipio");
    edtUF = textBox("edtUF", "funcionario", "uf");
    edtDDD = textBox("edtDDD", "funcionario", "fone");
    edtDDD->setMaximumWidth(60);
    edtFone = textBox("edtFone", "funcionario", "fone");
    edtFone->setMinimumWidth(150);
    edtEmail = textBox("edtEmail", "funcionario", "email");
    edtEmail->setUpperCase(false);
    edtComsissao = ui::kit::number(nullptr, "edtComsissao", "Comissão", "funcionario", "comisao");
    edtComsissao->setMaximumWidth(100);

    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    // Places the label at the given column and the box right after it, spanning span columns. For
    // example, Nome has its label in column 0 and its box across columns 1–3, so Função begins at
    // column 4.
    const auto add = [g](int row, int column, const QString& label, QWidget* w, int span = 1) {
        auto* l = new QLabel(label);
        l->setBuddy(w);
        g->addWidget(l, row, column);
        g->addWidget(w, row, column + 1, 1, span);
    };
    add(0, 0, "Empresa", edtFilial);
    // The branch name sits beside the code, across columns 2–5, with no label of its own.
    g->addWidget(edtFantasia, 0, 2, 1, 4);
    add(1, 0, "Nome", edtNome, 3);
    add(1, 4, "Função", edtFuncao);
    add(2, 0, "CPF", edtCPF);
    add(2, 2, "RG", edtRG);
    add(2, 4, "Orgão Emissor", edtOE);
    add(3, 0, "Dt.Nasc", dataNasc);
    add(4, 0, "Endereço", edtEndereco, 3);
    add(4, 4, "Numero", edtNumero);
    add(5, 0, "Bairro", edtBairro);
    add(5, 2, "Municipio", edtMunicipio);
    add(5, 4, "UF", edtUF);
    auto* fone = new QHBoxLayout;
    fone->addWidget(edtDDD);
    fone->addWidget(new QLabel("-"));
    fone->addWidget(edtFone, 1);
    auto* foneLabel = new QLabel("Fone");
    foneLabel->setBuddy(edtDDD);
    g->addWidget(foneLabel, 6, 0);
    // The phone row is a layout, not a widget, so its label's buddy is set directly to the DDD
    // box.
    g->addLayout(fone, 6, 1);
    add(6, 2, "E-mail", edtEmail, 3);
    add(7, 0, "Comissão %:", edtComsissao);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    return page;
}

QWidget* Tf_Funcionario::buildLicencePage()
{
    edtHabilitacao = textBox("edtHabilitacao", "habilitacao", "habilitacao");
    edtCategoria = textBox("edtCategoria", "habilitacao", "categoria");
    dateVencimento = ui::kit::date(nullptr, "dateVencimento", "Dt.Vencimento");
    edtOECart = textBox("edtOECart", "habilitacao", "oe");

    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    const auto add = [g](int row, int column, const QString& label, QWidget* w) {
        auto* l = new QLabel(label);
        l->setBuddy(w);
        g->addWidget(l, row, column);
        g->addWidget(w, row, column + 1);
    };
    add(0, 0, "Número de Registro da habilitação", edtHabilitacao);
    add(0, 2, "Categoria", edtCategoria);
    add(1, 0, "Dt.Vencimento", dateVencimento);
    add(1, 2, "Orgão Emissor", edtOECart);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    return page;
}

QList<QWidget*> Tf_Funcionario::employeeFields() const
{
    // Shared by the tab order and enableFields. edtFantasia is listed here, but enableFields keeps
    // it disabled.
    return { edtFilial, edtFantasia, edtNome, edtFuncao, edtCPF, edtRG, edtOE, dataNasc, edtEndereco, edtNumero,
        edtBairro, edtMunicipio, edtUF, edtDDD, edtFone, edtEmail, edtComsissao };
}

QList<QWidget*> Tf_Funcionario::licenceFields() const
{
    return { edtHabilitacao, edtCategoria, dateVencimento, edtOECart };
}

void Tf_Funcionario::enableFields(bool employee, bool licence)
{
    // In every mode edtFantasia stays disabled, even when the other employee boxes are enabled.
    for (QWidget* w : employeeFields())
        w->setEnabled(employee && w != edtFantasia);
    for (QWidget* w : licenceFields())
        w->setEnabled(licence);
}

void Tf_Funcionario::FormCreate()
{
    // Both date boxes start at today's date when the dialog is built.
    dataNasc->setDate(QDate::currentDate());
    dateVencimento->setDate(QDate::currentDate());
}

void Tf_Funcionario::edtFilialExit()
{
    // An empty code skips the lookup. Otherwise the typed text goes to nameByCode as it stands.
    if (edtFilial->text().isEmpty())
        return;
    edtFantasia->setText(BranchStore(db_).nameByCode(edtFilial->text()));
}

void Tf_Funcionario::limpaCampos()
{
    ui::kit::clearFields(this);
    // loadedPhone_ is not a box, so it is cleared here next to the kit's field clearing.
    loadedPhone_.clear();
}

void Tf_Funcionario::showEmployee(const Employee& e, bool withCommission)
{
    edtFilial->setText(form::wholeText(e.codfilial));
    edtNome->setText(e.nome);
    edtCPF->setText(e.cpf);
    edtRG->setText(e.rg);
    edtOE->setText(e.oe);
    edtEndereco->setText(e.endereco);
    edtNumero->setText(form::wholeText(e.numero));
    edtBairro->setText(e.bairro);
    edtMunicipio->setText(e.municipio);
    edtUF->setText(e.uf);
    edtEmail->setText(e.email);
    const Phone phone = Phone::split(e.fone);
    edtDDD->setText(phone.ddd);
    edtFone->setText(phone.fone);
    loadedPhone_ = e.fone;
    // Only the employee-editing path passes true. In licence modes the commission box is left as
    // limpaCampos left it. A commission of 0 shows as an empty box rather than "0".
    if (withCommission)
        edtComsissao->setText(e.comisao == 0 ? QString() : data::formatNumber(e.comisao));
    edtFuncao->setText(e.funcao);
    dataNasc->setDate(e.dtnascimento);
    // Called after the code is set so the name box shows the loaded employee's branch.
    edtFilialExit();
}

void Tf_Funcionario::showLicence(const Licence& l)
{
    edtHabilitacao->setText(l.habilitacao);
    edtCategoria->setText(l.categoria);
    dateVencimento->setDate(l.datavencimento);
    edtOECart->setText(l.oe);
}

void Tf_Funcionario::openNew()
{
    enableFields(true, true);
    operacao_ = 0;
    matricula_ = codhabilitacao_ = 0;
    limpaCampos();
    readyForTyping();
}

bool Tf_Funcionario::openEmployee(qint64 matricula, std::optional<qint64> codhabilitacao)
{
    const auto e = employees_.get(matricula);
    if (!e)
        return false;
    limpaCampos();
    showEmployee(*e, true);
    // The licence, when there is one, is shown only for viewing. Its boxes are disabled, and
    // codhabilitacao_ becomes 0 because mode 1 writes only the employee.
    if (codhabilitacao)
        if (const auto l = LicenceStore(db_).get(*codhabilitacao))
            showLicence(*l);
    enableFields(true, false);
    operacao_ = 1;
    matricula_ = matricula;
    codhabilitacao_ = 0;
    readyForTyping();
    return true;
}

bool Tf_Funcionario::openLicence(qint64 matricula, qint64 codhabilitacao)
{
    const auto e = employees_.get(matricula);
    // Both rows must exist. If either is missing the method returns false before anything on
    // screen changes.
    const auto l = LicenceStore(db_).get(codhabilitacao);
    if (!e || !l)
        return false;
    limpaCampos();
    showEmployee(*e, false);
    showLicence(*l);
    // The employee is shown read-only, and only the licence boxes can be edited.
    enableFields(false, true);
    operacao_ = 2;
    matricula_ = matricula;
    codhabilitacao_ = codhabilitacao;
    readyForTyping();
    return true;
}

// The licence number is not read here: it is taken when the licence is saved.
bool Tf_Funcionario::openNewLicence(qint64 matricula)
{
    const auto e = employees_.get(matricula);
    if (!e)
        return false;
    limpaCampos();
    showEmployee(*e, false);
    enableFields(false, true);
    operacao_ = 3;
    matricula_ = matricula;
    codhabilitacao_ = 0;
    readyForTyping();
    return true;
}

void Tf_Funcionario::readyForTyping()
{
    // Marked clean after filling, so loaded values don't count as unsaved. Then the first tab is
    // shown and the first field gets focus.
    unsaved_->markClean();
    cxPageControl1->setCurrentIndex(0);
    ui::focusFirstField(this);
}

bool Tf_Funcionario::requiredFilled()
{
    // An entry with empty text passes. Any warning makes the result false, and the same five boxes
    // are required in every mode.
    return !ui::warnFirstProblem(this,
        {
            { edtFilial, edtFilial->text().isEmpty() ? "Campo Filial Obrigatorio !" : "" },
            { edtNome, edtNome->text().isEmpty() ? "Campo Nome Obrigatorio !" : "" },
            { edtHabilitacao, edtHabilitacao->text().isEmpty() ? "Campo Habilitacao Obrigatorio !" : "" },
            { edtCategoria, edtCategoria->text().isEmpty() ? "Campo Categoria Obrigatorio !" : "" },
            { edtOECart, edtOECart->text().isEmpty() ? "Campo Orgão Emissor da Habilitação Obrigatorio !" : "" },
        });
}

// The boxes the mode writes must be readable: numbers and dates are checked here, each
// warning naming its box; nothing is written until all are.
bool Tf_Funcionario::fieldsReadable()
{
    // The mode decides which boxes get written: employee boxes in modes 0 and 1, licence boxes in
    // every mode but 1. For example, mode 2 checks only dateVencimento.
    const bool employee = operacao_ == 0 || operacao_ == 1;
    const bool licence = operacao_ != 1;
    return !ui::warnFirstProblem(this,
        {
            { edtFilial, employee ? edtFilial->check() : "" },
            { dataNasc, employee ? dataNasc->check() : "" },
            { edtNumero, employee ? edtNumero->check() : "" },
            { edtComsissao, employee ? edtComsissao->check() : "" },
            { dateVencimento, licence ? dateVencimento->check() : "" },
        });
}

Employee Tf_Funcionario::readEmployee() const
{
    Employee e;
    e.codfilial = edtFilial->wholeValue();
    e.nome = edtNome->text();
    e.funcao = edtFuncao->text();
    e.cpf = edtCPF->text();
    e.rg = edtRG->text();
    e.oe = edtOE->text();
    e.dtnascimento = dataNasc->date();
    e.endereco = edtEndereco->text();
    e.numero = edtNumero->wholeValue();
    e.bairro = edtBairro->text();
    e.municipio = edtMunicipio->text();
    e.uf = edtUF->text();
    e.fone = Phone { edtDDD->text(), edtFone->text() }.joined(loadedPhone_);
    e.email = edtEmail->text();
    // A commission box with no value is stored as 0.
    e.comisao = edtComsissao->value().value_or(0);
    return e;
}

Licence Tf_Funcionario::readLicence() const
{
    Licence l;
    // In mode 0 matricula_ is 0. insertWithLicence replaces it with the registration number taken
    // for the new employee.
    l.codfuncionario = matricula_;
    l.categoria = edtCategoria->text();
    l.datavencimento = dateVencimento->date();
    l.oe = edtOECart->text();
    l.habilitacao = edtHabilitacao->text();
    return l;
}

void Tf_Funcionario::cxButton1Click()
{
    if (!requiredFilled() || !fieldsReadable())
        return;
    try {
        // The boxes are cleared only when something was written; a declined question leaves them
        // as typed. In modes 1–3, finish has already closed the dialog by this point.
        if (processodecadastro()) {
            limpaCampos();
            unsaved_->markClean();
        }
    } catch (const data::DbError& e) {
        // Nothing of the operation stayed; what was typed stays for another try.
        Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
    }
}

// False when the user declined: the screen stays as it was.
bool Tf_Funcionario::processodecadastro()
{
    // Only Yes goes on. No and Cancel both count as declined.
    const auto ask = [this](const QString& question) {
        return Messages::show("Confirmação", question, ui::Icon::Question, ui::Buttons::YesNoCancel, this)
            == ui::Answer::Yes;
    };
    switch (operacao_) {
    case 0: {
        // Mode 0 does not ask. Both rows are written in one transaction, and the dialog stays open
        // for the next employee.
        const SavedEmployee saved = employees_.insertWithLicence(readEmployee(), readLicence());
        Messages::show("Atenção", "Funcionario cadastrado com sucesso !", ui::Icon::Information, ui::Buttons::Ok, this);
        emit this->saved(saved.matricula);
        return true;
    }
    case 1:
        if (!ask("Deseja realmente altera os dados do funcionario ?"))
            return false;
        employees_.update(matricula_, readEmployee());
        finish("Cadastro alterado com sucesso !", matricula_);
        return true;
    case 2:
        if (!ask("Deseja realmente altera os dados da Habilitação ?"))
            return false;
        // Mode 2 rewrites the licence that openLicence stored in codhabilitacao_.
        LicenceStore(db_).update(codhabilitacao_, readLicence());
        finish("Cadastro alterado com sucesso !", matricula_);
        return true;
    case 3:
        if (!ask("Deseja realmente altera os dados da Habilitação ?"))
            return false;
        // Mode 3 inserts a new licence for matricula_. The number it takes is not kept on the
        // screen.
        LicenceStore(db_).insert(readLicence());
        finish("Cadastro realizado com sucesso !", matricula_);
        return true;
    default:
        // Any other mode writes nothing and reports the operation as declined.
        return false;
    }
}

void Tf_Funcionario::finish(const QString& mensagem, qint64 matricula)
{
    Messages::confirmation(mensagem, this);
    // The dialog is closed before saved is emitted, so receivers run with it already closed.
    close();
    emit saved(matricula);
}

} // namespace tramonel::people
