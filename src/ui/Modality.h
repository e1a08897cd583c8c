#pragma once

class QWidget;

namespace tramonel::ui {

// Shows screens the way the menu and the screens ask for. In the application a modal
// screen blocks until closed; tests switch to non-blocking showing so they can go on
// driving the screen that is open.
class Modality {
public:
    static void showModal(QWidget* screen);
    static void showModeless(QWidget* screen); // shows, raises and activates
    static void setNonBlocking(bool on);
    static bool nonBlocking();
};

} // namespace tramonel::ui
