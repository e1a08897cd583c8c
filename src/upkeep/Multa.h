#pragma once

#include "data/Database.h"
#include "upkeep/FineStore.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class BranchPeriodFilter;
class DateEdit;
class FooterGridView;
class NumberEdit;
class UnsavedChanges;
class UpperComboBox;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::upkeep {

// "Infrações": the fines listed by period, branch, plate, driver and status, with their
// totals; one fine with the driver found from the vehicle's trips on the infraction day,
// the driver's points, and its payment booked in the bank book.
class Tf_Multa : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Multa(const data::Database& db, QWidget* parent = nullptr);
    ~Tf_Multa() override;

    // Each opener fills the fine page, shows it and brings the window up.
    void openNew();
    // False (and nothing shown) when there is no such fine.
    bool openEdit(qint64 idmulta);
    // "Pesquisar": the fines of the filter, read a page at a time.
    void consulta();

    // The trips last found for the plate and day, as the trip box offers them.
    const std::vector<TripOnDay>& tripsFound() const { return trips_; }

signals:
    void saved(qint64 idmulta);

private:
    QWidget* buildListPage();
    QWidget* buildFinePage();
    void loadLists();
    void showFine(std::optional<qint64> id, const Fine& f);
    std::optional<Fine> readFine();
    std::optional<qint64> chosenFine() const;
    void refreshButtons();
    // Looks the plate's trips on the infraction day up and proposes the one driver.
    void findDriver();
    void showTrips(std::optional<qint64> idviagem);
    void tripChosen(int index);
    void refreshPoints();
    void refreshDeadline();

    // Handlers.
    void btnPesquisarClick();
    void btnNovaClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnGravarClick();

    data::Database db_;
    FineStore store_;
    std::optional<qint64> current_;
    std::vector<TripOnDay> trips_;
    QString lookedUp_; // plate and day of the last lookup

    QTabWidget* pcMulta = nullptr;
    // Fines.
    ui::BranchPeriodFilter* filter_ = nullptr;
    ui::UpperLineEdit* edtFiltroPlaca = nullptr;
    ui::UpperComboBox* cbFiltroMotorista = nullptr;
    ui::UpperComboBox* cbFiltroSituacao = nullptr;
    data::QueryModel* Q_Multa = nullptr;
    ui::FooterGridView* grdMultas = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnExcluir = nullptr;
    // The fine.
    QLineEdit* edtNumero = nullptr;
    ui::UpperComboBox* cbFilial = nullptr;
    ui::UpperLineEdit* edtPlaca = nullptr;
    ui::DateEdit* dtInfracao = nullptr;
    ui::UpperLineEdit* edtHora = nullptr;
    ui::UpperLineEdit* edtLocal = nullptr;
    ui::UpperLineEdit* edtCidade = nullptr;
    ui::UpperLineEdit* edtUF = nullptr;
    ui::UpperLineEdit* edtCodigo = nullptr;
    ui::UpperLineEdit* edtDescricao = nullptr;
    ui::UpperComboBox* cbGravidade = nullptr;
    ui::NumberEdit* edtValor = nullptr;
    ui::DateEdit* dtNotificacao = nullptr;
    QLabel* lblPrazo = nullptr;
    ui::DateEdit* dtVencimento = nullptr;
    ui::NumberEdit* edtValorDesconto = nullptr;
    ui::DateEdit* dtDesconto = nullptr;
    ui::UpperComboBox* cbSituacao = nullptr;
    ui::UpperComboBox* cbViagem = nullptr;
    QLabel* lblViagem = nullptr;
    ui::UpperComboBox* cbMotorista = nullptr;
    QCheckBox* chkDescontar = nullptr;
    QLabel* lblPontos = nullptr;
    ui::DateEdit* dtPagamento = nullptr;
    ui::UpperComboBox* cbConta = nullptr;
    ui::UpperComboBox* cbOperacao = nullptr;
    QPushButton* btnGravar = nullptr;
    ui::UnsavedChanges* unsaved_ = nullptr;
};

} // namespace tramonel::upkeep
