/*
 * Caps a line edit's length and tells the user when input goes past it. limitLength sets the
 * maximum and installs one LengthSign filter per edit, found again by its object name. On each key
 * press the filter predicts whether the text would overflow and, if so, calls the refusal sign.
 * The default sign beeps, and setRefusalSign replaces it. Tooltip events show the widget's own
 * tooltip followed by the limit. Key presses are never consumed, so the edit still handles them
 * itself.
 */
#include "ui/LengthLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace tramonel::ui {

namespace {

RefusalSign& refusalSign()
{
    static RefusalSign sign = [](QWidget*) { QApplication::beep(); };
    return sign;
}

// Room left for new text: what is selected is replaced.
qsizetype room(const QLineEdit* edit)
{
    // Example: maximum 10, text of 8 characters, 3 of them selected: room is 10 - 8 + 3 = 5.
    return edit->maxLength() - edit->text().size() + edit->selectedText().size();
}

bool refuses(const QLineEdit* edit, const QKeyEvent* key)
{
    if (edit->isReadOnly())
        return false;
    // A paste longer than the room left gives the sign; the paste itself still goes through to the
    // edit.
    if (key->matches(QKeySequence::Paste))
        return QApplication::clipboard()->text().size() > room(edit);
    const QString typed = key->text();
    // Keys held with Ctrl, Alt or Meta are shortcuts, not typed text, so they never give the sign.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return character && room(edit) < typed.size();
}

class LengthSign : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit)
            return false;
        // The sign is only a signal: false is returned, so the edit still receives and handles the
        // key.
        if (event->type() == QEvent::KeyPress && refuses(edit, static_cast<QKeyEvent*>(event)))
            refusalSign()(edit);
        if (event->type() == QEvent::ToolTip) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), limitedToolTip(edit), edit);
            return true;
        }
        return false;
    }
};

} // namespace

void limitLength(QLineEdit* edit, int length)
{
    edit->setMaxLength(length);
    const QString name = QStringLiteral("tramonelLengthSign");
    // Checking for the child by name keeps repeated calls from stacking a second filter on the
    // same edit.
    if (!edit->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        auto* sign = new LengthSign(edit);
        sign->setObjectName(name);
        edit->installEventFilter(sign);
    }
}

QString limitedToolTip(const QLineEdit* edit)
{
    // A drop-down's box shows the drop-down's own tooltip first.
    QString own;
    for (const QWidget* w = edit; w && own.isEmpty(); w = w->isWindow() ? nullptr : w->parentWidget())
        own = w->toolTip();
    const QString limit = QStringLiteral("Máximo de %1 caracteres").arg(edit->maxLength());
    return own.isEmpty() ? limit : own + u'\n' + limit;
}

RefusalSign setRefusalSign(RefusalSign sign)
{
    // The previous sign is returned so the caller can put it back later.
    std::swap(refusalSign(), sign);
    return sign;
}

} // namespace tramonel::ui
