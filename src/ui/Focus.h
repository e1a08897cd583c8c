#pragma once

class QWidget;

namespace tramonel::ui {

// Puts the caret in the field a saving warning names, bringing its window and tab page
// forward and selecting its text so it can be typed over:
//   Messages::warning(edtValor->check(), this);
//   focusField(edtValor);
void focusField(QWidget* field);

// Puts the focus in the first enabled, visible input field of the screen, in tab order
// (edit boxes that are not read-only, drop-downs, spin boxes, text areas; not buttons or
// grids). Openers call it after showing a screen:
//   Modality::showModeless(screen);
//   focusFirstField(screen);
// Returns the field, or nullptr when the screen has none.
QWidget* focusFirstField(QWidget* screen);

} // namespace tramonel::ui
