#pragma once

#include "data/Database.h"
#include "fleet/ModelStore.h"

#include <QDialog>

class QLabel;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tramonel::data {
class QueryModel;
}

namespace tramonel::ui {
class ListFilter;
}

namespace tramonel::fleet {

class LayoutPicture;

// Vehicle models list.
class Tf_Modelo : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Modelo(const data::Database& db, QWidget* parent = nullptr);

    // Reads the models again; after a deletion and after a model is saved.
    void consulta();

signals:
    // A model was double-clicked: its name goes to whoever opened the list.
    void modelChosen(const QString& modelo);
    // "Novo Modelo": the model registration is wanted.
    void newModelRequested();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void formataDbgri();
    qint64 currentModel() const;

    // Handlers.
    void DBGrid1CellClick(const QModelIndex& index);
    void DBGrid1DblClick(const QModelIndex& index);
    void cxButton1Click();
    void cxButton2Click();
    void excluir();

    ModelStore store_;
    data::QueryModel* DataSource1;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTabWidget* pages_ = nullptr;
    QTableView* DBGrid1 = nullptr;
    ui::ListFilter* filter_ = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* cxButton2 = nullptr;
    LayoutPicture* Image1 = nullptr;
};

} // namespace tramonel::fleet
