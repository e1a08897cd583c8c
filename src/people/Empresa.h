#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Branches registry.
class Tf_Empresa : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Empresa(app::Screens& screens, QWidget* parent = nullptr);
    // The menu shows the screen with its branch list read again.
    void prepareFromMenu();

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
