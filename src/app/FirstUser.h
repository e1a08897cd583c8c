#pragma once

#include "data/Database.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tramonel::app {

// Asked at start-up while table usuario is empty, so nobody meets a login no one can
// pass. Writes the first user (password hashed), then offers to load demonstration data.
class FirstUserDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstUserDialog(const data::Database& db, QWidget* parent = nullptr);
    // Opens with a name and a password already typed (and confirmed).
    void prefill(const QString& usuario, const QString& senha);

public slots:
    void btnGravarClick();

private:
    bool save();
    void offerDemoData();

    data::Database db_;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLineEdit* edtConfirmacao = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnCancelar = nullptr;
};

} // namespace tramonel::app
