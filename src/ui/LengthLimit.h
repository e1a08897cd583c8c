#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace tramonel::ui {

// Stops a box at `length` characters, as its column holds, without cutting text
// silently: its tooltip ends with "Máximo de N caracteres", and a key or a paste that
// the full box refuses gives a short sign (a beep).
//   limitLength(edtPlaca, 8); // "ABC1D234" fills it; a ninth letter beeps
void limitLength(QLineEdit* edit, int length);

// The tooltip such a box shows.
QString limitedToolTip(const QLineEdit* edit);

// Tests: replaces the sign (the beep) while they type; returns the one it replaced.
using RefusalSign = std::function<void(QWidget*)>;
RefusalSign setRefusalSign(RefusalSign sign);

} // namespace tramonel::ui
