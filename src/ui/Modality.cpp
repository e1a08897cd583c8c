#include "ui/Modality.h"

#include "ui/EscapeKey.h"
#include "ui/Focus.h"
#include "ui/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace tramonel::ui {

namespace {

bool nonBlockingMode = false;

// Watches a screen shown application-modal: when it is hidden (closed), gives the
// screen its former modality back and ends the local event loop, if there is one.
class ModalWatch : public QObject {
public:
    ModalWatch(QWidget* screen, QEventLoop* loop)
        : QObject(screen)
        , screen_(screen)
        , loop_(loop)
        , previous_(screen->windowModality())
    {
        screen->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == screen_ && event->type() == QEvent::Hide && !screen_->isVisible()) {
            screen_->removeEventFilter(this);
            screen_->setWindowModality(previous_);
            if (loop_)
                loop_->quit();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* screen_;
    QPointer<QEventLoop> loop_;
    Qt::WindowModality previous_;
};

// Every screen shown here is a window of its own that Esc closes.
void makeWindow(QWidget* screen)
{
    if (!screen->isWindow())
        screen->setWindowFlag(Qt::Window, true);
    closeOnEscape(screen);
}

// Placed the first time only: afterwards the window stays where the user left it.
void placeFirstTime(QWidget* screen)
{
    static const char* const placed = "tramonelPlaced";
    if (screen->property(placed).toBool())
        return;
    screen->setProperty(placed, true);
    const QWidget* opener = QApplication::activeWindow();
    if (!opener && screen->parentWidget())
        opener = screen->parentWidget()->window();
    placeOnOpening(screen, opener);
}

void showApplicationModal(QWidget* screen, QEventLoop* loop)
{
    makeWindow(screen);
    new ModalWatch(screen, loop);
    screen->setWindowModality(Qt::ApplicationModal);
    placeFirstTime(screen);
    screen->show();
    focusOnOpening(screen);
    screen->raise();
    screen->activateWindow();
}

} // namespace

void Modality::showModal(QWidget* screen)
{
    if (!screen || screen->isVisible()) {
        if (screen)
            showModeless(screen);
        return;
    }
    if (nonBlockingMode) {
        showApplicationModal(screen, nullptr);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(screen)) {
        placeFirstTime(dialog);
        closeOnEscape(dialog);
        focusOnOpening(dialog);
        dialog->exec();
        return;
    }
    QEventLoop loop;
    QPointer<QWidget> guard(screen);
    QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    showApplicationModal(screen, &loop);
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
}

void Modality::showModeless(QWidget* screen)
{
    if (!screen)
        return;
    makeWindow(screen);
    const bool opening = !screen->isVisible();
    if (opening)
        placeFirstTime(screen);
    screen->setWindowState(screen->windowState() & ~Qt::WindowMinimized);
    screen->show();
    // A window brought forward again keeps the caret where the user left it.
    if (opening)
        focusOnOpening(screen);
    screen->raise();
    screen->activateWindow();
}

void Modality::setNonBlocking(bool on)
{
    nonBlockingMode = on;
}

bool Modality::nonBlocking()
{
    return nonBlockingMode;
}

} // namespace tramonel::ui
