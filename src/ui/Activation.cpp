/*
 * Calls a screen's activation handler on each WindowActivate, except when the activation comes
 * back from a window the screen owns. The watch is a child QObject of the screen, found by its
 * object name, so ownBoxOpening can reach it from any widget in the window and mark the next
 * activation as a return. A deactivation toward one of the screen's own windows marks it too, and
 * hiding the screen clears the mark.
 */
#include "ui/Activation.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace tramonel::ui {

namespace {

// The object name ownBoxOpening looks for among the window's direct children.
const char* const watchName = "tramonelActivation";

class ActivationWatch : public QObject {
public:
    // Parented to the screen, so it is deleted with it; calling onActivation twice adds a second
    // watch.
    ActivationWatch(QWidget* screen, std::function<void()> handler)
        : QObject(screen)
        , screen_(screen)
        , handler_(std::move(handler))
    {
        setObjectName(watchName);
        screen->installEventFilter(this);
    }

    void boxOpening() { returning_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != screen_)
            return false;
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            // Qt names the new active window before it tells the old one.
            if (ownsWindow(QApplication::activeWindow()))
                returning_ = true;
            break;
        case QEvent::WindowActivate:
            // Reads and clears the mark in one step: a return skips the handler once, and the next
            // activation runs it.
            if (!std::exchange(returning_, false))
                guarded(screen_, handler_);
            break;
        case QEvent::Hide:
            // A box left behind by a window that closed over it owes it nothing.
            returning_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // True only for a different window whose parent chain reaches the screen; null (focus went to
    // another program) or the screen itself gives false.
    bool ownsWindow(const QWidget* window) const
    {
        if (!window || window == screen_)
            return false;
        for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
            if (w == screen_)
                return true;
        return false;
    }

    QWidget* screen_;
    std::function<void()> handler_;
    bool returning_ = false;
};

} // namespace

void onActivation(QWidget* screen, std::function<void()> handler)
{
    new ActivationWatch(screen, std::move(handler));
}

void ownBoxOpening(QWidget* owner)
{
    if (!owner)
        return;
    // Searches owner's top-level window, so the watch is found only when onActivation was given
    // that window.
    QObject* found = owner->window()->findChild<QObject*>(watchName, Qt::FindDirectChildrenOnly);
    // With no watch, or another object carrying the name, nothing is marked.
    if (auto* watch = dynamic_cast<ActivationWatch*>(found))
        watch->boxOpening();
}

} // namespace tramonel::ui
