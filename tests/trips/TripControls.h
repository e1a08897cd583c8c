/*
 * Gives tests named access to the controls of the trip screen and of the trip search. Each
 * TEST_CONTROL line expands to a const method. On every call, that method looks the widget up by
 * object name under screen_ and stops the test with qFatal if the widget is missing.
 */
#pragma once

#include "support/Child.h"
#include "trips/CadastrodeViagem.h"
#include "trips/ViagemPesquisa.h"
#include "ui/DateEdit.h"
#include "ui/FooterGridView.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

namespace tramonel::test {

// The trip screen's controls, by object name.
struct TripControls {
    // Must point at the open screen before any accessor runs; the accessors use it without a
    // check.
    const ::tramonel::trips::Tf_CadastrodeViagem* screen_ = nullptr;

    // The accessor name is the object name verbatim, so renaming a control on the screen breaks
    // the lookup until this line matches it again.
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFilial)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFantasia)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtPlaca)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtVeiculo)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbMotorista)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtRota)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbSituacao)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtValorFrete)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtObserveViagem)
    TEST_CONTROL(::tramonel::ui::DateEdit, dtAdiantamento)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtValorAdiantamento)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtValorGasto)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtValorRestante)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtObservacaoAdiantamento)
    TEST_CONTROL(::tramonel::ui::DateEdit, edtDataAcerto)
    TEST_CONTROL(::tramonel::ui::DateEdit, dataSaida)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtKmSaida)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbPortariaSaida)
    TEST_CONTROL(::tramonel::ui::DateEdit, dataEntrada)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtKmEntrada)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbPortariaEntrada)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(QTableView, DBGrid1)
    TEST_CONTROL(::tramonel::ui::DateEdit, dataDespesa)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbItem)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtQtdeDespesas)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtValorDespesas)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbFornecedor)
    TEST_CONTROL(QCheckBox, ckAdiantamentoDespesa)
    TEST_CONTROL(QPushButton, cxButton2)
    TEST_CONTROL(QTableView, DBGrid2)
    TEST_CONTROL(QPushButton, cxButton3)
    TEST_CONTROL(QPushButton, btnSalvar)
};

// The trip search's controls, by object name.
struct SearchControls {
    // Same contract as TripControls::screen_, applied to the search screen.
    const ::tramonel::trips::Tf_ViagemPesquisa* screen_ = nullptr;

    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFilial)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFantasia)
    TEST_CONTROL(::tramonel::ui::DateEdit, Data1)
    TEST_CONTROL(::tramonel::ui::DateEdit, data2)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(QPushButton, cxButton2)
    TEST_CONTROL(QPushButton, cxButton3)
    TEST_CONTROL(::tramonel::ui::FooterGridView, cxGrid1)
    TEST_CONTROL(QTableView, cxGrid1DBTableView1)
};

} // namespace tramonel::test
