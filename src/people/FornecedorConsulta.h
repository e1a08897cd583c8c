#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Supplier list, the way into the supplier registration.
class Tf_FornecedorConsulta : public QWidget {
    Q_OBJECT
public:
    explicit Tf_FornecedorConsulta(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
