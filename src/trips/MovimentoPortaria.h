#pragma once

#include <QWidget>

namespace tramonel::trips {

// Vehicles passing a gatehouse, in and out: a layout without actions.
class Tf_MovimentoPortaria : public QWidget {
    Q_OBJECT
public:
    explicit Tf_MovimentoPortaria(QWidget* parent = nullptr);
};

} // namespace tramonel::trips
