#pragma once

#include "data/Database.h"

#include <QDialog>

class QComboBox;
class QTableView;
class QToolButton;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class UnsavedChanges;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::finance {

// Accounts registry: a new account of a bank, the list, and the deletion of the current one.
class Tf_CadastraConta : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CadastraConta(const data::Database& db, QWidget* parent = nullptr);

    // Reads the banks again: each showing offers those registered meanwhile.
    void loadBanks();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SpeedButton1Click();
    void SpeedButton2Click();

    data::Database db_;
    ui::UnsavedChanges* unsaved_ = nullptr;
    data::QueryModel* q_Contas = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    ui::UpperLineEdit* Edit1 = nullptr;
    ui::UpperLineEdit* Edit2 = nullptr;
    ui::UpperLineEdit* Edit3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
};

} // namespace tramonel::finance
