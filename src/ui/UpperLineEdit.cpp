/*
 * A line edit that upper-cases its text with the locale from data::brLocale(). Typed keys are
 * re-sent as upper-case key events, and pastes from the shortcut or the context menu insert the
 * upper-cased clipboard text. A validator set while upperCase_ is on handles the other ways in.
 * Enter with no modifier but the keypad one moves focus on.
 */
#include "ui/UpperLineEdit.h"

#include "data/BrLocale.h"
#include "ui/UpperCase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace tramonel::ui {

namespace {

QString upper(const QString& text)
{
    return data::brLocale().toUpper(text);
}

} // namespace

UpperLineEdit::UpperLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new UpperCaseValidator(this));
}

void UpperLineEdit::setUpperCase(bool on)
{
    if (on == upperCase_)
        return;
    upperCase_ = on;
    setValidator(on ? new UpperCaseValidator(this) : nullptr);
    // Turning on also rewrites the text already in the box; turning off drops the validator and
    // leaves the text as it is.
    if (on)
        setText(upper(text()));
}

// Typed and pasted text is upper-cased before it goes in, so the validator (which
// catches every other way in) has nothing to change and undo keeps working.
void UpperLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (upperCase_ && event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insert(upper(QApplication::clipboard()->text()));
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (upperCase_ && !event->text().isEmpty() && upper(event->text()) != event->text()) {
        // A copy carrying the upper-cased text with the same key, modifiers and repeat, so
        // QLineEdit inserts it as an ordinary keystroke; its accepted state is copied back.
        QKeyEvent upperEvent(event->type(), event->key(), event->modifiers(), upper(event->text()),
            event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&upperEvent);
        event->setAccepted(upperEvent.isAccepted());
    } else {
        QLineEdit::keyPressEvent(event);
    }
    // Checked after QLineEdit has handled the key, so returnPressed is still emitted before focus
    // moves; a keypad Enter counts as plain Enter.
    if (enter && enterMovesFocus_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        focusNextChild();
        event->accept();
    }
}

void UpperLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste")); paste && upperCase_) {
        // The paste action's link to this widget is cut so only the upper-casing insert runs.
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { insert(upper(QApplication::clipboard()->text())); });
    }
    menu->popup(event->globalPos());
}

} // namespace tramonel::ui
