#pragma once

#include "data/Database.h"
#include "people/BranchStore.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class QTabWidget;

namespace tramonel::ui {
class NumberEdit;
class UnsavedChanges;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::data {
class QueryModel;
}

namespace tramonel::people {

// Branches registry: the list of branches, a new branch, or a change of the one
// clicked in the list. Branches are not deleted here.
class Tf_Empresa : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Empresa(const data::Database& db, QWidget* parent = nullptr);

    // The menu shows the screen with its branch list read again.
    void prepareFromMenu();

    int operacao() const { return operacao_; }

signals:
    // A branch was written.
    void saved(qint64 codigo);

private:
    QWidget* buildCompanyPage();
    QWidget* buildAddressPage();
    QWidget* buildListPage();
    QList<QLineEdit*> boxes() const;
    void loadBranches();

    // Handlers.
    void FormActivate();
    void cxGrid1DBTableView1CellClick(const QModelIndex& index);
    void cxButton1Click();
    void BtnSalvaClick();
    void limpaCampos();
    void preencheCampos(const Branch& b);
    Branch readBranch() const;

    data::Database db_;
    BranchStore store_;
    int operacao_ = 0;
    qint64 codigo_ = 0;
    QString loadedPhone_;
    ui::UnsavedChanges* unsaved_ = nullptr;

    QTabWidget* cxPageControl1 = nullptr;
    QTabWidget* cxPageControl2 = nullptr;
    QTabWidget* cxPageControl3 = nullptr;
    ui::UpperLineEdit* edtRazao = nullptr;
    ui::UpperLineEdit* edtFantasia = nullptr;
    ui::UpperLineEdit* edtCnpj = nullptr;
    ui::UpperLineEdit* edtCep = nullptr;
    ui::UpperLineEdit* edtEndereco = nullptr;
    ui::NumberEdit* edtNumero = nullptr;
    ui::UpperLineEdit* edtComplemento = nullptr;
    ui::UpperLineEdit* edtBairro = nullptr;
    ui::UpperLineEdit* edtUF = nullptr;
    ui::UpperLineEdit* edtMunicipio = nullptr;
    ui::UpperLineEdit* edtPais = nullptr;
    ui::UpperLineEdit* edtEmail = nullptr;
    ui::UpperLineEdit* edtDDD = nullptr;
    ui::UpperLineEdit* edtFone = nullptr;
    QPushButton* BtnSalva = nullptr;
    QPushButton* cxButton1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    data::QueryModel* Q_Filial = nullptr;
};

} // namespace tramonel::people
