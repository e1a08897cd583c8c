#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Employee search, the way into the employee registration.
class Tf_EditaFuncionario : public QWidget {
    Q_OBJECT
public:
    explicit Tf_EditaFuncionario(app::Screens& screens, QWidget* parent = nullptr);
    // The menu shows the screen with empty search boxes and nothing listed.
    void prepareFromMenu();

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
