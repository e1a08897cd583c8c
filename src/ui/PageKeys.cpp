/*
 * Gives every window of the program its page keys through one application-wide event filter,
 * installed once under a fixed name. Ctrl+Tab, Ctrl+PgDn and their reverses are caught on KeyPress
 * and switch the page control holding the focus, or else the window's first one. Tab across a page
 * edge is handled in two steps: FocusOut records the widget left and the direction in leaving_ and
 * forward_, and the FocusIn that follows uses them to turn to the neighbouring page. moving_ is
 * set while the filter changes pages or focus itself, so those focus events are not taken for the
 * user's Tab. Tab bars shown with more than one tab are left to the mouse.
 */
#include "ui/PageKeys.h"

#include "ui/AppFilter.h"
#include "ui/Focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace tramonel::ui {

namespace {

bool tabUsable(const QTabWidget* tabs, int index)
{
    return tabs->isTabEnabled(index) && tabs->isTabVisible(index);
}

bool hasPages(const QTabWidget* tabs)
{
    int usable = 0;
    for (int i = 0; i < tabs->count(); ++i)
        usable += tabUsable(tabs, i) ? 1 : 0;
    // Fewer than two usable pages leaves nothing to change to, so such a control, or a hidden one,
    // is treated as having no pages.
    return usable > 1 && tabs->isVisible();
}

// The usable page `step` pages away from the current one, wrapping round; -1 for none.
int pageAway(const QTabWidget* tabs, int step, bool wrap)
{
    const int count = tabs->count();
    // n counts the pages tried and stops at count - 1, so the current page is never returned. For
    // example, with 4 pages, current 3 and step 1 with wrap, it tries index 0, then 1, then 2;
    // without wrap, i = 4 is out of range and gives -1 at once.
    for (int i = tabs->currentIndex() + step, n = 1; n < count; i += step, ++n) {
        if (!wrap && (i < 0 || i >= count))
            return -1;
        // Adding count maps a negative i from a backward step into range: i = -1 with 4 pages
        // gives index 3.
        const int index = (i + count) % count;
        if (tabUsable(tabs, index))
            return index;
    }
    return -1;
}

bool tabStop(const QWidget* w, const QWidget* window)
{
    // A widget with a focus proxy is skipped because its proxy is the stop. Visibility is measured
    // against the window, so a widget counts as long as nothing between it and the window is
    // hidden.
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(window);
}

// The page's first field; a page without fields gives its first Tab stop. False when the
// page has no Tab stop at all.
bool focusFirst(QWidget* page)
{
    if (focusFirstField(page))
        return true;
    // The focus chain is circular. Going once round from just after the page, and keeping only the
    // page's descendants, yields its fields in Tab order.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && tabStop(w, page->window())) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    return false;
}

bool focusLast(QWidget* page)
{
    QWidget* last = nullptr;
    // The same pass as focusFirst, keeping the last match, gives the stop that Shift+Tab should
    // reach first.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && tabStop(w, page->window()))
            last = w;
    if (last)
        last->setFocus(Qt::BacktabFocusReason);
    return last != nullptr;
}

// The innermost page control with pages whose current page holds `w`.
QTabWidget* pagesHolding(const QWidget* w, QWidget** page = nullptr)
{
    // The search starts at w's parent and moves outward, so the innermost control wins. A control
    // whose current page does not hold w, such as one where w sits on its tab bar, is passed over.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(p);
        if (!tabs || !hasPages(tabs))
            continue;
        QWidget* current = tabs->currentWidget();
        if (current && (current == w || current->isAncestorOf(w))) {
            if (page)
                *page = current;
            return tabs;
        }
    }
    return nullptr;
}

QTabWidget* windowPages(QWidget* window)
{
    // findChildren also returns widgets inside child windows. The window() test keeps only this
    // window's own page controls.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (tabs->window() == window && hasPages(tabs))
            return tabs;
    return nullptr;
}

int pageStep(const QKeyEvent* key)
{
    // The keypad flag is masked off so the keypad's PgUp and PgDn work too. Ctrl+Shift+Tab usually
    // arrives as Backtab, with or without Shift still set, and both cases step back.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    switch (key->key()) {
    case Qt::Key_Tab:
        return ctrl ? 1 : ctrlShift ? -1 : 0;
    case Qt::Key_Backtab:
        return ctrl || ctrlShift ? -1 : 0;
    case Qt::Key_PageDown:
        return ctrl ? 1 : 0;
    case Qt::Key_PageUp:
        return ctrl ? -1 : 0;
    default:
        return 0;
    }
}

class PageKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a handled KeyPress is consumed. Every other event goes on to its target.
        switch (event->type()) {
        case QEvent::Show:
            if (auto* bar = qobject_cast<QTabBar*>(watched))
                keepOutOfTabOrder(bar);
            return false;
        case QEvent::KeyPress:
            return changePage(watched, static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
            leftByTab(watched, static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::FocusIn:
            arrivedByTab(watched, static_cast<QFocusEvent*>(event));
            return false;
        default:
            return false;
        }
    }

private:
    static void keepOutOfTabOrder(QTabBar* bar)
    {
        if (bar->focusPolicy() == Qt::NoFocus)
            return;
        // A bar that is already NoFocus is left alone. Otherwise it keeps click focus only while
        // it has more than one tab, re-checked at each Show.
        bar->setFocusPolicy(bar->count() > 1 ? Qt::ClickFocus : Qt::NoFocus);
    }

    // The event reaches every widget up to its window: only its first stop acts.
    bool changePage(QObject* watched, const QKeyEvent* key)
    {
        const int step = pageStep(key);
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget, only the window itself acts. Otherwise only the focus widget acts,
        // so a key passed up through its parents changes the page once.
        if (step == 0 || !widget || (focus ? widget != focus : !widget->isWindow()))
            return false;
        QTabWidget* tabs = pagesHolding(widget);
        if (!tabs)
            tabs = windowPages(widget->window());
        if (!tabs)
            return false;
        const int index = pageAway(tabs, step, true);
        if (index < 0)
            return false;
        // The page change and focusFirst raise focus events of their own. moving_ keeps leftByTab
        // and arrivedByTab from treating them as a Tab across a page edge.
        moving_ = true;
        tabs->setCurrentIndex(index);
        // A page without any Tab stop is still shown, and the focus stays where it was.
        focusFirst(tabs->currentWidget());
        moving_ = false;
        return true;
    }

    void leftByTab(QObject* watched, const QFocusEvent* focus)
    {
        const bool byTab = focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason;
        // Only a Tab or Shift+Tab by the user is recorded. Clicks and the filter's own moves leave
        // leaving_ as it was.
        if (moving_ || !byTab || !watched->isWidgetType())
            return;
        leaving_ = static_cast<QWidget*>(watched);
        forward_ = focus->reason() == Qt::TabFocusReason;
    }

    // Tab past a page's edge goes on to the next page rather than leaving the pages.
    void arrivedByTab(QObject* watched, const QFocusEvent* focus)
    {
        // leaving_ is cleared at once, so a FocusIn is paired only with the FocusOut just before
        // it.
        QPointer<QWidget> from = leaving_;
        leaving_ = nullptr;
        const bool byTab = focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason;
        auto* to = qobject_cast<QWidget*>(watched);
        // The new focus must be the widget receiving the event and lie in the same window as the
        // one left; a Tab into another window is not a page edge.
        if (moving_ || !byTab || !from || !to || to != QApplication::focusWidget() || from->window() != to->window())
            return;
        QWidget* page = nullptr;
        // If Tab stayed on the page nothing happens. Otherwise the next page in Tab's direction is
        // tried without wrapping. At the last page, the search moves out to the control whose page
        // holds this control, so nested page controls step in turn.
        for (QTabWidget* tabs = pagesHolding(from, &page); tabs; tabs = pagesHolding(tabs, &page)) {
            if (page->isAncestorOf(to))
                return;
            const int index = pageAway(tabs, forward_ ? 1 : -1, false);
            if (index < 0)
                continue;
            // A page with nothing to stop on (a picture) is passed by, as Tab would.
            const int before = tabs->currentIndex();
            moving_ = true;
            tabs->setCurrentIndex(index);
            QWidget* next = tabs->currentWidget();
            // When the new page has nothing to stop on, the old page comes back and the focus
            // stays where Tab put it.
            if (!(forward_ ? focusFirst(next) : focusLast(next)))
                tabs->setCurrentIndex(before);
            moving_ = false;
            return;
        }
    }

    // Guarded so that a widget destroyed between its FocusOut and the next FocusIn reads as null
    // and is ignored.
    QPointer<QWidget> leaving_;
    bool forward_ = true;
    bool moving_ = false;
};

} // namespace

void installPageKeys()
{
    installAppFilterOnce<PageKeys>(QStringLiteral("tramonelPageKeys"));
}

} // namespace tramonel::ui
