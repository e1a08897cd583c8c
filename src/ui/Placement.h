#pragma once

class QWidget;

namespace tramonel::ui {

// The one placing rule, applied by Modality to every window it opens: the window is made
// to fit the screen's free area (the taskbar left out, the frame counted) and is centred
// over the window it was opened from (the menu, a list), or over the screen when there is
// none, never hanging off an edge. A window opened again keeps where the user put it.
void placeOnOpening(QWidget* window, const QWidget* opener);

} // namespace tramonel::ui
