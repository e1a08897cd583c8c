#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::fueling {

// Fueling list: the fuelings of a period, and the way into the fueling entry.
class Tf_CAbastecimento1 : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CAbastecimento1(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::fueling
