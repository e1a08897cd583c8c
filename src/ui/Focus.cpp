/*
 * Moves keyboard focus to fields, both when a saving warning names one and when a screen opens.
 * focusField opens the tab and stacked pages that hide the field, raises its window, focuses the
 * field and selects its text. focusFirstField walks the window's tab chain for the screen's first
 * widget that takes input. focusOnOpening keeps a caret the screen placed itself, and
 * warnFirstProblem joins a warning to focusField.
 */
#include "ui/Focus.h"

#include "ui/Messages.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace tramonel::ui {

namespace {

// Opens every tab page and stacked page on the way from the window down to the field.
void bringForward(QWidget* field)
{
    QWidget* child = field;
    // child always trails one level below p, so indexOf tests whether child is a page of that
    // stack.
    for (QWidget* p = field->parentWidget(); p; child = p, p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p);
        if (!stack || stack->indexOf(child) < 0)
            continue;
        // A QTabWidget keeps its pages in an inner QStackedWidget; switching through the tab
        // widget keeps its tab bar in step.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
    QWidget* window = field->window();
    // A hidden window is left hidden; only a shown one that is behind another is raised.
    if (window->isVisible() && !window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
}

QLineEdit* typingBox(QWidget* field)
{
    // A non-editable combo has no line edit, so nothing gets selected.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit;
    // Reaches a DateEdit's inner line edit through its focus proxy.
    return qobject_cast<QLineEdit*>(field->focusProxy());
}

bool takesInput(const QWidget* w)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    // A combo counts whether or not it is editable; buttons, grids and labels never do.
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

} // namespace

void focusField(QWidget* field)
{
    if (!field)
        return;
    bringForward(field);
    field->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* edit = typingBox(field))
        edit->selectAll();
}

QWidget* focusFirstField(QWidget* screen)
{
    if (!screen)
        return nullptr;
    QWidget* window = screen->window();
    // The chain covers the whole window in tab order; the loop stops once it wraps back to the
    // screen.
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !takesInput(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // isVisibleTo counts fields that will show once the window does, and skips those on hidden
        // tab pages.
        if (!w->isEnabled() || !w->isVisibleTo(window))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return w;
    }
    return nullptr;
}

QWidget* focusOnOpening(QWidget* screen)
{
    if (!screen)
        return nullptr;
    QWidget* placed = screen->focusWidget();
    if (placed && screen->isAncestorOf(placed) && takesInput(placed) && placed->isEnabled()
        && placed->isVisibleTo(screen->window()))
        return placed;
    return focusFirstField(screen);
}

bool warnFirstProblem(QWidget* parent, std::initializer_list<FieldProblem> checks)
{
    for (const FieldProblem& c : checks) {
        if (!c.problem.isEmpty()) {
            Messages::warning(c.problem, parent);
            focusField(c.field);
            return true;
        }
    }
    return false;
}

} // namespace tramonel::ui
