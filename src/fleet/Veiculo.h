#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::fleet {

// Vehicle registration.
class Tf_Veiculo : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Veiculo(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::fleet
