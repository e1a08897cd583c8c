#pragma once

#include <QWidget>

namespace tramonel::fleet {

// Maintenance orders of a vehicle with their parts and services: a layout without actions.
class Tf_Manutencao : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Manutencao(QWidget* parent = nullptr);
};

} // namespace tramonel::fleet
