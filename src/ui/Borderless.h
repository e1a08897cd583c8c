#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace tramonel::ui {

// Takes the title bar off a window, which still moves and closes: dragged with the left button
// anywhere that is not a control, and closed by Esc (the one Esc rule, ui/EscapeKey).
//   new BorderlessHandling(this); // in the window's constructor
class BorderlessHandling : public QObject {
    Q_OBJECT
public:
    explicit BorderlessHandling(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool dragging_ = false;
    QPoint grab_; // where the pointer took the window, from its top-left corner
};

} // namespace tramonel::ui
