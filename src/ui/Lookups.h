#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace tramonel::ui {

// A lookup is a drop-down whose text is saved as the code of the item it names. An empty
// box is saved as no code; text that names no item would be too, without a word, so
// saving asks about it first:
//   markLookup(cbFornecedor, "Fornecedor");                  // when building the form
//   if (!ui::confirmLookups(this)) return;                   // when saving
void markLookup(QComboBox* box, const QString& fieldName);
QString lookupField(const QComboBox* box);

// A part of a window that saves on its own (the trip's expense row): its lookups are asked
// about when it saves, not when its window does.
void savesOwnLookups(QWidget* part);

// Goes through the enabled lookups of `form` in tab order. Text equal to an item but for
// case and surrounding blanks takes the item's spelling, so the store finds it. For text
// that names no item, asks "O valor 'X' de Campo não está cadastrado. Salvar sem ele?",
// Não by default; Não puts the caret in that box and gives false: nothing is to be saved.
bool confirmLookups(QWidget* form);

} // namespace tramonel::ui
