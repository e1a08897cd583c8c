#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::finance {

// Bank transaction entry.
class Tf_LancarTransacao : public QWidget {
    Q_OBJECT
public:
    explicit Tf_LancarTransacao(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::finance
