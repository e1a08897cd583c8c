#pragma once

#include "data/Database.h"
#include "fueling/FuelingStore.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tramonel::app {
class Screens;
}

namespace tramonel::ui {
class UpperLineEdit;
class UpperComboBox;
class DateEdit;
} // namespace tramonel::ui

namespace tramonel::fueling {

// What the fueling entry needs of the trip screen that opened it; read at the moment of saving.
struct TripLink {
    std::function<QString()> codviagem; // the trip it holds now
    std::function<QString()> codFilial; // text of its branch-code box
    std::function<void(const QString& codviagem)> atualizaAbastecimento; // reloads its fueling list
};

// Fueling entry: a fueling without trip (mode 0), a new fueling of a trip (1), or the
// edit of a trip's fueling (2). The opener sets the mode, fills the lists and the controls.
class Tf_Abastecimento : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Abastecimento(app::Screens& screens, QWidget* parent = nullptr);

    void setTripLink(TripLink link) { trip_ = std::move(link); }

    int codoperacao = 0;
    QString numabastecimento;

    void carregaFilial();
    void carregaCombustivel();
    void carregaFunc();
    void carregaFornec();
    void carregaConta();
    void carregaOperacao();
    void limpacampos();

    // Handlers.
    void FormActivate();
    void edtPlacaExit();
    void cxButton1Click();

    const QString& idtrans() const { return idtrans_; }

    QTabWidget* cxPageControl1 = nullptr;
    ui::UpperComboBox* cbFilial = nullptr;
    ui::UpperLineEdit* edtPlaca = nullptr;
    QLineEdit* edtVeiculo = nullptr;
    ui::DateEdit* data = nullptr;
    ui::UpperLineEdit* kmAbs = nullptr;
    ui::UpperComboBox* cbCombustivel = nullptr;
    ui::UpperLineEdit* edtQt = nullptr;
    ui::UpperLineEdit* edtValor = nullptr;
    ui::UpperComboBox* cbFornecedor = nullptr;
    ui::UpperComboBox* cbFunc = nullptr;
    ui::UpperLineEdit* edtDocumento = nullptr;
    QCheckBox* ckPago = nullptr;
    ui::UpperComboBox* cbConta = nullptr;
    ui::UpperComboBox* cbOperacao = nullptr;
    QPushButton* cxButton1 = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    std::optional<Fueling> leCampos() const;
    void AbastecimentoIndividual(const Fueling& f);
    void AbastecimentoViagem(Fueling f);
    void updateAbastecimento(const Fueling& f);
    void terminaGravacao(const QString& mensagem);
    void mostraErroBanco(const data::DbError& e);

    FuelingStore store_;
    TripLink trip_;
    QString idtrans_;
};

} // namespace tramonel::fueling
