#pragma once

#include "data/Database.h"
#include "trips/TripSearch.h"
#include "trips/TripStore.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tramonel::ui {
class UpperLineEdit;
class UpperComboBox;
class DateEdit;
} // namespace tramonel::ui

namespace tramonel::app {
class Screens;
}

namespace tramonel::trips {

// What the trip screen needs of the trip search screen: showing just the trip it saved
// or deleted. The search screen implements it.
class TripSearchLink {
public:
    virtual ~TripSearchLink() = default;
    virtual void consuotaPorcodviagem(const QString& codigo) = 0;
};

// Trip registration: header, advance, gate movement, the trip's fuelings and the
// expense editor. Prepared and shown by the trip search screen.
class Tf_CadastrodeViagem : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CadastrodeViagem(app::Screens& screens, QWidget* parent = nullptr);

    // The search screen is reached through this link when it is set, else as
    // Screens::f_ViagemPesquisa() when that screen implements TripSearchLink.
    void setSearchLink(TripSearchLink* link) { search_ = link; }

    // Set by the search screen before showing: the trip number, 0 new / 1 existing.
    QString codviagem;
    int operacao = 0;

    QString retornacodviagem() const;
    void limpatela();
    void carregacomboBox();
    void atualizaAbastecimento(const QString& codviagemA);
    void consultaDespesa(const QString& codviagemD);
    // Fills the screen with a stored trip and its lists for editing (mode 1), as the
    // search screen does when it opens one; false when there is no such trip.
    bool abreViagem(const QString& codigo);
    // Fills the header, advance and movement boxes and both lists from a listed trip.
    void preencheViagem(const TripEditTexts& t);

    // Trip header.
    ui::UpperLineEdit* edtFilial;
    ui::UpperLineEdit* edtFantasia;
    ui::UpperLineEdit* edtPlaca;
    ui::UpperLineEdit* edtVeiculo;
    ui::UpperComboBox* cbMotorista;
    ui::UpperLineEdit* edtRota;
    ui::UpperComboBox* cbSituacao;
    ui::UpperLineEdit* edtValorFrete;
    ui::UpperLineEdit* edtObserveViagem;
    // Advance.
    ui::DateEdit* dtAdiantamento;
    ui::UpperLineEdit* edtValorAdiantamento;
    ui::UpperLineEdit* edtValorGasto;
    ui::UpperLineEdit* edtValorRestante;
    ui::UpperLineEdit* edtObservacaoAdiantamento;
    ui::DateEdit* edtDataAcerto;
    // Gate movement.
    ui::DateEdit* dataSaida;
    ui::UpperLineEdit* edtKmSaida;
    ui::UpperComboBox* cbPortariaSaida;
    ui::DateEdit* dataEntrada;
    ui::UpperLineEdit* edtKmEntrada;
    ui::UpperComboBox* cbPortariaEntrada;
    // Fuelings.
    QPushButton* cxButton1;
    QTableView* DBGrid1;
    // Expense editor and list.
    ui::DateEdit* dataDespesa;
    ui::UpperComboBox* cbItem;
    ui::UpperLineEdit* edtQtdeDespesas;
    ui::UpperLineEdit* edtValorDespesas;
    ui::UpperComboBox* cbFornecedor;
    QCheckBox* ckAdiantamentoDespesa;
    QPushButton* cxButton2;
    QTableView* DBGrid2;
    // Bottom.
    QPushButton* cxButton3;
    QPushButton* btnSalvar;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildHeader(QBoxLayout* page);
    void buildAdvance(QBoxLayout* page);
    void buildMovement(QBoxLayout* page);
    void buildFuelings(QBoxLayout* page);
    void buildExpenses(QBoxLayout* page);
    void formataGrid();
    void formataGrid2();

    // Handlers.
    void FormActivate();
    void edtFilialExit();
    void edtPlacaExit();
    void btnSalvarClick();
    void cxButton3Click();
    void cxButton1Click();
    void cxButton2Click();
    void DBGrid1DblClick();
    void DBGrid1KeyUp();
    void DBGrid2CellClick();
    void DBGrid2KeyUp();

    // Steps.
    bool camposValidos();
    std::optional<TripValues> leValores();
    void insert();
    void updateViagem();
    void fimDaGravacao();
    std::optional<ExpenseValues> leDespesa();
    void limpaDespesa();
    int linhaAtual(QTableView* grid, std::size_t rows) const;
    void mostraErroBanco(const data::DbError& e);

    TripSearchLink* search() const;
    void preparaAbastecimento(int codoperacao);
    void mostraSobreEsta(QWidget* janela);

    app::Screens& screens_;
    data::Database db_;
    TripSearchLink* search_ = nullptr;

    QStandardItemModel* FD_MemAbastecimento;
    QStandardItemModel* FD_MemDespesa;
    std::vector<FuelingRow> abastecimentos_;
    std::vector<ExpenseRow> despesas_;

    // Expense editor: 0 inserts, 1 updates the expense that was clicked.
    int operacaoDespesa = 0;
    qint64 despesaEmEdicao_ = 0;
};

} // namespace tramonel::trips
