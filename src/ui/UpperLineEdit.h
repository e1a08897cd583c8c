#pragma once

#include <QLineEdit>

namespace tramonel::ui {

// The program's edit box: letters become upper case as they are typed, pasted or set
// from code, with the cursor kept where it was; Enter moves to the next field.
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool upperCase READ upperCase WRITE setUpperCase)
    Q_PROPERTY(bool enterMovesFocus READ enterMovesFocus WRITE setEnterMovesFocus)

public:
    explicit UpperLineEdit(QWidget* parent = nullptr);

    // Off for boxes such as e-mail addresses, whose case must be kept.
    bool upperCase() const { return upperCase_; }
    void setUpperCase(bool on);

    // Off when the screen handles Enter itself (returnPressed).
    bool enterMovesFocus() const { return enterMovesFocus_; }
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool upperCase_ = true;
    bool enterMovesFocus_ = true;
};

} // namespace tramonel::ui
