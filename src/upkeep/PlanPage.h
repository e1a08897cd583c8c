#pragma once

#include "data/Database.h"

#include <QWidget>

#include <optional>

class QPushButton;
class QTableView;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class NumberEdit;
class UpperComboBox;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::upkeep {

struct MaintenancePlan;

// The preventive plans: their list, and one plan edited under it. A plan is for a model
// or for one vehicle, every N km and/or every N days.
class PlanPage : public QWidget {
    Q_OBJECT
public:
    explicit PlanPage(const data::Database& db, QWidget* parent = nullptr);

    // Reads the plans again and empties the form for a new one.
    void refresh();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showChosen();
    std::optional<MaintenancePlan> readPlan();

    // Handlers.
    void btnPlanoNovoClick();
    void btnPlanoGravarClick();
    void btnPlanoExcluirClick();

    data::Database db_;
    std::optional<qint64> current_;
    data::QueryModel* Q_Planos = nullptr;
    QTableView* grdPlanos = nullptr;
    ui::UpperLineEdit* edtPlanoServico = nullptr;
    ui::UpperComboBox* cbPlanoModelo = nullptr;
    ui::UpperLineEdit* edtPlanoPlaca = nullptr;
    ui::NumberEdit* edtPlanoKm = nullptr;
    ui::NumberEdit* edtPlanoDias = nullptr;
    QPushButton* btnPlanoExcluir = nullptr;
};

} // namespace tramonel::upkeep
