#pragma once

#include "data/Database.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace tramonel::ui {
class UpperLineEdit;
class UnsavedChanges;
} // namespace tramonel::ui

namespace tramonel::people {

struct Supplier;

// Supplier registration: a new supplier (mode 0) or the edit of a stored one (mode 1).
class Tf_CFornecedor : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CFornecedor(const data::Database& db, QWidget* parent = nullptr);

    // Openers: they fill the screen; the caller shows it.
    void openNew();
    // False when there is no such supplier.
    bool openEdit(qint64 idfornec);

    int operacao() const { return operacao_; }
    const QString& codfornec() const { return codfornec_; }

signals:
    // A supplier was written.
    void saved(qint64 idfornec);

private:
    void FormCreate();
    void cxButton3Click();
    bool insertFornecedor(const Supplier& s);
    bool update(const Supplier& s);
    void limpatela();
    QString retornaAtivo() const;
    Supplier fields() const;

    data::Database db_;
    int operacao_ = 0;
    QString codfornec_;

    QTabWidget* cxPageControl1 = nullptr;
    ui::UpperLineEdit* edtRazao = nullptr;
    ui::UpperLineEdit* edtCNPJ = nullptr;
    ui::UpperLineEdit* edtFantasia = nullptr;
    QCheckBox* ckAtivo = nullptr;
    ui::UpperLineEdit* edtCep = nullptr;
    ui::UpperLineEdit* edtCidade = nullptr;
    ui::UpperLineEdit* edtPais = nullptr;
    ui::UpperLineEdit* edtEndereco = nullptr;
    ui::UpperLineEdit* edtUF = nullptr;
    QPushButton* cxButton3 = nullptr;
    ui::UnsavedChanges* unsaved_ = nullptr;
};

} // namespace tramonel::people
