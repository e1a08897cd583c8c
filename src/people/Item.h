#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Expense item registration.
class Tf_Item : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Item(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
