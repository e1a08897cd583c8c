#pragma once

#include "data/Database.h"
#include "fleet/ModelStore.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace tramonel::ui {
class NumberEdit;
class UnsavedChanges;
class UpperComboBox;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::fleet {

class LayoutPicture;

// Vehicle model registration with its axle layout.
class Tf_TipoDeTransporte : public QDialog {
    Q_OBJECT
public:
    explicit Tf_TipoDeTransporte(const data::Database& db, QWidget* parent = nullptr);

    // Before each showing: the lists read again, the texts of the last model kept.
    void openNew();

signals:
    // A model was stored under this number.
    void saved(qint64 codmodelo);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaComboBoxLayout();
    void carregaComboBoxMarca();
    void carregaComboBoxTipo();
    static void refill(ui::UpperComboBox* box, const QStringList& items);

    // Handlers.
    void edtLayoutClick();
    void cxButton1Click();
    void Insert(const NewModel& m);

    ModelStore store_;
    ui::UnsavedChanges* unsaved_ = nullptr;
    QTabWidget* cxPageControl1 = nullptr;
    ui::UpperLineEdit* edtModelo = nullptr;
    ui::NumberEdit* edtQuantidadeEstepe = nullptr;
    ui::UpperComboBox* edtTipoModelo = nullptr;
    ui::UpperComboBox* edtMarca = nullptr;
    ui::UpperComboBox* edtLayout = nullptr;
    QPushButton* cxButton1 = nullptr;
    LayoutPicture* Image1 = nullptr;
};

} // namespace tramonel::fleet
