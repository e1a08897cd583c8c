/*
 * Closes a screen on a bare Esc key press delivered to the screen itself, through a filter object
 * parented to the screen and named so that it can be found again. closeOnEscape looks for that
 * name first, so repeated calls install one filter. A keep flag on the screen, or a direct
 * UnsavedChanges child, leaves Esc to other handling.
 */
#include "ui/EscapeKey.h"

#include "ui/UnsavedChanges.h"

#include <QKeyEvent>
#include <QWidget>

namespace tramonel::ui {

namespace {

const char* const closerName = "tramonelEscapeCloses";
const char* const keepProperty = "keepOnEscape";

class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget* screen)
        : QObject(screen)
        , screen_(screen)
    {
        setObjectName(closerName);
        screen->installEventFilter(this);
    }

protected:
    // An Esc that no field took travels up to the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != screen_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Esc, Ctrl+Esc and the like pass through untouched.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        if (screen_->property(keepProperty).toBool()
            || screen_->findChild<UnsavedChanges*>(QString(), Qt::FindDirectChildrenOnly))
            return false;
        screen_->close();
        return true;
    }

private:
    QWidget* screen_;
};

} // namespace

void closeOnEscape(QWidget* screen)
{
    if (screen && !screen->findChild<QObject*>(closerName, Qt::FindDirectChildrenOnly))
        new EscapeCloses(screen);
}

void keepOnEscape(QWidget* window)
{
    window->setProperty(keepProperty, true);
}

} // namespace tramonel::ui
