#pragma once

#include <QWidget>

namespace tramonel::fueling {

// The firm's own fuel pumps and their stock: a layout without actions.
class Tf_CBombaInterna : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CBombaInterna(QWidget* parent = nullptr);
};

} // namespace tramonel::fueling
