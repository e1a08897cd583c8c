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
class ListFilter;
}

namespace tramonel::people {

// Supplier list, the way into the supplier registration.
class Tf_FornecedorConsulta : public QWidget {
    Q_OBJECT
public:
    explicit Tf_FornecedorConsulta(const data::Database& db, QWidget* parent = nullptr);

    // Reads the list again; "Excluir" waits for a row to be chosen.
    void FormActivate();

signals:
    void newSupplierRequested();
    void supplierRequested(qint64 idfornec);

private:
    std::optional<qint64> currentId() const;
    void cxGrid1DBTableView1CellClick();
    void cxGrid1DBTableView1CellDblClick();
    void btnNovoClick();
    void btnExcluirClick();
    bool deleteCurrent();

    data::Database db_;
    data::QueryModel* Q_Fornecedor = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnNovo = nullptr;
    ui::ListFilter* filter_ = nullptr;
};

} // namespace tramonel::people
