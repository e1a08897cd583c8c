#include "ui/ButtonKeys.h"

#include "ui/AppFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>

namespace tramonel::ui {

namespace {

const char* const deletingProperty = "deleting";

QString plainCaption(const QAbstractButton* button)
{
    return QString(button->text()).remove(u'&').trimmed();
}

// A button that prints its key on its caption ("Cadastrar (F9)") answers that key
// anywhere in its window.
bool pressCaptionKey(QWidget* from, const QString& keyName)
{
    QWidget* window = from->window();
    const QString mark = QStringLiteral("(%1)").arg(keyName);
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() == window && b->isVisible() && b->isEnabled() && b->text().contains(mark)) {
            b->click();
            return true;
        }
    }
    return false;
}

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F9 && key->modifiers() == Qt::NoModifier)
            return pressF9(watched, key);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A check box takes Space; Enter moves on, as it does from an edit box.
        if (auto* check = qobject_cast<QCheckBox*>(watched); check && check->hasFocus()) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(check, &tab);
            return true;
        }
        // Push, tool and flat buttons alike; a radio button is a choice, not an action.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || qobject_cast<QRadioButton*>(button) || !button->hasFocus())
            return false;
        // Swallowed on a deleting button, so it cannot reach a dialog's default button
        // either; a held-down Enter presses a button once.
        if (!isDeleting(button) && !key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }

private:
    // The event reaches every widget up to its window: only its first stop acts.
    static bool pressF9(QObject* watched, const QKeyEvent* key)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (!widget || (focus ? widget != focus : !widget->isWindow()) || key->isAutoRepeat())
            return false;
        return pressCaptionKey(widget, QStringLiteral("F9"));
    }
};

} // namespace

void installButtonKeys()
{
    installAppFilterOnce<ButtonKeys>(QStringLiteral("tramonelButtonKeys"));
}

void markDeleting(QAbstractButton* button)
{
    button->setProperty(deletingProperty, true);
}

bool isDeleting(const QAbstractButton* button)
{
    if (button->property(deletingProperty).toBool())
        return true;
    return plainCaption(button).startsWith(QStringLiteral("Excluir"), Qt::CaseInsensitive);
}

void setSaveButton(QAbstractButton* button)
{
    const QKeySequence keys(Qt::CTRL | Qt::Key_S);
    auto* shortcut = new QShortcut(keys, button);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
    const QString tip = button->toolTip().isEmpty() ? plainCaption(button) : button->toolTip();
    button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::PortableText)));
}

} // namespace tramonel::ui
