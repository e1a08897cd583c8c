#pragma once

#include "data/Database.h"

#include <QDialog>

class QTableView;
class QToolButton;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class UpperLineEdit;
}

namespace tramonel::finance {

// Banks registry: a new bank's name, the list, and the deletion of the current bank.
class Tf_CadastraBanco : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CadastraBanco(const data::Database& db, QWidget* parent = nullptr);

signals:
    // The banks changed: one was added or deleted.
    void banksChanged();

protected:
    // The list is read again: banks another workstation registered are shown.
    void showEvent(QShowEvent* e) override;

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void reload();

    data::Database db_;
    data::QueryModel* ADOQuery1 = nullptr;
    ui::UpperLineEdit* Edit1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
};

} // namespace tramonel::finance
