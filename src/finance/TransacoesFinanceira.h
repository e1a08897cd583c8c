#pragma once

#include <QDialog>

namespace tramonel::app {
class Screens;
}

namespace tramonel::finance {

// Bank transactions list, with its report.
class Tf_TransacoesFinanceira : public QDialog {
    Q_OBJECT
public:
    explicit Tf_TransacoesFinanceira(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::finance
