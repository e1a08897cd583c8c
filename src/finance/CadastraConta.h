#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::finance {

// Bank accounts registry.
class Tf_CadastraConta : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CadastraConta(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::finance
