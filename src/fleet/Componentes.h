#pragma once

#include <QWidget>

namespace tramonel::fleet {

// Components kept in stock: a layout without actions.
class Tf_Componentes : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Componentes(QWidget* parent = nullptr);
};

} // namespace tramonel::fleet
