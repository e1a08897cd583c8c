#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::fueling {

// Fueling entry, with the bank transaction it books.
class Tf_Abastecimento : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Abastecimento(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::fueling
