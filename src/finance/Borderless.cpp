/*
 * Strips a window's title bar, then lets a left-button drag on one child widget move it and Esc
 * close it.
 */
#include "finance/Borderless.h"

#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>

namespace tramonel::finance {

Borderless::Borderless(QWidget* window, QWidget* handle)
    : QObject(window)
    , window_(window)
{
    window->setWindowFlag(Qt::FramelessWindowHint);
    handle->installEventFilter(this);
    handle->setCursor(Qt::SizeAllCursor);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, window, &QWidget::close);
}

bool Borderless::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            dragging_ = true;
            // Example: a press at (500,300) with the frame at (400,250) keeps grab_ at (100,50). A
            // move to (600,320) then puts the window at (500,270).
            grab_ = e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragging_)
            window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grab_);
        break;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    default:
        break;
    }
    // The base returns false, so the handle still receives every event.
    return QObject::eventFilter(watched, event);
}

} // namespace tramonel::finance
