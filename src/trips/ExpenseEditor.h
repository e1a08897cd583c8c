#pragma once

#include "data/Database.h"
#include "trips/TripStore.h"

#include <QGroupBox>

#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tramonel::ui {
class UpperLineEdit;
class UpperComboBox;
class DateEdit;
class NumberEdit;
} // namespace tramonel::ui

namespace tramonel::trips {

// The trip screen's expense panel: the editor row above the trip's expense list.
// Each insert, update and delete is written at once, whether or not the trip is saved.
class ExpenseEditor : public QGroupBox {
    Q_OBJECT
public:
    explicit ExpenseEditor(const data::Database& db, QWidget* parent = nullptr);

    // Works on this trip from now on; forgets what it added for the previous one.
    void setTrip(qint64 idviagem);
    // Expenses stored under the trip's number since setTrip.
    const std::vector<qint64>& added() const { return added_; }

    void carregaCbItem();
    void carregafornec();
    void consultaDespesa(const QString& codviagemD);
    // The trip's expenses, already read.
    void showExpenses(std::vector<ExpenseRow> rows);
    void limpaDespesa();
    // Empties the editor and the list.
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Handlers.
    void cxButton2Click();
    void DBGrid2CellClick();
    void DBGrid2KeyUp();

    std::optional<ExpenseValues> readExpense();
    std::nullopt_t warnAt(const QString& message, QWidget* field);

    data::Database db_;
    TripStore store_;
    qint64 idviagem_ = 0;
    std::vector<qint64> added_;
    std::vector<ExpenseRow> despesas_;
    // 0 inserts, 1 updates the expense that was clicked.
    int operacaoDespesa = 0;
    qint64 despesaEmEdicao_ = 0;

    ui::DateEdit* dataDespesa;
    ui::UpperComboBox* cbItem;
    ui::NumberEdit* edtQtdeDespesas;
    ui::NumberEdit* edtValorDespesas;
    ui::UpperComboBox* cbFornecedor;
    QCheckBox* ckAdiantamentoDespesa;
    QPushButton* cxButton2;
    QTableView* DBGrid2;
    QStandardItemModel* FD_MemDespesa;
};

} // namespace tramonel::trips
