#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::trips {

// Trip registration with its movement, advance, expenses and fuelings.
class Tf_CadastrodeViagem : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CadastrodeViagem(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::trips
