#include "ui/Borderless.h"

#include "ui/EscapeKey.h"

#include <QMouseEvent>
#include <QWidget>

namespace tramonel::ui {

BorderlessHandling::BorderlessHandling(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->installEventFilter(this);
    // Without a title bar's close button, Esc is the way out: the one Esc rule.
    closeOnEscape(window);
}

// Mouse presses that no control took reach the window itself, so dragging never steals a
// click from a button or a grid.
bool BorderlessHandling::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        dragging_ = true;
        grab_ = e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!dragging_ || !(e->buttons() & Qt::LeftButton))
            return false;
        window_->move(e->globalPosition().toPoint() - grab_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return false;
    default:
        return false;
    }
}

} // namespace tramonel::ui
