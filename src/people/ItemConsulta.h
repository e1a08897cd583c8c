#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::people {

// Expense items list.
class Tf_itemConsulta : public QWidget {
    Q_OBJECT
public:
    explicit Tf_itemConsulta(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::people
