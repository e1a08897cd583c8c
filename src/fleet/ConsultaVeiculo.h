#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::fleet {

// Vehicle search, the way into the vehicle registration.
class TF_ConsultaVeiculo : public QWidget {
    Q_OBJECT
public:
    explicit TF_ConsultaVeiculo(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::fleet
