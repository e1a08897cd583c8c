#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::reports {

// Revenue and expenses by vehicle over a period.
class Tf_Relatorio : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Relatorio(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::reports
