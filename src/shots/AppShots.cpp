#include "app/FirstUser.h"
#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "shots/ShotRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace tramonel::shots {

using app::FirstUserDialog;
using app::Screens;
using app::Tf_Login;
using app::Tf_Principal;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QImage loginShot(Screens& s)
{
    Tf_Login* login = s.f_Login();
    login->prepareFor("ADMIN");
    return grabWindow(login);
}

QImage firstUserShot(Screens& s)
{
    FirstUserDialog dialog(s.db());
    dialog.prefill("ADMIN", "SENHA");
    return grabWindow(&dialog);
}

// The menu window with "Cadastros" open: the drop-down is its own window, so it is
// painted over the menu window where it would appear.
QImage menuShot(Screens& s)
{
    Tf_Principal* menu = s.f_Principal();
    menu->setWindowState(Qt::WindowNoState);
    menu->resize(1100, 680);
    const QImage window = grabWindow(menu);
    auto* cadastros = menu->menuBar()->findChild<QMenu*>("Cadastros1");
    QImage shot = window;
    if (cadastros) {
        const QRect item = menu->menuBar()->actionGeometry(cadastros->menuAction());
        const QPoint at = menu->menuBar()->mapTo(menu, item.bottomLeft());
        cadastros->popup(menu->mapToGlobal(at));
        settle();
        const QImage popup = cadastros->grab().toImage();
        cadastros->hide();
        QPainter p(&shot);
        p.drawImage(at, popup);
    }
    menu->hide();
    return shot;
}

const ScreenShots login("f_Login", [](Screens&) {
    return ShotList { { "f_Login", loginShot }, { "f_PrimeiroAcesso", firstUserShot } };
});
const ScreenShots menu("f_Principal", [](Screens&) { return ShotList { { "f_Principal", menuShot } }; });

} // namespace

} // namespace tramonel::shots
