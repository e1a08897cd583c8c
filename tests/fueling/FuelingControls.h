/*
 * Gives a test typed access to each control of the fueling entry screen. The controls are found by
 * the object names listed below, inside the screen that `screen_` points to, so that pointer must
 * be set before any accessor is used.
 */
#pragma once

#include "fueling/Abastecimento.h"
#include "support/Child.h"
#include "ui/DateEdit.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QPushButton>

namespace tramonel::test {

// The fueling entry's controls, by object name.
struct FuelingControls {
    // Screen the accessors look in. It stays null until a harness points it at the screen it
    // opened.
    const ::tramonel::fueling::Tf_Abastecimento* screen_ = nullptr;

    // Each entry pairs a widget type with an object name and gives the accessor a test calls, such
    // as `cbFilial()`, which returns a pointer of that type.
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbFilial)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtPlaca)
    TEST_CONTROL(QLineEdit, edtVeiculo)
    TEST_CONTROL(::tramonel::ui::DateEdit, data)
    TEST_CONTROL(::tramonel::ui::NumberEdit, kmAbs)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbCombustivel)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtQt)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtValor)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbFornecedor)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbFunc)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtDocumento)
    TEST_CONTROL(QCheckBox, ckPago)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbConta)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, cbOperacao)
    TEST_CONTROL(QPushButton, cxButton1)
};

} // namespace tramonel::test
