#pragma once

#include <QString>

class QWidget;

namespace tramonel::ui {

// The one way a field shows that its text cannot be read: a red frame, and the reason
// in its tooltip. An empty reason takes the mark away and gives back the tooltip the
// field had. Number and date boxes mark themselves when the user leaves them; other
// fields can be marked the same way:
//   setInvalidMark(edtPlaca, problem); ... setInvalidMark(edtPlaca, {});
void setInvalidMark(QWidget* field, const QString& reason);
bool hasInvalidMark(const QWidget* field);

// Keeps a field's mark in step with its text: when leaving, the mark shows `problem`
// (nothing when it is empty); while typing, a mark already shown only follows the text,
// so it goes as soon as the text is fixed and never appears mid-word.
void updateInvalidMark(QWidget* field, const QString& problem, bool leaving);

} // namespace tramonel::ui
