#include "ui/UpperComboBox.h"

#include "ui/UpperLineEdit.h"

#include <QCompleter>

namespace tramonel::ui {

UpperComboBox::UpperComboBox(QWidget* parent)
    : QComboBox(parent)
    , edit_(new UpperLineEdit(this))
{
    setEditable(true);
    setLineEdit(edit_);
    // Typed text that is not in the list stays text; it is never added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // A popup suggests items without changing what was typed: inline completion would
    // turn "ABC" into "ABCD" behind the user's back.
    auto* completer = new QCompleter(model(), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

void UpperComboBox::setItems(const QStringList& items, Selection selection)
{
    clear();
    addItems(items);
    if (selection == Selection::First && count() > 0) {
        setCurrentIndex(0);
    } else {
        setCurrentIndex(-1);
        clearEditText();
    }
}

void UpperComboBox::appendItems(const QStringList& items)
{
    // Adding to an empty box would otherwise choose the first item.
    const int index = currentIndex();
    const QString text = currentText();
    addItems(items);
    if (currentIndex() != index) {
        setCurrentIndex(index);
        setEditText(text);
    }
}

void UpperComboBox::setUpperCase(bool on)
{
    edit_->setUpperCase(on);
}

void UpperComboBox::setEnterMovesFocus(bool on)
{
    edit_->setEnterMovesFocus(on);
}

} // namespace tramonel::ui
