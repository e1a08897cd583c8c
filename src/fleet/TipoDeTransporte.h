#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::fleet {

// Vehicle model registration with its axle layout.
class Tf_TipoDeTransporte : public QDialog {
    Q_OBJECT
public:
    explicit Tf_TipoDeTransporte(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::fleet
