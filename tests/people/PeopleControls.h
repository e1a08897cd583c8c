/*
 * Names, by object name, the controls of the employee search, employee registration and branch
 * registry screens, so that tests can reach each widget with its own class. Each struct pairs a
 * screen_ pointer with one TEST_CONTROL line per control, giving the widget class and object name.
 * Object names are kept exactly as the screens spell them, edtComsissao included, because lookup
 * is by that name.
 */
#pragma once

#include "support/Child.h"
#include "ui/DateEdit.h"
#include "ui/NumberEdit.h"
#include "ui/UpperLineEdit.h"

#include <QPushButton>
#include <QTableView>

namespace tramonel::test {

// The employee search's controls, by object name.
struct EmployeeSearchControls {
    // Starts null and stands for the screen whose controls the struct names.
    const QWidget* screen_ = nullptr;
    // The search screen has three filter boxes, two grids and two buttons.
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtMatricula)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFuncionario)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtCpf)
    TEST_CONTROL(QTableView, cxGrid1DBTableView1)
    TEST_CONTROL(QTableView, cxGridDBTableView1)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(QPushButton, cxButton2)
};

// The employee registration's controls.
struct EmployeeControls {
    // Starts null and stands for the registration screen.
    const QWidget* screen_ = nullptr;
    // Each control's class is named with it. Branch and number boxes are NumberEdit, the dates are
    // DateEdit, edtFantasia is a plain QLineEdit, and the texts are UpperLineEdit.
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtFilial)
    TEST_CONTROL(QLineEdit, edtFantasia)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtNome)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFuncao)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtCPF)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtRG)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtOE)
    TEST_CONTROL(::tramonel::ui::DateEdit, dataNasc)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtEndereco)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtNumero)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtBairro)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtMunicipio)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtUF)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtDDD)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFone)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtEmail)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtComsissao)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtHabilitacao)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtCategoria)
    TEST_CONTROL(::tramonel::ui::DateEdit, dateVencimento)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtOECart)
    TEST_CONTROL(QPushButton, cxButton1)
};

// The branch registry's controls.
struct BranchControls {
    // Starts null and stands for the branch registry screen.
    const QWidget* screen_ = nullptr;
    // Besides its text boxes, the registry has a save button, a second button and the list grid.
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtRazao)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFantasia)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtCnpj)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtCep)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtEndereco)
    TEST_CONTROL(::tramonel::ui::NumberEdit, edtNumero)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtComplemento)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtBairro)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtUF)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtMunicipio)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtPais)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtEmail)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtDDD)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, edtFone)
    TEST_CONTROL(QPushButton, BtnSalva)
    TEST_CONTROL(QPushButton, cxButton1)
    TEST_CONTROL(QTableView, cxGrid1DBTableView1)
};

} // namespace tramonel::test
