#pragma once

#include "data/Database.h"
#include "trips/TripListModel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tramonel::ui {
class BranchPeriodFilter;
class FooterGridView;
} // namespace tramonel::ui
namespace tramonel::report {
class PreviewWindow;
}

namespace tramonel::trips {

class TripListJob;

// Trip search: the trips that left in a period, optionally of one branch, with their
// movement, advance and cost totals; the way into the trip registration, for a listed
// trip or a new one; and the printed statement of the current trip.
class Tf_ViagemPesquisa : public QWidget {
    Q_OBJECT
public:
    explicit Tf_ViagemPesquisa(const data::Database& db, QWidget* parent = nullptr);
    ~Tf_ViagemPesquisa() override;

    // Lists the trips of the period on a worker thread; listingFinished() follows.
    void consulta();
    // Lists just this trip (number as text); the trip screen calls it after a save or
    // a deletion.
    void consuotaPorcodviagem(const QString& codigo);
    void consultaFIlial();

    // The trip of the current row, if any.
    const TripListRow* currentTrip() const;
    bool isListing() const;
    // The statement preview "Imprimir" opened last, while it is open.
    report::PreviewWindow* preview() const;
    // "Imprimir": the statement of the current trip, in a preview.
    void cxButton2Click();

signals:
    // A listing ended: the grid shows its rows, or its error was shown.
    void listingFinished();
    // The trip registration is wanted for a new trip, or for a listed one.
    void newTripRequested();
    void tripRequested(qint64 idviagem);

private:
    QWidget* buildTopRow();
    void buildGrid();
    void showRows(std::vector<TripListRow> rows);
    void showPage(std::vector<TripListRow> rows, bool more);
    void listingFailed(const QString& text);
    void setListing(bool on);

    // Handlers.
    void FormActivate();
    void cxButton1Click();
    void cxButton3Click();
    void cxGrid1DBTableView1CellDblClick(const QModelIndex& index);

    bool readFilter(TripPeriod& period);
    data::Database ADOConnection1;
    // Branch ("edtFilial", "edtFantasia") and period ("Data1", "data2").
    ui::BranchPeriodFilter* filter_;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QPushButton* cxButton3;
    ui::FooterGridView* cxGrid1;
    QTableView* cxGrid1DBTableView1;
    TripListModel* ado_Viagem;
    QSortFilterProxyModel* ds_Viagem;
    TripListJob* job_;
    QProgressBar* progress_;
    QPointer<report::PreviewWindow> preview_;
};

} // namespace tramonel::trips
