#pragma once

#include "data/Database.h"
#include "fueling/FuelingStore.h"
#include "trips/TripStore.h"

#include <QDialog>

#include <optional>
#include <vector>

class QBoxLayout;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTableView;

class QLabel;

namespace tramonel::ui {
class UpperLineEdit;
class UpperComboBox;
class DateEdit;
class NumberEdit;
class UnsavedChanges;
} // namespace tramonel::ui

namespace tramonel::trips {

class ExpenseEditor;

// Trip registration: header, advance, gate movement, the trip's fuelings and the
// expense editor. Opened for a new trip or a stored one; it fills itself.
class Tf_CadastrodeViagem : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CadastrodeViagem(const data::Database& db, QWidget* parent = nullptr);

    // Openers: they fill the screen; the caller shows it. The changes asked about on
    // leaving are counted from here, and the caret starts in the first field.
    void openNew();
    // False when there is no such trip.
    bool openEdit(qint64 idviagem);

    // The trip on screen, as text, and whether it is stored (1) or new (0).
    const QString& codviagem() const { return codviagem_; }
    int operacao() const { return operacao_; }

    // A fueling entry saved a fueling: one of this trip's is listed again, and a fueling
    // added to a trip not yet saved follows it if the trip's number changes.
    void abastecimentoGravado(qint64 idabs, qint64 idviagem);

signals:
    void saved(qint64 idviagem);
    void deleted(qint64 idviagem);
    // The fueling entry is wanted: for a new fueling of this trip, or for a listed one.
    void addFuelingRequested(const tramonel::fueling::FuelingTrip& trip);
    void editFuelingRequested(qint64 idabs);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildHeader(QBoxLayout* page);
    void buildAdvance(QBoxLayout* page);
    void buildMovement(QBoxLayout* page);
    void buildFuelings(QSplitter* lists);
    void formataGrid();

    QString retornacodviagem() const;
    void limpatela();
    void carregacomboBox();
    void atualizaAbastecimento(const QString& codviagemA);
    void showFuelings(std::vector<FuelingRow> rows);
    void consultaDespesa(const QString& codviagemD);
    void showTrip(const Trip& t);
    void setTrip(const QString& codigo, int operacao);
    void openedFilled();
    void focusOpened();
    // A warning about a field, with the caret put there.
    void warnAt(const QString& message, QWidget* field);

    // Handlers.
    void FormActivate();
    void edtFilialExit();
    void edtPlacaExit();
    void showVehicleWarning();
    void btnSalvarClick();
    void cxButton3Click();
    void cxButton1Click();
    void DBGrid1DblClick();
    void DBGrid1KeyUp();

    // Steps.
    bool requiredFilled();
    bool boxesReadable();
    std::optional<TripValues> readTrip();
    void insert();
    void updateViagem();
    void showDatabaseError(const data::DbError& e);

    data::Database db_;
    TripStore store_;
    QString codviagem_;
    int operacao_ = 0;
    // Fuelings stored under a new trip's number before its first save.
    std::vector<qint64> abastecimentosNovos_;
    std::vector<FuelingRow> abastecimentos_;
    ui::UnsavedChanges* unsaved_;
    bool focusOnShow_ = false;

    // Trip header.
    ui::NumberEdit* edtFilial;
    ui::UpperLineEdit* edtFantasia;
    ui::UpperLineEdit* edtPlaca;
    ui::UpperLineEdit* edtVeiculo;
    // What is wrong with the vehicle's papers or upkeep, beside the plate; never in the way.
    QLabel* lblAvisoVeiculo;
    ui::UpperComboBox* cbMotorista;
    ui::UpperLineEdit* edtRota;
    ui::UpperComboBox* cbSituacao;
    ui::NumberEdit* edtValorFrete;
    ui::UpperLineEdit* edtObserveViagem;
    // Advance.
    ui::DateEdit* dtAdiantamento;
    ui::NumberEdit* edtValorAdiantamento;
    ui::NumberEdit* edtValorGasto;
    ui::NumberEdit* edtValorRestante;
    ui::UpperLineEdit* edtObservacaoAdiantamento;
    ui::DateEdit* edtDataAcerto;
    // Gate movement.
    ui::DateEdit* dataSaida;
    ui::NumberEdit* edtKmSaida;
    ui::UpperComboBox* cbPortariaSaida;
    ui::DateEdit* dataEntrada;
    ui::NumberEdit* edtKmEntrada;
    ui::UpperComboBox* cbPortariaEntrada;
    // Fuelings.
    QPushButton* cxButton1;
    QTableView* DBGrid1;
    QStandardItemModel* FD_MemAbastecimento;
    // Expenses.
    ExpenseEditor* despesas_;
    // Bottom.
    QPushButton* cxButton3;
    QPushButton* btnSalvar;
};

} // namespace tramonel::trips
