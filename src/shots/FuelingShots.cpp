#include "app/Screens.h"
#include "data/Rows.h"
#include "fueling/Abastecimento.h"
#include "shots/ShotRegistry.h"
#include "ui/DateEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>

namespace tramonel::shots {

using fueling::FuelingTrip;
using fueling::Tf_Abastecimento;

namespace {

template <class W> W* box(Tf_Abastecimento* f, const char* name)
{
    return f->findChild<W*>(QLatin1String(name));
}

QString firstItem(const QComboBox* box)
{
    return box->count() > 0 ? box->itemText(0) : QString();
}

void pickFirst(Tf_Abastecimento* f, const char* name)
{
    auto* c = box<ui::UpperComboBox>(f, name);
    c->setEditText(firstItem(c));
}

// What a person would type for a new fueling.
void typedFueling(Tf_Abastecimento* f)
{
    box<ui::DateEdit>(f, "data")->setDate(QDate(2026, 3, 5));
    box<ui::UpperLineEdit>(f, "kmAbs")->setText("152.340");
    pickFirst(f, "cbCombustivel");
    box<ui::UpperLineEdit>(f, "edtQt")->setText("320,5");
    box<ui::UpperLineEdit>(f, "edtValor")->setText("1.987,10");
    pickFirst(f, "cbFornecedor");
    pickFirst(f, "cbFunc");
    box<ui::UpperLineEdit>(f, "edtDocumento")->setText("48213");
    pickFirst(f, "cbConta");
    auto* operacao = box<ui::UpperComboBox>(f, "cbOperacao");
    const int paga = operacao->findText("PAGAMENTO DE ABASTECIMENTO");
    operacao->setEditText(paga >= 0 ? operacao->itemText(paga) : firstItem(operacao));
}

QImage withoutTrip(app::Screens& s)
{
    Tf_Abastecimento* f = s.f_Abastecimento();
    f->openWithoutTrip();
    pickFirst(f, "cbFilial");
    auto* placa = box<ui::UpperLineEdit>(f, "edtPlaca");
    placa->setText(s.db().scalar("SELECT placa FROM veiculo ORDER BY codveiculo").toString());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(placa, &out);
    typedFueling(f);
    return grabWindow(f);
}

// The first trip, as the trip screen passes it on.
QImage ofTrip(app::Screens& s)
{
    const data::Rows r = data::Rows::fetch(s.db(),
        "SELECT v.idviagem, v.codfilial, f.fantasia, v.placa, ve.veiculo FROM viagem v"
        " LEFT JOIN filial f ON f.codigo = v.codfilial LEFT JOIN veiculo ve ON ve.placa = v.placa"
        " ORDER BY v.idviagem");
    FuelingTrip trip;
    if (!r.isEmpty()) {
        trip.idviagem = r.value(0, "idviagem").toLongLong();
        trip.codfilial = r.value(0, "codfilial").toLongLong();
        trip.filial = r.firstText("fantasia");
        trip.placa = r.firstText("placa");
        trip.veiculo = r.firstText("veiculo");
    }
    Tf_Abastecimento* f = s.f_Abastecimento();
    f->openForTrip(trip);
    box<QCheckBox>(f, "ckPago")->setChecked(true);
    typedFueling(f);
    return grabWindow(f);
}

// A stored fueling of a trip, one booked to an account when there is one.
QImage editing(app::Screens& s)
{
    const QVariant idabs = s.db().scalar("SELECT idabs FROM abastecimento WHERE idviagem IS NOT NULL"
                                         " ORDER BY CASE WHEN idconta > 0 THEN 0 ELSE 1 END, idabs");
    Tf_Abastecimento* f = s.f_Abastecimento();
    if (!idabs.isValid() || !f->openEdit(idabs.toLongLong()))
        f->openWithoutTrip();
    return grabWindow(f);
}

// Shown as the window the user works in, so that only the field typed into shows a caret.
void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// The supplier box while "posto" is typed: the suppliers that contain it, listed under it.
QImage supplierMatches(app::Screens& s)
{
    Tf_Abastecimento* f = s.f_Abastecimento();
    f->openWithoutTrip();
    showActive(f);
    auto* fornecedor = box<ui::UpperComboBox>(f, "cbFornecedor");
    fornecedor->setFocus();
    typeKeys(fornecedor->lineEdit(), "posto");
    const QImage shot = grabWithPopup(f, fornecedor->matchList());
    f->hide();
    return shot;
}

// An impossible date typed and left: the box is marked until it is fixed.
QImage invalidDate(app::Screens& s)
{
    Tf_Abastecimento* f = s.f_Abastecimento();
    f->openWithoutTrip();
    typedFueling(f);
    showActive(f);
    QLineEdit* date = box<ui::DateEdit>(f, "data")->lineEdit();
    date->setFocus();
    date->clear();
    date->home(false);
    typeKeys(date, "31022026");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(date, &enter);
    return grabWindow(f);
}

// The entry in each of its three modes, in its place among the screens.
const ScreenShots entry("f_Abastecimento", [](app::Screens&) {
    return ShotList {
        { "f_Abastecimento-sem-viagem", withoutTrip },
        { "f_Abastecimento-da-viagem", ofTrip },
        { "f_Abastecimento-alteracao", editing },
        { "f_Abastecimento-fornecedor-digitando", supplierMatches },
        { "f_Abastecimento-data-invalida", invalidDate },
    };
});

} // namespace

} // namespace tramonel::shots
