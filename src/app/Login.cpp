/*
 * Builds the login window: the art on the left, and on the right the labels, the user and password
 * fields and Entrar. Enter in the user field moves to the password; Enter in the password field
 * tries the login. A good login shows the main menu, starts watching it and emits loggedIn, and
 * the password is cleared each time the menu hides. Closing the window always emits closed.
 */
#include "app/Login.h"

#include "app/Emblem.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "app/Users.h"
#include "data/ErrorLog.h"
#include "ui/EscapeKey.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperLineEdit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tramonel::app {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Makes a named label whose font is scaled by `scale` (2.0 doubles the default point size) and
// whose text colour is set through the palette.
QLabel* label(QWidget* parent, const char* name, const QString& text, qreal scale, bool bold, const QColor& color)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * scale);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

} // namespace

Tf_Login::Tf_Login(Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , screens_(screens)
{
    setObjectName("f_Login");
    setWindowTitle("Tramonel");
    setFixedSize(560, 330);
    // Closing the login ends the program: never on a stray Esc.
    ui::keepOnEscape(this);

    auto* art = new LoginArt(this);
    art->setFixedWidth(230);

    auto* panel = new QWidget(this);
    Label1 = label(panel, "Label1", "Tramonel", 2.0, true, QColor(0x0b, 0x3d, 0x6e));
    Label2 = label(panel, "Label2", "Tramonel", 1.0, false, QColor(0x5a, 0x6b, 0x7d));
    Label3 = label(panel, "Label3", "Login", 1.3, true, QColor(0x22, 0x2c, 0x36));

    auto* user = new ui::UpperLineEdit(panel);
    user->setObjectName("cxTextEdit1");
    user->setPlaceholderText("Usuário");
    cxTextEdit1 = user;
    auto* password = new ui::UpperLineEdit(panel);
    password->setObjectName("cxTextEdit2");
    password->setPlaceholderText("Senha");
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet("lineedit-password-character: 42;");
    cxTextEdit2 = password;
    for (QLineEdit* e : { cxTextEdit1, cxTextEdit2 }) {
        e->setMinimumHeight(30);
        // This window filters both fields, so Enter is caught on the key press in eventFilter
        // rather than by the fields.
        e->installEventFilter(this);
    }

    cxButton1 = new QPushButton("Entrar", panel);
    cxButton1->setObjectName("cxButton1");
    cxButton1->setMinimumHeight(32);
    cxButton1->setAutoDefault(false);
    connect(cxButton1, &QPushButton::clicked, this, &Tf_Login::cxButton1Click);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(6);
    column->addStretch();
    column->addWidget(Label1);
    column->addWidget(Label2);
    column->addSpacing(18);
    column->addWidget(Label3);
    column->addSpacing(4);
    column->addWidget(cxTextEdit1);
    column->addSpacing(4);
    column->addWidget(cxTextEdit2);
    column->addSpacing(12);
    column->addWidget(cxButton1);
    column->addStretch();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(art);
    row->addWidget(panel, 1);

    setTabOrder(cxTextEdit1, cxTextEdit2);
    setTabOrder(cxTextEdit2, cxButton1);
    cxTextEdit1->setFocus();
}

void Tf_Login::cxButton1Click()
{
    // login runs inside ui::guarded, both from the button and from Enter in the password field.
    ui::guarded(this, [this] { login(); });
}

void Tf_Login::login()
{
    // verifyLogin gets both fields untrimmed, and each of its three results takes one branch: a
    // message for an unknown user, a message for a wrong password, or the menu for Ok.
    switch (verifyLogin(screens_.db(), cxTextEdit1->text(), cxTextEdit2->text())) {
    case LoginResult::UnknownUser:
        ui::Messages::attention("Informe um usuario Cadastrado !", this);
        break;
    case LoginResult::WrongPassword:
        ui::Messages::attention("Senha Invalida !", this);
        break;
    case LoginResult::Ok:
        data::ErrorLog::setUser(cxTextEdit1->text());
        // Watching the menu lets eventFilter see it hide and clear the password.
        screens_.f_Principal()->installEventFilter(this);
        ui::Modality::showModeless(screens_.f_Principal());
        emit loggedIn();
        break;
    }
}

void Tf_Login::cxTextEdit1KeyUp(int key)
{
    if (isEnter(key))
        cxTextEdit2->setFocus();
}

void Tf_Login::cxTextEdit2KeyUp(int key)
{
    if (!isEnter(key))
        return;
    cxButton1Click();
    // After each attempt the focus goes back to the user field, whether the login succeeded or
    // not.
    cxTextEdit1->setFocus();
}

bool Tf_Login::eventFilter(QObject* watched, QEvent* event)
{
    // The menu gone ("Sair"), the next one at the desk must type the password again.
    if (event->type() == QEvent::Hide && qobject_cast<Tf_Principal*>(watched))
        cxTextEdit2->clear();
    // Enter is taken on the key press: the release would reach whatever has the focus
    // after the press was handled (the password box, or a message box just closed).
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key->key())) {
            if (!key->isAutoRepeat()) {
                if (watched == cxTextEdit1)
                    cxTextEdit1KeyUp(key->key());
                else if (watched == cxTextEdit2)
                    cxTextEdit2KeyUp(key->key());
            }
            // Every Enter press on a watched object is consumed, auto-repeats included. A held key
            // therefore never repeats a login, and the press never reaches the field's own
            // handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tf_Login::prepareFor(const QString& user)
{
    // Keeps the given user, empties the password and puts the focus there, so only the password
    // remains to be typed.
    cxTextEdit1->setText(user);
    cxTextEdit2->clear();
    cxTextEdit2->setFocus();
}

void Tf_Login::closeEvent(QCloseEvent* event)
{
    // The close is always accepted and then reported through closed to whoever listens.
    event->accept();
    emit closed();
}

} // namespace tramonel::app
