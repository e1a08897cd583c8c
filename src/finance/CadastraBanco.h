#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::finance {

// Banks registry.
class Tf_CadastraBanco : public QDialog {
    Q_OBJECT
public:
    explicit Tf_CadastraBanco(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::finance
