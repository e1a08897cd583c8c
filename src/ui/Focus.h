#pragma once

#include <QString>

#include <initializer_list>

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

// The one opening rule, applied by Modality to every screen it opens: a screen that put
// its caret in one of its fields keeps it; any other gets it in its first field, so the
// first keys typed are never lost on a title, a tab or a button.
QWidget* focusOnOpening(QWidget* screen);

// A field and what is wrong with it; an empty problem is none.
struct FieldProblem {
    QWidget* field = nullptr;
    QString problem;
};

// Warns of the first problem, in the order given, and puts the caret in its field; true
// when there was one (then nothing is to be written):
//   if (ui::warnFirstProblem(this, { { edtQt, edtQt->check() }, { data, data->check() } }))
//       return false;
bool warnFirstProblem(QWidget* parent, std::initializer_list<FieldProblem> checks);

} // namespace tramonel::ui
