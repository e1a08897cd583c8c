#pragma once

#include <QWidget>

namespace tramonel::app {
class Screens;
}

namespace tramonel::trips {

// Trip search: the trips that left in a period, and the way into the trip registration.
class Tf_ViagemPesquisa : public QWidget {
    Q_OBJECT
public:
    explicit Tf_ViagemPesquisa(app::Screens& screens, QWidget* parent = nullptr);

private:
    app::Screens& screens_;
};

} // namespace tramonel::trips
