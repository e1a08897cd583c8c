/*
 * Produces the screenshot set. Each entry pairs a file name with a function that shows a window,
 * lets Qt process its events, paints it into a QImage and, for modeless windows, hides it again.
 * allShots lists the login, the first-access dialog and the main menu with prepared contents. It
 * then adds a generic grab for each created widget, then the pictures supplied by the fueling and
 * trips code. Generic entries capture the widget pointer, so the list must run against the same
 * Screens that built it, while that Screens is alive.
 */
#include "app/Shots.h"

#include "app/FirstUser.h"
#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "fueling/FuelingShots.h"
#include "trips/CadastrodeViagemShot.h"
#include "trips/ViagemPesquisaShot.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

#include <set>

namespace tramonel::app {

namespace {

void settle()
{
    // Several passes let events posted while one pass is handled be delivered by the next.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QImage loginShot(Screens& s)
{
    Tf_Login* login = s.f_Login();
    // Name filled and password empty, the state that prepareFor leaves.
    login->cxTextEdit1->setText("ADMIN");
    login->cxTextEdit2->clear();
    return grabWindow(login);
}

QImage firstUserShot(Screens& s)
{
    // A dialog of its own on the stack, destroyed once grabbed. Both password fields hold the same
    // text.
    FirstUserDialog dialog(s.db());
    dialog.edtUsuario->setText("ADMIN");
    dialog.edtSenha->setText("SENHA");
    dialog.edtConfirmacao->setText("SENHA");
    return grabWindow(&dialog);
}

// The menu window with "Cadastros" open: the drop-down is its own window, so it is
// painted over the menu window where it would appear.
QImage menuShot(Screens& s)
{
    Tf_Principal* menu = s.f_Principal();
    // Leaves the maximized state so the picture always has the fixed 1100 by 680 size.
    menu->setWindowState(Qt::WindowNoState);
    menu->resize(1100, 680);
    const QImage window = grabWindow(menu);
    auto* cadastros = menu->menuBar()->findChild<QMenu*>("Cadastros1");
    QImage shot = window;
    if (cadastros) {
        const QRect item = menu->menuBar()->actionGeometry(cadastros->menuAction());
        // at is in the window's coordinates, at the bottom-left corner of the Cadastros item. The
        // popup opens at the same point in global coordinates, and its image is drawn at that
        // point.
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

} // namespace

QImage grabWindow(QWidget* window)
{
    window->show();
    settle();
    QImage image = window->grab().toImage();
    // Only modeless windows are hidden again; a modal one stays shown.
    if (window->isVisible() && window->windowModality() == Qt::NonModal)
        window->hide();
    return image;
}

ShotList allShots(Screens& screens)
{
    ShotList shots {
        { "f_Login", loginShot },
        { "f_PrimeiroAcesso", firstUserShot },
        { "f_Principal", menuShot },
    };
    // The first two already have entries above; f_Abastecimento gets no generic grab.
    const std::set<QString> done { "f_Login", "f_Principal", "f_Abastecimento" };
    for (QObject* o : screens.instances()) {
        // Non-widget instances such as DataModule1 fail the cast and are skipped.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || done.count(w->objectName()))
            continue;
        if (w->objectName() == "f_CadastrodeViagem")
            shots.push_back({ w->objectName(), trips::tripScreenShot });
        else if (w->objectName() == "f_ViagemPesquisa")
            shots.push_back({ w->objectName(), trips::tripSearchShot });
        else
            shots.push_back({ w->objectName(), [w](Screens&) { return grabWindow(w); } });
    }
    for (Shot& shot : fueling::fuelingShots())
        shots.push_back(std::move(shot));
    // Report pages: each subsystem appends its own here.
    for (Shot& page : trips::tripStatementShots(screens))
        shots.push_back(std::move(page));
    return shots;
}

} // namespace tramonel::app
