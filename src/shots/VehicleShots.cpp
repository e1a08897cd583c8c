/*
 * Produces screenshots of the vehicle search screen and of the vehicle registration screen, and
 * registers them under screen names. The search shot lists all vehicles in a window of fixed size.
 * Each registration shot reopens the same sample vehicle, may type a second fuel, puts the caret
 * in a named field, grabs the window and hides it again.
 */
#include "app/Screens.h"
#include "fleet/ConsultaVeiculo.h"
#include "fleet/Veiculo.h"
#include "shots/ShotRegistry.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"

#include <QApplication>

#include <algorithm>

namespace tramonel::shots {

using fleet::TF_ConsultaVeiculo;
using fleet::Tf_Veiculo;

namespace {

QImage searchShot(app::Screens& screens)
{
    TF_ConsultaVeiculo* s = screens.F_ConsultaVeiculo();
    s->setWindowState(Qt::WindowNoState);
    s->resize(1640, 640);
    // consultaTudo fills the list before the grab, so the image shows rows rather than an empty
    // search.
    s->consultaTudo();
    return grabWindow(s);
}

// The first vehicle with a second fuel, as a double-click in the search opens it, with
// the caret in the first field of one of its pages.
QImage registrationShot(app::Screens& screens, const char* field, bool typeSecondFuel = false)
{
    // Vehicles whose second fuel code is above zero sort first, then by code. The first row is
    // therefore the lowest such vehicle, or the lowest vehicle of all if none has a second fuel.
    const QVariant id = screens.db().scalar(
        "SELECT codveiculo FROM veiculo ORDER BY CASE WHEN codcombustivel2 > 0 THEN 0 ELSE 1 END, codveiculo");
    Tf_Veiculo* screen = screens.f_Veiculo();
    // With no vehicle, or one that openEdit refuses, a blank new vehicle is shown instead.
    if (!id.isValid() || !screen->openEdit(id.toLongLong()))
        screen->openNew();
    if (typeSecondFuel) {
        // What a person would type for a truck that also carries urea.
        auto* fuel = screen->findChild<ui::UpperComboBox*>(QLatin1String("cbCombustivel2"));
        const int arla = fuel->findText("ARLA 32");
        // findText gives -1 when no item has that text, and max with 0 then falls back to the
        // first item.
        fuel->setEditText(fuel->itemText(std::max(arla, 0)));
        screen->findChild<ui::NumberEdit*>(QLatin1String("edtCapacidade2"))->setText("80");
    }
    screen->show();
    // The window is activated before focus is given, and events are processed before the grab, so
    // the focus change is drawn in the image.
    QApplication::setActiveWindow(screen);
    if (auto* w = screen->findChild<QWidget*>(QLatin1String(field)))
        w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage shot = grabWindow(screen);
    screen->hide();
    return shot;
}

const ScreenShots search("F_ConsultaVeiculo", [](app::Screens&) {
    return ShotList { { "F_ConsultaVeiculo", searchShot } };
});

const ScreenShots registration("f_Veiculo", [](app::Screens&) {
    // on binds a field name and the second-fuel flag into a shot callable. Each of the five shots
    // reopens the vehicle from scratch.
    const auto on = [](const char* field, bool typeSecondFuel = false) {
        return [field, typeSecondFuel](app::Screens& s) { return registrationShot(s, field, typeSecondFuel); };
    };
    return ShotList {
        { "f_Veiculo-informacoes", on("edtVeiculo") },
        { "f_Veiculo-controle", on("cbMedida") },
        { "f_Veiculo-combustivel-principal", on("cbCombustivel1") },
        { "f_Veiculo-combustivel-secundario", on("cbCombustivel2", true) },
        { "f_Veiculo-documentacao", on("edtPlaca") },
    };
});

} // namespace

} // namespace tramonel::shots
