#pragma once

#include "data/BackgroundJob.h"
#include "data/Database.h"
#include "upkeep/DueList.h"

#include <QAbstractTableModel>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tramonel::upkeep {

// The due items as grid rows, painted red when overdue and amber when near.
class DueListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Kind, Branch, Subject, What, Due, KmLeft, State, Columns };

    using QAbstractTableModel::QAbstractTableModel;

    void setItems(std::vector<DueItem> items, const QDate& today);
    const DueItem& item(int row) const { return items_.at(std::size_t(row)); }
    const std::vector<DueItem>& items() const { return items_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<DueItem> items_;
    QDate today_;
};

// "Gerenciamento de Vencimentos": everything overdue or near, filtered by kind and
// branch; a chosen row opens the screen it belongs to. Read each time it is shown.
class DueListWindow : public QWidget {
    Q_OBJECT
public:
    explicit DueListWindow(const data::Database& db, QWidget* parent = nullptr);

    // Reads the list again with the filters as they stand, on a thread of its own; the
    // grid keeps what it shows until the new list arrives.
    void refresh();
    bool isReading() const;
    // Shows only one kind (none: every kind); the menu's summary opens the list this way.
    void showKind(std::optional<DueKind> kind);
    // Sent here from the notice, the clerk came for the rows, not the filters.
    void focusRows();

signals:
    void licenceRequested(qint64 matricula, qint64 codhabilitacao);
    void documentRequested(qint64 iddocumento);
    void serviceRequested(qint64 codveiculo, const QString& servico);
    void fineRequested(qint64 idmulta);

protected:
    void showEvent(QShowEvent* e) override;

private:
    DueFilter filter() const;
    QString filterText() const;
    void loadBranches();
    void openChosen();
    void print();
    void read(const DueFilter& f);
    void showItems(std::vector<DueItem> items, const QDate& today);

    data::Database db_;
    data::BackgroundJob* job_;
    QComboBox* cbTipo;
    QComboBox* cbFilial;
    QSpinBox* edtDias;
    QTableView* grdVencimentos;
    QLabel* lblResumo;
    QPushButton* btnAbrir;
    DueListModel* model_;
    bool branchesLoaded_ = false;
};

} // namespace tramonel::upkeep
