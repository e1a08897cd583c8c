#pragma once

#include <QComboBox>

namespace tramonel::ui {

class UpperLineEdit;

// An editable drop-down whose typed text becomes upper case and may be anything, in its
// list or not; currentText() is what the box shows. Enter moves to the next field.
class UpperComboBox : public QComboBox {
    Q_OBJECT

public:
    enum class Selection { None, First };

    explicit UpperComboBox(QWidget* parent = nullptr);

    // Replaces the list. With Selection::None nothing is chosen and the text is empty.
    void setItems(const QStringList& items, Selection selection = Selection::None);
    // Adds to the end of the list, leaving the text and the choice as they are.
    void appendItems(const QStringList& items);

    UpperLineEdit* upperLineEdit() const { return edit_; }
    void setUpperCase(bool on);
    void setEnterMovesFocus(bool on);

private:
    UpperLineEdit* edit_;
};

} // namespace tramonel::ui
