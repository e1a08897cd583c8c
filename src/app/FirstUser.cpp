/*
 * Builds the first-access dialog that creates the first user. Gravar checks that the name is not
 * blank and that the two password entries match, then writes the user through addOrResetUser. Only
 * after a successful write does it offer demonstration data, generated under a progress dialog,
 * and close the dialog as accepted. prefill fills all three fields in advance, so one Gravar click
 * can save them.
 */
#include "app/FirstUser.h"

#include "app/Users.h"
#include "schema/demo/DemoData.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UpperLineEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace tramonel::app {

namespace {

// Each field is an UpperLineEdit at least 220 wide; the password fields hide what is typed.
ui::UpperLineEdit* box(QWidget* parent, const char* name, bool password)
{
    auto* e = new ui::UpperLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(220);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

FirstUserDialog::FirstUserDialog(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
{
    setObjectName("f_PrimeiroAcesso");
    setWindowTitle("Primeiro acesso");

    auto* title = new QLabel("Primeiro acesso", this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    title->setFont(f);
    auto* intro = new QLabel("Nenhum usuário está cadastrado. Informe o usuário e a senha de quem vai "
                             "administrar o sistema; a senha é digitada duas vezes.",
        this);
    intro->setWordWrap(true);

    edtUsuario = box(this, "edtUsuario", false);
    edtSenha = box(this, "edtSenha", true);
    edtConfirmacao = box(this, "edtConfirmacao", true);
    // Enter in the confirmation field does not pass focus on; its returnPressed runs Gravar, so
    // typing the password twice and pressing Enter saves.
    static_cast<ui::UpperLineEdit*>(edtConfirmacao)->setEnterMovesFocus(false);
    connect(edtConfirmacao, &QLineEdit::returnPressed, this, &FirstUserDialog::btnGravarClick);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow("Usuário:", edtUsuario);
    form->addRow("Senha:", edtSenha);
    form->addRow("Confirme a senha:", edtConfirmacao);

    btnGravar = new QPushButton("Gravar", this);
    btnGravar->setObjectName("btnGravar");
    // With autoDefault off, neither button becomes the default through focus, which leaves
    // returnPressed as the only thing Enter triggers in the confirmation field.
    btnGravar->setAutoDefault(false);
    btnCancelar = new QPushButton("Cancelar", this);
    btnCancelar->setObjectName("btnCancelar");
    btnCancelar->setAutoDefault(false);
    connect(btnGravar, &QPushButton::clicked, this, &FirstUserDialog::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnCancelar);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(title);
    column->addWidget(intro);
    column->addSpacing(6);
    column->addLayout(form);
    column->addSpacing(6);
    column->addLayout(buttons);
    setFixedWidth(440);
    edtUsuario->setFocus();
}

void FirstUserDialog::btnGravarClick()
{
    bool saved = false;
    // save runs inside ui::guarded; if it does not finish, saved stays false and the dialog stays
    // open with no demo offer.
    ui::guarded(this, [this, &saved] { saved = save(); });
    if (!saved)
        return;
    offerDemoData();
    accept();
}

bool FirstUserDialog::save()
{
    // Only the name is trimmed; the password is checked and passed to addOrResetUser exactly as
    // typed, so leading or trailing spaces are part of it.
    const QString user = edtUsuario->text().trimmed();
    if (user.isEmpty()) {
        ui::Messages::warning("Informe o nome do usuário.", this);
        edtUsuario->setFocus();
        return false;
    }
    if (edtSenha->text().isEmpty()) {
        ui::Messages::warning("Informe a senha.", this);
        edtSenha->setFocus();
        return false;
    }
    if (edtSenha->text() != edtConfirmacao->text()) {
        ui::Messages::warning("As senhas digitadas não conferem. Digite a senha novamente.", this);
        edtSenha->clear();
        edtConfirmacao->clear();
        edtSenha->setFocus();
        return false;
    }
    addOrResetUser(db_, user, edtSenha->text());
    return true;
}

void FirstUserDialog::offerDemoData()
{
    if (!ui::Messages::askYesNo("Primeiro acesso",
            "Usuário cadastrado.\n\nDeseja carregar dados de demonstração (filiais, veículos, viagens, "
            "abastecimentos e lançamentos fictícios) para conhecer o sistema?",
            this))
        return;
    // The empty cancel text leaves the progress dialog without a cancel button. It shows at once,
    // with a minimum duration of 0, and its 0 to 100 range takes the percent generateDemoData
    // reports.
    QProgressDialog progress("Gerando dados de demonstração...", QString(), 0, 100, this);
    progress.setWindowTitle("Primeiro acesso");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    ui::guarded(this, [this, &progress] {
        schema::generateDemoData(db_, schema::DemoOptions {}, [&progress](int percent) { progress.setValue(percent); });
    });
    // Setting the maximum lets QProgressDialog close itself by autoClose, also when generation
    // threw inside guarded, before the dialog is accepted.
    progress.setValue(100);
}

void FirstUserDialog::prefill(const QString& usuario, const QString& senha)
{
    edtUsuario->setText(usuario);
    edtSenha->setText(senha);
    edtConfirmacao->setText(senha);
}

} // namespace tramonel::app
