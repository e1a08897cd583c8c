#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::fleet {

// Vehicle models list.
class Tf_Modelo : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Modelo(app::Screens& screens, QWidget* parent = nullptr);

signals:
    // A model was double-clicked: its name goes to whoever opened the list.
    void modelChosen(const QString& modelo);

private:
    app::Screens& screens_;
};

} // namespace tramonel::fleet
