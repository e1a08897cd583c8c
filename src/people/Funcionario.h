#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Employee registration with the driving licences.
class Tf_Funcionario : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Funcionario(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
