#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Gatehouses registry.
class Tf_CPortaria : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CPortaria(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
