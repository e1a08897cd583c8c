/*
 * Marks a field as unreadable by keeping three dynamic properties: a flag on the field, the
 * field's earlier tooltip, and the earlier style sheet of the box that carries the frame. The
 * tooltip and style are saved only when the mark first appears, so repeated marks change just the
 * reason, and clearing restores both.
 */
#include "ui/FieldMark.h"

#include <QLineEdit>
#include <QVariant>

namespace tramonel::ui {

namespace {

const char* const markProperty = "tramonelInvalid";
const char* const savedToolTip = "tramonelToolTip";
const char* const savedStyle = "tramonelStyle";

// The frame goes on the box the user types in: a date box's line edit, say.
QWidget* framed(QWidget* field)
{
    if (qobject_cast<QLineEdit*>(field))
        return field;
    // A DateEdit proxies to its line edit, so the frame goes there while the flag and tooltip stay
    // on the DateEdit.
    if (auto* edit = qobject_cast<QLineEdit*>(field->focusProxy()))
        return edit;
    return field;
}

} // namespace

void setInvalidMark(QWidget* field, const QString& reason)
{
    if (!field)
        return;
    QWidget* box = framed(field);
    const bool marked = hasInvalidMark(field);
    if (reason.isEmpty()) {
        if (!marked)
            return;
        field->setToolTip(field->property(savedToolTip).toString());
        box->setStyleSheet(box->property(savedStyle).toString());
        field->setProperty(markProperty, false);
        return;
    }
    if (!marked) {
        field->setProperty(savedToolTip, field->toolTip());
        box->setProperty(savedStyle, box->styleSheet());
        // Appended to the existing sheet so that the box's own rules still apply; the QLineEdit
        // selector also reaches line edits inside a box that is not one.
        box->setStyleSheet(box->styleSheet() + QStringLiteral("QLineEdit { border: 2px solid #d00000; }"));
        field->setProperty(markProperty, true);
    }
    field->setToolTip(reason);
}

bool hasInvalidMark(const QWidget* field)
{
    return field && field->property(markProperty).toBool();
}

void updateInvalidMark(QWidget* field, const QString& problem, bool leaving)
{
    // A mark appears only when leaving; while typing, a call can only change or remove a mark
    // already present.
    if (leaving || hasInvalidMark(field))
        setInvalidMark(field, problem);
}

} // namespace tramonel::ui
