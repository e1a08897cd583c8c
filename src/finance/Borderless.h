#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace tramonel::finance {

// A window without title bar is still moved by dragging `handle` (its header) and
// closed with Esc.
class Borderless : public QObject {
    Q_OBJECT
public:
    Borderless(QWidget* window, QWidget* handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPoint grab_; // where the window was grabbed, from its top-left corner
    bool dragging_ = false;
};

} // namespace tramonel::finance
