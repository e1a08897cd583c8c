#pragma once

#include "data/Database.h"
#include "people/EmployeeStore.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace tramonel::ui {
class NumberEdit;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::data {
class QueryModel;
}

namespace tramonel::people {

// Employee search, the way into the employee registration: finds employees by
// registration number, name or CPF and shows the licences of the employee whose row
// is current.
class Tf_EditaFuncionario : public QWidget {
    Q_OBJECT
public:
    explicit Tf_EditaFuncionario(const data::Database& db, QWidget* parent = nullptr);

    // The menu shows the screen with empty search boxes and nothing listed.
    void prepareFromMenu();
    // Runs the last search again, keeping the current employee and licence where they
    // are still listed: the registration saved something.
    void refresh();

    // The employee of the current row, or 0.
    qint64 currentEmployee() const;
    // The licence of the current licence row, or 0.
    qint64 currentLicence() const;

signals:
    void newEmployeeRequested();
    // codhabilitacao is 0 when the employee has no licence listed.
    void employeeRequested(qint64 matricula, qint64 codhabilitacao);
    void licenceRequested(qint64 matricula, qint64 codhabilitacao);
    void newLicenceRequested(qint64 matricula);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildSearchPanel();
    QWidget* buildEmployeeGrid();
    QWidget* buildLicenceGrid();
    void search(const EmployeeFilter& filter, qint64 keepEmployee = 0, qint64 keepLicence = 0);
    void showLicences(qint64 keepLicence = 0);
    void closeLists();

    // Handlers.
    void edtMatriculaExit();
    void edtFuncionarioKeyUp();
    void edtCpfKeyUp();
    void cxGrid1DBTableView1CellDblClick();
    void cxGridDBTableView1CellDblClick();
    void cxButton1Click();
    void cxButton2Click();

    data::Database db_;
    EmployeeFilter lastFilter_;
    bool filling_ = false;

    ui::NumberEdit* edtMatricula = nullptr;
    ui::UpperLineEdit* edtFuncionario = nullptr;
    ui::UpperLineEdit* edtCpf = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QTableView* cxGridDBTableView1 = nullptr;
    data::QueryModel* Q_Funcionario = nullptr;
    data::QueryModel* Q_Habilitacao = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* cxButton2 = nullptr;
    QLabel* lblPontos = nullptr;
};

} // namespace tramonel::people
