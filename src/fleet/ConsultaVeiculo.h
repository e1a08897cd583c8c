#pragma once

#include "data/Database.h"
#include "fleet/VehicleStore.h"

#include <QWidget>

#include <optional>

class QPushButton;
class QTableView;

namespace tramonel::ui {
class BandedGridView;
class BranchPeriodFilter;
} // namespace tramonel::ui

namespace tramonel::fleet {

class VehicleListModel;

// Vehicle search: every vehicle or those of one branch; the way into the vehicle
// registration, for a listed vehicle or a new one, and where a vehicle is deleted.
class TF_ConsultaVeiculo : public QWidget {
    Q_OBJECT
public:
    explicit TF_ConsultaVeiculo(const data::Database& db, QWidget* parent = nullptr);
    ~TF_ConsultaVeiculo() override;

    // Lists every vehicle; the registration asks for it after a save.
    void consultaTudo();
    // Lists the vehicles of the branch typed in the filter; false when its text is no code.
    bool consultaPorFilial();
    void consultaFilial();

    // The vehicle of the current row, if any.
    std::optional<qint64> currentVehicle() const;

signals:
    // The registration is wanted for a new vehicle, or for a listed one.
    void newVehicleRequested();
    void vehicleRequested(qint64 codveiculo);

private:
    QWidget* buildTopRow();
    void buildGrid();
    void list(std::optional<qint64> codfilial);

    // Handlers.
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxGrid1DBBandedTableView1CellDblClick(const QModelIndex& index);
    void deletaRegistro();

    data::Database db_;
    VehicleStore store_;
    VehicleListModel* ADOQuery1;

    // Branch ("edtFilial", "edtFantasia").
    ui::BranchPeriodFilter* filter_ = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* cxButton2 = nullptr;
    QPushButton* cxButton3 = nullptr;
    ui::BandedGridView* cxGrid1 = nullptr;
};

} // namespace tramonel::fleet
