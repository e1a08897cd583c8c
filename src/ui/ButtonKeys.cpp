#include "ui/ButtonKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

namespace tramonel::ui {

namespace {

const char* const deletingProperty = "deleting";

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A check box takes Space; Enter moves on, as it does from an edit box.
        if (auto* check = qobject_cast<QCheckBox*>(watched); check && check->hasFocus()) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(check, &tab);
            return true;
        }
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus())
            return false;
        // Swallowed on a deleting button, so it cannot reach a dialog's default button
        // either; a held-down Enter presses a button once.
        if (!isDeleting(button) && !key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void installButtonKeys()
{
    const QString name = QStringLiteral("tramonelButtonKeys");
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new ButtonKeys(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

void markDeleting(QAbstractButton* button)
{
    button->setProperty(deletingProperty, true);
}

bool isDeleting(const QAbstractButton* button)
{
    if (button->property(deletingProperty).toBool())
        return true;
    return QString(button->text()).remove(u'&').trimmed().startsWith(QStringLiteral("Excluir"), Qt::CaseInsensitive);
}

} // namespace tramonel::ui
