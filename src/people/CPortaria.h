#pragma once

#include "data/Database.h"

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace tramonel::ui {
class UpperComboBox;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::people {

// Gatehouse registration: a branch and the gatehouse's name.
class Tf_CPortaria : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CPortaria(const data::Database& db, QWidget* parent = nullptr);

    // Reads the branches again.
    void FormActivate();

signals:
    // A gatehouse was written.
    void saved(qint64 codigoportaria);

private:
    void carregaComboBoxFilial();
    void btnSalvaClick();
    qint64 insert();
    void limpa();

    data::Database db_;

    QTabWidget* cxPageControl1 = nullptr;
    ui::UpperComboBox* cbFilial = nullptr;
    ui::UpperLineEdit* edtPortaria = nullptr;
    QPushButton* btnSalva = nullptr;
};

} // namespace tramonel::people
