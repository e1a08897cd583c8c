#pragma once

#include "data/Database.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class BranchPeriodFilter;
class DateEdit;
class NumberEdit;
class UpperComboBox;
} // namespace tramonel::ui

namespace tramonel::trips {

// "Movimento de Portaria": the gatehouse's view of the trips' gate movements. The vehicles
// out now, with the return registered from here, and the movements of a period by branch
// and gatehouse.
class Tf_MovimentoPortaria : public QWidget {
    Q_OBJECT
public:
    explicit Tf_MovimentoPortaria(const data::Database& db, QWidget* parent = nullptr);

    // Reads the vehicles out again.
    void consultaFora();

signals:
    void returnRegistered(qint64 idviagem);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildOutPage();
    QWidget* buildMovementsPage();
    std::optional<qint64> chosenTrip() const;
    void showChosen();
    void loadGatehouses();

    // Handlers.
    void btnRegistrarClick();
    void btnPesquisarClick();

    data::Database db_;
    QTabWidget* pcPortaria;
    // Vehicles out.
    ui::BranchPeriodFilter* filtroFora_;
    data::QueryModel* Q_Fora;
    QTableView* grdFora;
    QLabel* lblViagem;
    ui::DateEdit* dtEntrada;
    ui::NumberEdit* edtKmEntrada;
    ui::UpperComboBox* cbPortaria;
    QPushButton* btnRegistrar;
    // Movements of a period.
    ui::BranchPeriodFilter* filtroMovimento_;
    ui::UpperComboBox* cbFiltroPortaria;
    data::QueryModel* Q_Movimentos;
    QTableView* cxGrid1;
};

} // namespace tramonel::trips
