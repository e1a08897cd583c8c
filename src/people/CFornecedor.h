#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Supplier registration.
class Tf_CFornecedor : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CFornecedor(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
