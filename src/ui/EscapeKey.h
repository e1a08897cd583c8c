#pragma once

class QWidget;

namespace tramonel::ui {

// Esc closes a screen, a list as a dialog: Modality applies this to every screen it shows.
// A screen that guards typed work (UnsavedChanges) asks first and closes itself; a window
// marked with keepOnEscape (the login, the main menu) stays. Keys a field takes for itself
// (a drop-down's open list, a cell being edited) never reach the window.
void closeOnEscape(QWidget* screen);
void keepOnEscape(QWidget* window);

} // namespace tramonel::ui
