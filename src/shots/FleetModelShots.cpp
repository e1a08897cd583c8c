#include "app/Screens.h"
#include "data/SqlValues.h"
#include "fleet/Modelo.h"
#include "fleet/TipoDeTransporte.h"
#include "fueling/CAbastecimento1.h"
#include "shots/ShotRegistry.h"
#include "ui/DateEdit.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace tramonel::shots {

namespace {

template <class W> W* control(QWidget* screen, const char* name)
{
    return screen->findChild<W*>(QLatin1String(name));
}

// The fuelings of the last month that has any, as "Pesquisar" lists them, on a laptop's
// width, with the period's totals under the columns.
QWidget* listedFuelings(app::Screens& s)
{
    QWidget* list = s.f_CAbastecimento1();
    list->resize(1340, 640);
    // Shown first: showing activates it, which sets the period to today.
    list->show();
    QApplication::processEvents();
    const QDate last = data::toDate(s.db().scalar("SELECT MAX(data) FROM abastecimento"));
    if (last.isValid()) {
        control<ui::DateEdit>(list, "Data1")->setDate(QDate(last.year(), last.month(), 1));
        control<ui::DateEdit>(list, "data2")->setDate(QDate(last.year(), last.month(), last.daysInMonth()));
        control<QPushButton>(list, "cxButton1")->click();
    }
    return list;
}

QImage fuelingList(app::Screens& s)
{
    QWidget* list = listedFuelings(s);
    const QImage shot = grabWindow(list);
    list->hide();
    return shot;
}

// "Exportar…" on the list: Qt's own file dialog, in Portuguese.
QImage exportDialog(app::Screens& s)
{
    QWidget* list = listedFuelings(s);
    auto* action = list->findChild<QAction*>(QStringLiteral("exportAction"));
    QImage shot;
    if (!action)
        return shot;
    QTimer::singleShot(300, list, [&shot] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->resize(900, 520);
            shot = grabWindow(dialog);
            dialog->reject();
        }
    });
    action->trigger();
    list->hide();
    return shot;
}

// The model list with a model clicked: its name and layout above and below the list,
// then the tab with the layout's picture.
QImage modelList(app::Screens& s, bool layoutTab)
{
    fleet::Tf_Modelo* f = s.f_Modelo();
    f->consulta();
    auto* grid = control<QTableView>(f, "DBGrid1");
    const int rows = grid->model()->rowCount();
    // A truck's layout makes the clearest picture: the first model on a layout of one.
    int row = 0;
    for (int i = 0; i < rows; ++i) {
        if (grid->model()->index(i, 2).data().toString().contains('X')) {
            row = i;
            break;
        }
    }
    if (rows > 0)
        emit grid->clicked(grid->model()->index(row, 1));
    grid->setCurrentIndex(grid->model()->index(row, 1));
    control<QTabWidget>(f, "cxPageControl1")->setCurrentIndex(layoutTab ? 1 : 0);
    return grabWindow(f);
}

// A new model being typed, its layout chosen.
QImage registration(app::Screens& s, bool layoutTab)
{
    fleet::Tf_TipoDeTransporte* f = s.f_TipoDeTransporte();
    f->openNew();
    control<ui::UpperLineEdit>(f, "edtModelo")->setText("CAVALO 6X4 TRAÇADO");
    control<ui::NumberEdit>(f, "edtQuantidadeEstepe")->setText("2");
    control<ui::UpperComboBox>(f, "edtTipoModelo")->setEditText("CAVALO MECANICO");
    control<ui::UpperComboBox>(f, "edtMarca")->setEditText("RODOVIARIA");
    auto* layout = control<QComboBox>(f, "edtLayout");
    layout->setCurrentIndex(layout->findText("6X4"));
    control<QTabWidget>(f, "cxPageControl1")->setCurrentIndex(layoutTab ? 1 : 0);
    return grabWindow(f);
}

const ScreenShots fuelings("f_CAbastecimento1", [](app::Screens&) {
    return ShotList { { "f_CAbastecimento1", fuelingList }, { "f_CAbastecimento1-exportar", exportDialog } };
});
const ScreenShots models("f_Modelo", [](app::Screens&) {
    return ShotList { { "f_Modelo", [](app::Screens& s) { return modelList(s, false); } },
        { "f_Modelo-layout", [](app::Screens& s) { return modelList(s, true); } } };
});
const ScreenShots modelRegistration("f_TipoDeTransporte", [](app::Screens&) {
    return ShotList { { "f_TipoDeTransporte", [](app::Screens& s) { return registration(s, false); } },
        { "f_TipoDeTransporte-layout", [](app::Screens& s) { return registration(s, true); } } };
});

} // namespace

} // namespace tramonel::shots
