#pragma once

#include "data/Database.h"

#include <QDialog>

class QPushButton;

namespace tramonel::ui {
class UnsavedChanges;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::people {

// Expense item editor: a new item (mode 0) or a new name for a stored one (mode 1).
class Tf_Item : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Item(const data::Database& db, QWidget* parent = nullptr);

    // Openers: they fill the screen; the caller shows it.
    void openNew();
    // False when there is no such item.
    bool openEdit(qint64 iditem);

    int operacao() const { return operacao_; }

signals:
    // An item was written.
    void saved(qint64 iditem);

private:
    void cxButton1Click();

    data::Database db_;
    int operacao_ = 0;
    // The item whose name is changed: the row double-clicked, whatever was clicked since.
    qint64 iditem_ = 0;
    ui::UnsavedChanges* unsaved_ = nullptr;

    ui::UpperLineEdit* edtItem = nullptr;
    QPushButton* cxButton1 = nullptr;
};

} // namespace tramonel::people
