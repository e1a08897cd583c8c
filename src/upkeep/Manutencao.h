#pragma once

#include "data/Database.h"
#include "upkeep/MaintenanceStore.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class BranchPeriodFilter;
class DateEdit;
class NumberEdit;
class UnsavedChanges;
class UpperComboBox;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::upkeep {

class PlanPage;

// Workshop orders and preventive plans, on three pages: the orders listed by branch,
// period, plate and status; one order with its parts and services, closed with its exit
// date and odometer; the preventive plans.
class Tf_Manutencao : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Manutencao(const data::Database& db, QWidget* parent = nullptr);
    ~Tf_Manutencao() override;

    // Each opener fills the order page, shows it and brings the window up.
    void openNew();
    // False (and nothing shown) when there is no such order.
    bool openEdit(qint64 idmanutencao);
    // A new order for a vehicle, by code or by plate, with its service named.
    void openNewFor(qint64 codveiculo, const QString& servico);
    void openNewFor(const QString& placa, const QString& servico);

    // "Pesquisar": the orders of the filter, read a page at a time.
    void consulta();

signals:
    void saved(qint64 idmanutencao);

private:
    QWidget* buildListPage();
    QWidget* buildOrderPage();
    QWidget* buildLinesBox(QWidget* parent);
    void loadLists();
    void showOrder(std::optional<qint64> id, const MaintenanceOrder& o);
    void addLine(const ServiceLine& line, const QString& itemName);
    void refreshTotal();
    void refreshButtons();
    std::optional<qint64> chosenOrder() const;
    std::optional<MaintenanceOrder> readOrder();
    bool readLines(MaintenanceOrder& o);
    bool odometerConfirmed(const MaintenanceOrder& o);
    void store(const MaintenanceOrder& o, const QString& done);

    // Handlers.
    void btnPesquisarClick();
    void btnNovaClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnGravarClick();
    void btnFecharClick();
    void btnReabrirClick();

    data::Database db_;
    MaintenanceStore store_;
    std::optional<qint64> current_; // the order shown; none for a new one
    QString situacao_;

    QTabWidget* pcManutencao = nullptr;
    // Orders.
    ui::BranchPeriodFilter* filter_ = nullptr;
    ui::UpperLineEdit* edtFiltroPlaca = nullptr;
    ui::UpperComboBox* cbSituacao = nullptr;
    data::QueryModel* Q_Manutencao = nullptr;
    QTableView* grdOrdens = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnAlterar = nullptr;
    // The order.
    QLineEdit* edtOrdem = nullptr;
    ui::UpperComboBox* cbFilial = nullptr;
    ui::UpperComboBox* cbTipo = nullptr;
    ui::UpperLineEdit* edtPlaca = nullptr;
    ui::UpperComboBox* cbFornecedor = nullptr;
    ui::DateEdit* dtEntrada = nullptr;
    ui::DateEdit* dtSaida = nullptr;
    ui::NumberEdit* edtKm = nullptr;
    ui::UpperLineEdit* edtDescricao = nullptr;
    ui::UpperComboBox* cbConta = nullptr;
    ui::UpperComboBox* cbOperacao = nullptr;
    QTableWidget* cxGrid1 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblSituacao = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnFechar = nullptr;
    QPushButton* btnReabrir = nullptr;
    // Read each line's numbers as the boxes read theirs, bounded by their columns.
    std::unique_ptr<ui::NumberEdit> qtdeReader_;
    std::unique_ptr<ui::NumberEdit> valorReader_;
    ui::UnsavedChanges* unsaved_ = nullptr;

    PlanPage* planos_ = nullptr;
};

} // namespace tramonel::upkeep
