#pragma once

#include <QWidget>

namespace tramonel::fleet {

// Tyres and components fitted to a vehicle: a layout without actions.
class Tf_CPneu : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CPneu(QWidget* parent = nullptr);
};

} // namespace tramonel::fleet
