#pragma once

#include "data/Database.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace tramonel::data {
class QueryModel;
}

namespace tramonel::people {

// Expense item list, the way into the item editor.
class Tf_itemConsulta : public QWidget {
    Q_OBJECT
public:
    explicit Tf_itemConsulta(const data::Database& db, QWidget* parent = nullptr);

    // Reads the list again.
    void refresh();

signals:
    void newItemRequested();
    void itemRequested(qint64 iditem);

private:
    void cxButton1Click();
    void cxGrid1DBTableView1CellDblClick(const QModelIndex& index);

    data::QueryModel* ADOQuery1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QPushButton* cxButton1 = nullptr;
};

} // namespace tramonel::people
