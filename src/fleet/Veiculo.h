#pragma once

#include "data/Database.h"
#include "fleet/VehicleStore.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tramonel::ui {
class UpperLineEdit;
class UpperComboBox;
class DateEdit;
class NumberEdit;
class UnsavedChanges;
} // namespace tramonel::ui

namespace tramonel::fleet {

// Vehicle registration: a new vehicle (operacao 0) or a stored one (1). Opened by the
// vehicle search; it fills itself, and stays open with what was typed until a save succeeds.
class Tf_Veiculo : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Veiculo(const data::Database& db, QWidget* parent = nullptr);

    // Openers: they fill the screen; the caller shows it.
    void openNew();
    // False when there is no such vehicle.
    bool openEdit(qint64 codveiculo);

    // The model chosen in the model list goes into the model box.
    void setModelo(const QString& modelo);

    int operacao() const { return operacao_; }
    qint64 codveiculo() const { return codveiculo_; }

signals:
    // The model list is wanted, to choose this vehicle's model.
    void modelListRequested();
    // The vehicle was written.
    void saved(qint64 codveiculo);

private:
    void buildControls();
    QTabWidget* page(const char* name, const QString& caption, QWidget*& body);
    void limpaTela();
    void preencheComboBox();
    void preencheCampos(const Vehicle& v);
    void readyForTyping();

    // Handlers.
    void cxButton2Click();
    void Button1Click();

    bool requiredFilled();
    bool fieldsReadable();
    Vehicle readVehicle() const;
    void insert(const Vehicle& v);
    void updateVeiculo(const Vehicle& v);
    void finishSave(const QString& mensagem);

    data::Database db_;
    VehicleStore store_;
    int operacao_ = 0;
    qint64 codveiculo_ = 0;

    // Informações.
    ui::UpperLineEdit* edtVeiculo = nullptr;
    QLineEdit* edtModelo = nullptr;
    QPushButton* cxButton2 = nullptr;
    ui::UpperComboBox* cbGrupoVeiculo = nullptr;
    ui::UpperComboBox* cbEmpresa = nullptr;
    ui::UpperComboBox* cbCentrodecusto = nullptr;
    ui::UpperComboBox* cbSituacao = nullptr;
    // Controle.
    QCheckBox* ckMotorizado = nullptr;
    ui::UpperComboBox* cbMedida = nullptr;
    // Combustivel Principal / Secundario.
    ui::UpperComboBox* cbCombustivel1 = nullptr;
    ui::NumberEdit* edtCapacidade1 = nullptr;
    ui::UpperComboBox* cbCombustivel2 = nullptr;
    ui::NumberEdit* edtCapacidade2 = nullptr;
    // Documentação.
    ui::UpperComboBox* cbTipoProprietario = nullptr;
    ui::UpperLineEdit* edtProprietario = nullptr;
    ui::UpperLineEdit* edtPlaca = nullptr;
    ui::UpperLineEdit* edtCidade = nullptr;
    ui::UpperLineEdit* edtUF = nullptr;
    ui::UpperLineEdit* edtANTT = nullptr;
    ui::DateEdit* dtFabricacao = nullptr;
    ui::DateEdit* dtModelo = nullptr;
    ui::UpperLineEdit* edtRenavam = nullptr;
    ui::UpperLineEdit* edtChassi = nullptr;
    ui::UpperComboBox* cbTipo = nullptr;
    ui::UpperLineEdit* edtCor = nullptr;

    QPushButton* Button1 = nullptr;
    ui::UnsavedChanges* unsaved_ = nullptr;
};

} // namespace tramonel::fleet
