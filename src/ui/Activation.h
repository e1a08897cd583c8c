#pragma once

#include <functional>

class QWidget;

namespace tramonel::ui {

// Runs a screen's activation handler (its FormActivate) each time the user brings the
// window forward, but not when the window gets its activation back from one of its own
// message boxes or dialogs: what was typed before the box stays as it was.
//   ui::onActivation(this, [this] { FormActivate(); }); // in the constructor
void onActivation(QWidget* screen, std::function<void()> handler);

// Messages calls this before each box it shows (or records, in tests) over `owner`: the
// activation the box hands back to the owner's window is no new activation.
void ownBoxOpening(QWidget* owner);

} // namespace tramonel::ui
