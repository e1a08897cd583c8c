#pragma once

#include "data/Database.h"
#include "fueling/FuelingStore.h"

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

namespace tramonel::fueling {

// Fueling entry: a fueling without trip (mode 0), a new fueling of a trip (1), or the
// edit of a stored fueling (2). Its openers set the mode and fill the lists and fields.
class Tf_Abastecimento : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Abastecimento(const data::Database& db, QWidget* parent = nullptr);

    // Openers: they fill the screen; the caller shows it.
    void openWithoutTrip();
    void openForTrip(const FuelingTrip& trip);
    // False when there is no such fueling.
    bool openEdit(qint64 idabs);
    // Shows the entry modeless over a modal window that would otherwise block it.
    void showOver(QWidget* owner);

    int codoperacao() const { return codoperacao_; }
    const QString& numabastecimento() const { return numabastecimento_; }
    const QString& idtrans() const { return idtrans_; }

signals:
    // A fueling was written; `idviagem` is 0 for a fueling without trip.
    void saved(qint64 idabs, qint64 idviagem);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void carregaFilial();
    void carregaCombustivel();
    void carregaFunc();
    void carregaFornec();
    void carregaConta();
    void carregaOperacao();
    void loadLists();
    void limpacampos();
    void lockTrip(const QString& filial, const QString& placa, const QString& veiculo);
    void readyForTyping();
    bool fieldsReadable();
    bool creditConfirmed(const Fueling& f);

    // Handlers.
    void FormActivate();
    void edtPlacaExit();
    void cxButton1Click();

    std::optional<Fueling> readFueling();
    void AbastecimentoIndividual(const Fueling& f);
    void updateAbastecimento(const Fueling& f);
    void finishSave(const QString& mensagem, qint64 idabs, qint64 idviagem);
    void showDbError(const data::DbError& e);

    data::Database db_;
    FuelingStore store_;
    int codoperacao_ = 0;
    QString numabastecimento_;
    std::optional<FuelingTrip> trip_;
    QString idtrans_;

    QTabWidget* cxPageControl1 = nullptr;
    ui::UpperComboBox* cbFilial = nullptr;
    ui::UpperLineEdit* edtPlaca = nullptr;
    QLineEdit* edtVeiculo = nullptr;
    ui::DateEdit* data = nullptr;
    ui::NumberEdit* kmAbs = nullptr;
    ui::UpperComboBox* cbCombustivel = nullptr;
    ui::NumberEdit* edtQt = nullptr;
    ui::NumberEdit* edtValor = nullptr;
    ui::UpperComboBox* cbFornecedor = nullptr;
    ui::UpperComboBox* cbFunc = nullptr;
    ui::NumberEdit* edtDocumento = nullptr;
    QCheckBox* ckPago = nullptr;
    ui::UpperComboBox* cbConta = nullptr;
    ui::UpperComboBox* cbOperacao = nullptr;
    QPushButton* cxButton1 = nullptr;
    ui::UnsavedChanges* unsaved_ = nullptr;
};

} // namespace tramonel::fueling
