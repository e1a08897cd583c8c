#pragma once

#include "TripFixture.h"
#include "app/Screens.h"
#include "support/TestDatabase.h"
#include "trips/CadastrodeViagem.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tramonel::test {

struct SearchRecorder : trips::TripSearchLink {
    QStringList calls;
    void consuotaPorcodviagem(const QString& codigo) override { calls << codigo; }
};

// A whole application on its own database with the trip screen in reach, driven the
// way a person does: typing, picking, leaving boxes, clicking, pressing keys.
class TripScreenDriver {
public:
    explicit TripScreenDriver(data::Engine engine = data::Engine::Sqlite)
        : t(engine)
        , screens(t.db())
    {
        seedTripRegistry(t.db());
        s = screens.f_CadastrodeViagem();
        s->setSearchLink(&search);
        ui::Modality::setNonBlocking(true);
    }

    const data::Database& db() { return t.db(); }

    // What the search screen's "Nova Viagem" does.
    void novaViagem()
    {
        s->codviagem = s->retornacodviagem();
        s->operacao = 0;
        s->cbSituacao->setEnabled(true);
        s->cbSituacao->setEditText(trips::situacaoAberto);
        s->limpatela();
        s->carregacomboBox();
        ui::Modality::showModal(s);
    }

    // What the search screen does when it opens a stored trip; the texts are those it
    // would read from its listing.
    void abreViagem(qint64 id, const trips::TripValues& v, const QString& gasto = {})
    {
        s->carregacomboBox();
        s->edtFilial->setText(QString::number(v.codfilial));
        s->edtFantasia->setText(trips::branchName(db(), QString::number(v.codfilial)));
        s->edtPlaca->setText(v.placa);
        s->edtVeiculo->setText(trips::vehicleName(db(), v.placa));
        s->cbSituacao->setEditText(v.situacao);
        s->cbMotorista->setEditText(v.motorista);
        s->edtRota->setText(v.rota);
        s->edtObserveViagem->setText(v.obs);
        s->edtValorFrete->setText(QString::number(v.vlfrete).replace('.', ','));
        s->dtAdiantamento->setDate(v.dataAdiantamento);
        s->edtValorAdiantamento->setText(v.valorAdiantamento ? QString::number(*v.valorAdiantamento) : QString());
        s->edtValorGasto->setText(gasto);
        s->edtObservacaoAdiantamento->setText(v.obsAdiantamento);
        s->edtDataAcerto->setDate(v.dataAcerto);
        s->dataSaida->setDate(v.dataSaida);
        s->cbPortariaSaida->setEditText(v.portariaSaida);
        s->cbPortariaEntrada->setEditText(v.portariaEntrada);
        s->edtKmSaida->setText(QString::number(v.kmSaida).replace('.', ','));
        s->edtKmEntrada->setText(v.kmEntrada ? QString::number(v.kmEntrada).replace('.', ',') : QString());
        s->dataEntrada->setDate(v.dataEntrada);
        s->atualizaAbastecimento(QString::number(id));
        s->consultaDespesa(QString::number(id));
        s->codviagem = QString::number(id);
        s->operacao = 1;
        ui::Modality::showModal(s);
    }

    static void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    static void type(ui::UpperComboBox* box, const QString& text)
    {
        box->setEditText(QString());
        QTest::keyClicks(box->lineEdit(), text);
    }
    // Digits only: the box's mask puts the slashes in.
    static void type(ui::DateEdit* box, const QString& text)
    {
        box->clear();
        box->lineEdit()->home(false);
        QTest::keyClicks(box->lineEdit(), QString(text).remove('/'));
    }
    static void pick(ui::UpperComboBox* box, const QString& item)
    {
        const int i = box->findText(item);
        QVERIFY2(i >= 0, qPrintable(item + " is not in " + box->objectName()));
        box->setCurrentIndex(i);
    }
    static void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void clickRow(QTableView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void doubleClickRow(QTableView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void pressDelete(QTableView* grid) { QTest::keyClick(grid, Qt::Key_Delete); }

    // Header and exit movement of a valid open trip, typed and picked.
    void preencheViagem()
    {
        using R = TripRegistry;
        type(s->edtFilial, "1");
        leave(s->edtFilial);
        type(s->edtPlaca, R::placa);
        leave(s->edtPlaca);
        pick(s->cbMotorista, R::motorista);
        type(s->edtRota, "SAO PAULO - CAMPINA D'OESTE");
        type(s->edtValorFrete, "1.234,56");
        type(s->edtObserveViagem, "CARGA D'AGUA");
        type(s->dataSaida, "01/03/2026");
        type(s->edtKmSaida, "10500,5");
        pick(s->cbPortariaSaida, R::portariaAreia);
    }

    TestDatabase t;
    app::Screens screens;
    trips::Tf_CadastrodeViagem* s = nullptr;
    SearchRecorder search;
    ui::Messages::Recorder messages;
};

} // namespace tramonel::test
