#pragma once

class QAbstractButton;

namespace tramonel::ui {

// Enter on a focused button (push, tool or flat) presses it, as Space does, in every
// window of the program, except on buttons that delete: those keep needing a click or
// Space, so Enter typed one time too many can never delete a trip. F9 presses the
// button of the active window whose caption shows "(F9)". Start-up and tests call this once
// after creating the application object (calling it again does nothing).
void installButtonKeys();

// Marks a button as one that deletes:
//   cxButton3 = new QPushButton("Excluir Viagem");
//   markDeleting(cxButton3);
// A button whose caption starts with "Excluir" counts as deleting even unmarked.
void markDeleting(QAbstractButton* button);
bool isDeleting(const QAbstractButton* button);

// The save button of a registration window: Ctrl+S presses it anywhere in the window,
// and its tooltip says so ("Salvar (Ctrl+S)").
void setSaveButton(QAbstractButton* button);

} // namespace tramonel::ui
