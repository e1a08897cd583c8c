#pragma once

#include <QWidget>

namespace tramonel::app {

// The decorative panel on the left of the login: gradient, emblem and name.
class LoginArt : public QWidget {
    Q_OBJECT
public:
    explicit LoginArt(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Background of the main menu window: a soft gradient with the emblem faintly drawn.
class MenuBackground : public QWidget {
    Q_OBJECT
public:
    explicit MenuBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tramonel::app
