/*
 * Sizes and places a window just before it opens. It picks the opener's screen, else the window's
 * own, else the primary screen. It clamps the size between the window's minimums and the screen's
 * free area less the frame. It then centres the framed window over the opener, or over that free
 * area, and clamps its position so the frame stays inside.
 */
#include "ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tramonel::ui {

namespace {

// A frame not drawn yet has no size; a usual title bar and border stand in for it.
QMargins frameOf(const QWidget* window)
{
    // A frameless window is placed by its own edges.
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (window->testAttribute(Qt::WA_WState_Created) && frame != inner)
        return { inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom() };
    return { 4, 30, 4, 4 };
}

int clampInto(int start, int length, int areaStart, int areaLength)
{
    // For example, a start of -50 with length 300 in an area 0..1000 becomes 0, and 800 becomes
    // 700. A window longer than the area is pinned to the area's start.
    return std::clamp(start, areaStart, areaStart + std::max(0, areaLength - length));
}

} // namespace

void placeOnOpening(QWidget* window, const QWidget* opener)
{
    // A maximized or full-screen window already has its place, so it is left as it is.
    if (!window || !window->isWindow() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // A window given as its own opener is centred on the screen instead.
    if (opener == window)
        opener = nullptr;
    const QScreen* screen = opener ? opener->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = area.size().shrunkBy(frame);

    window->ensurePolished();
    // WA_Resized means the window was already given a size, by code or on an earlier opening, and
    // that size is kept. Only a never-resized window takes its size hint.
    const bool sized = window->testAttribute(Qt::WA_Resized) || !window->sizeHint().isValid();
    QSize size = sized ? window->size() : window->sizeHint();
    // The free room is applied after the minimums, so the screen wins over a larger minimum size;
    // the maximum size is then applied over both.
    size = size.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize()).boundedTo(room);
    size = size.boundedTo(window->maximumSize());
    if (size != window->size())
        window->resize(size);

    // Centring and clamping use the framed size, so the title bar and borders are counted when
    // checking the screen edges.
    const QRect outer(QPoint(0, 0), size.grownBy(frame));
    const QRect over = opener ? opener->frameGeometry() : area;
    QPoint topLeft = over.center() - outer.center();
    topLeft.setX(clampInto(topLeft.x(), outer.width(), area.left(), area.width()));
    topLeft.setY(clampInto(topLeft.y(), outer.height(), area.top(), area.height()));
    window->move(topLeft);
}

} // namespace tramonel::ui
