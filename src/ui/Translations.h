#pragma once

class QCoreApplication;

namespace tramonel::ui {

// Loads Qt's own Brazilian Portuguese texts: the file dialogs, the standard buttons, the
// text boxes' context menus. False when the translation files are not installed; the
// program then runs with Qt's English texts.
bool installQtTranslations(QCoreApplication& app);

} // namespace tramonel::ui
