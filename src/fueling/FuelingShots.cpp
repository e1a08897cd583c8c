/*
 * Produces three images of the fueling entry, one for each mode. Each function takes the shared
 * entry from Screens, sets its mode, clears it and reloads its six lists. It then fills the header
 * and the values from the database or from fixed text, and grabs the window. fuelingShots pairs
 * each function with the name its image is listed under. All three reuse one entry, so each must
 * clear it first, or values from the previous image would remain.
 */
#include "fueling/FuelingShots.h"

#include "app/Screens.h"
#include "data/BrLocale.h"
#include "data/SqlValues.h"
#include "fueling/Abastecimento.h"
#include "ui/DateEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QSqlQuery>

namespace tramonel::fueling {

namespace {

// Fills every list before any field is set, because firstItem and findText read from those lists.
void fillLists(Tf_Abastecimento* f)
{
    f->carregaFilial();
    f->carregaCombustivel();
    f->carregaFunc();
    f->carregaFornec();
    f->carregaConta();
    f->carregaOperacao();
}

QString firstItem(const QComboBox* box)
{
    // An empty list gives an empty text instead of reading an item that does not exist.
    return box->count() > 0 ? box->itemText(0) : QString();
}

// The branch, plate and vehicle of the first trip, as the trip screen passes them on.
void tripHeader(const data::Database& db, Tf_Abastecimento* f)
{
    // Rows come ordered by idviagem and only the first is read; the left joins leave the branch or
    // vehicle empty when the trip's codes match nothing.
    QSqlQuery q = db.query("SELECT f.fantasia, v.placa, ve.veiculo FROM viagem v LEFT JOIN filial f ON f.codigo = "
                           "v.codfilial LEFT JOIN veiculo ve ON ve.placa = v.placa ORDER BY v.idviagem");
    // With no trip at all, the header stays as limpacampos left it, but the locks below still
    // apply.
    if (q.next()) {
        f->cbFilial->setEditText(q.value(0).toString());
        f->edtPlaca->setText(q.value(1).toString());
        f->edtVeiculo->setText(q.value(2).toString());
    }
    // As for a trip, branch and plate are locked while the advance box can be ticked.
    f->ckPago->setEnabled(true);
    f->cbFilial->setEnabled(false);
    f->edtPlaca->setEnabled(false);
}

// What a person would type for a new fueling.
void typedFueling(Tf_Abastecimento* f)
{
    f->data->setDate(QDate(2026, 3, 5));
    f->kmAbs->setText("152.340");
    f->cbCombustivel->setEditText(firstItem(f->cbCombustivel));
    f->edtQt->setText("320,5");
    f->edtValor->setText("1.987,10");
    f->cbFornecedor->setEditText(firstItem(f->cbFornecedor));
    f->cbFunc->setEditText(firstItem(f->cbFunc));
    f->edtDocumento->setText("48213");
    f->cbConta->setEditText(firstItem(f->cbConta));
    // findText gives -1 when that operation is not in the list, and the first operation is used
    // instead.
    const int paga = f->cbOperacao->findText("PAGAMENTO DE ABASTECIMENTO");
    f->cbOperacao->setEditText(paga >= 0 ? f->cbOperacao->itemText(paga) : firstItem(f->cbOperacao));
}

QImage withoutTrip(app::Screens& s)
{
    Tf_Abastecimento* f = s.f_Abastecimento();
    f->codoperacao = 0;
    f->limpacampos();
    fillLists(f);
    f->ckPago->setChecked(false);
    // Without a trip, the advance box starts unticked and disabled, and branch and plate are open
    // for typing.
    f->ckPago->setEnabled(false);
    f->cbFilial->setEnabled(true);
    f->edtPlaca->setEnabled(true);
    f->cbFilial->setEditText(firstItem(f->cbFilial));
    // Takes the plate of the vehicle with the lowest code, then runs the same handler that leaving
    // the plate field runs.
    f->edtPlaca->setText(s.db().scalar("SELECT placa FROM veiculo ORDER BY codveiculo").toString());
    f->edtPlacaExit();
    typedFueling(f);
    return app::grabWindow(f);
}

QImage ofTrip(app::Screens& s)
{
    Tf_Abastecimento* f = s.f_Abastecimento();
    f->codoperacao = 1;
    f->limpacampos();
    fillLists(f);
    tripHeader(s.db(), f);
    f->ckPago->setChecked(true);
    typedFueling(f);
    return app::grabWindow(f);
}

// A stored fueling of a trip, one booked to an account when there is one.
QImage editing(app::Screens& s)
{
    Tf_Abastecimento* f = s.f_Abastecimento();
    const data::Database& db = s.db();
    f->codoperacao = 2;
    f->limpacampos();
    fillLists(f);
    tripHeader(db, f);
    QSqlQuery q = db.query(
        "SELECT a.idabs, a.data, a.hodometro, c.combustival, a.qtde, a.valortotal, fo.fantasia, fu.nome, a.numdoc, "
        "a.pagoadiantamento FROM abastecimento a LEFT JOIN combustivel c ON c.codcombustival = a.combustivel "
        "LEFT JOIN fornecedor fo ON fo.idfornec = a.codfornec LEFT JOIN funcionario fu ON fu.matricula = a.codfunc "
        "WHERE a.idviagem IS NOT NULL ORDER BY CASE WHEN a.idconta > 0 THEN 0 ELSE 1 END, a.idabs");
    if (q.next()) {
        const FuelingStore store(db);
        const qint64 idabs = q.value(0).toLongLong();
        f->numabastecimento = QString::number(idabs);
        // Account and operation come from the store by idabs, not from this query.
        f->cbConta->setEditText(store.accountOf(idabs));
        f->cbOperacao->setEditText(store.operationOf(idabs));
        f->data->setDate(data::toDate(q.value(1)));
        f->kmAbs->setText(data::formatNumber(data::toNumber(q.value(2))));
        f->cbCombustivel->setEditText(q.value(3).toString());
        f->edtQt->setText(data::formatNumber(data::toNumber(q.value(4))));
        f->edtValor->setText(data::formatNumber(data::toNumber(q.value(5))));
        f->cbFornecedor->setEditText(q.value(6).toString());
        f->cbFunc->setEditText(q.value(7).toString());
        f->edtDocumento->setText(q.value(8).toString());
        // Any value but an explicit "N", null included, shows as paid from the advance, the same
        // rule FuelingStore::get applies.
        f->ckPago->setChecked(q.value(9).toString() != "N");
    }
    return app::grabWindow(f);
}

} // namespace

app::ShotList fuelingShots()
{
    return {
        { "f_Abastecimento-sem-viagem", withoutTrip },
        { "f_Abastecimento-da-viagem", ofTrip },
        { "f_Abastecimento-alteracao", editing },
    };
}

} // namespace tramonel::fueling
