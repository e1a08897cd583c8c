#pragma once

#include "data/Database.h"
#include "fueling/FuelingStore.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class BranchPeriodFilter;
class FooterGridView;
} // namespace tramonel::ui

namespace tramonel::fueling {

// Fueling list: the fuelings of a period, of every branch or of one, whether of a trip
// or not; it edits nothing and is the way into a new fueling without trip.
class Tf_CAbastecimento1 : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CAbastecimento1(const data::Database& db, QWidget* parent = nullptr);
    ~Tf_CAbastecimento1() override;

    // "Pesquisar": the fuelings of the period typed, read a page at a time.
    void consulta();
    // At the first showing, both dates to today; the grid keeps what it shows.
    void FormActivate();

signals:
    // "Novo Abastecimento": the fueling entry is wanted for a fueling without trip.
    void newFuelingRequested();

private:
    QWidget* buildTopRow();
    void buildGrid();
    bool readFilter(FuelingPeriod& period);

    // Handlers.
    void cxButton1Click();
    void cxButton2Click();

    data::Database ADOConnection1;
    data::QueryModel* Q_Abastecimento;

    // Branch ("edtFilial", "edtFantasia") and period ("Data1", "data2").
    ui::BranchPeriodFilter* filter_ = nullptr;
    bool periodSet_ = false;
    QPushButton* cxButton1 = nullptr;
    QPushButton* cxButton2 = nullptr;
    ui::FooterGridView* cxGrid1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
};

} // namespace tramonel::fueling
