#pragma once

#include "data/Database.h"
#include "people/EmployeeStore.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tramonel::ui {
class DateEdit;
class NumberEdit;
class UnsavedChanges;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::people {

// Employee registration with the driving licences, in one of four modes: a new employee
// with the first licence (0), an employee's data (1), one licence (2), a further licence
// of an employee (3). Its openers set the mode and fill the screen; the caller shows it.
class Tf_Funcionario : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Funcionario(const data::Database& db, QWidget* parent = nullptr);

    void openNew();
    // False when the employee (or the licence) is no longer stored. The licence shown
    // beside the employee is the one current in the search, if any.
    bool openEmployee(qint64 matricula, std::optional<qint64> codhabilitacao);
    bool openLicence(qint64 matricula, qint64 codhabilitacao);
    bool openNewLicence(qint64 matricula);

    int operacao() const { return operacao_; }

signals:
    // Something was written for this employee.
    void saved(qint64 matricula);

private:
    void buildControls();
    QWidget* buildEmployeePage();
    QWidget* buildLicencePage();
    QList<QWidget*> employeeFields() const;
    QList<QWidget*> licenceFields() const;
    void enableFields(bool employee, bool licence);
    void showEmployee(const Employee& e, bool withCommission);
    void showLicence(const Licence& l);
    void readyForTyping();

    // Handlers.
    void FormCreate();
    void edtFilialExit();
    void cxButton1Click();
    bool processodecadastro();
    void limpaCampos();

    bool requiredFilled();
    bool fieldsReadable();
    Employee readEmployee() const;
    Licence readLicence() const;
    void finish(const QString& mensagem, qint64 matricula);

    data::Database db_;
    EmployeeStore employees_;
    int operacao_ = 0;
    qint64 matricula_ = 0;
    qint64 codhabilitacao_ = 0;
    QString loadedPhone_;
    ui::UnsavedChanges* unsaved_ = nullptr;

    QTabWidget* cxPageControl1 = nullptr;
    QTabWidget* cxPageControl2 = nullptr;
    ui::NumberEdit* edtFilial = nullptr;
    QLineEdit* edtFantasia = nullptr;
    ui::UpperLineEdit* edtNome = nullptr;
    ui::UpperLineEdit* edtFuncao = nullptr;
    ui::UpperLineEdit* edtCPF = nullptr;
    ui::UpperLineEdit* edtRG = nullptr;
    ui::UpperLineEdit* edtOE = nullptr;
    ui::DateEdit* dataNasc = nullptr;
    ui::UpperLineEdit* edtEndereco = nullptr;
    ui::NumberEdit* edtNumero = nullptr;
    ui::UpperLineEdit* edtBairro = nullptr;
    ui::UpperLineEdit* edtMunicipio = nullptr;
    ui::UpperLineEdit* edtUF = nullptr;
    ui::UpperLineEdit* edtDDD = nullptr;
    ui::UpperLineEdit* edtFone = nullptr;
    ui::UpperLineEdit* edtEmail = nullptr;
    ui::NumberEdit* edtComsissao = nullptr;
    ui::UpperLineEdit* edtHabilitacao = nullptr;
    ui::UpperLineEdit* edtCategoria = nullptr;
    ui::DateEdit* dateVencimento = nullptr;
    ui::UpperLineEdit* edtOECart = nullptr;
    QPushButton* cxButton1 = nullptr;
};

} // namespace tramonel::people
