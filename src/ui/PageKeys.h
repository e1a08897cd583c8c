#pragma once

namespace tramonel::ui {

// The page keys of every window of the program, for forms laid out on tab pages:
// - Ctrl+Tab / Ctrl+PgDn and Ctrl+Shift+Tab / Ctrl+PgUp change page from anywhere in
//   the window (the page control holding the caret, else the window's first one), and
//   the caret lands in the page's first field;
// - Tab (or Enter) from a page's last field goes on to the next page's first field, and
//   Shift+Tab from a page's first field back to the previous page's last one;
// - page titles are not Tab stops: a single title drawn as a tab is decoration only, and
//   a page control is worked by the keys above.
// Start-up and tests call this once after creating the application object (calling it
// again does nothing).
void installPageKeys();

} // namespace tramonel::ui
