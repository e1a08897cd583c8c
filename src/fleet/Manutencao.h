#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::fleet {

// Maintenance orders of a vehicle with their parts and services: a layout without actions.
class Tf_Manutencao : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Manutencao(app::Screens& screens, QWidget* parent = nullptr);
};

} // namespace tramonel::fleet
