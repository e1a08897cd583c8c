#include "ui/UnsavedChanges.h"

#include "ui/Messages.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tramonel::ui {

namespace {

// What a field holds, as the user would see a change; invalid for widgets that are not
// input fields.
QVariant valueOf(const QWidget* w)
{
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable() ? QVariant(combo->currentText()) : QVariant(combo->currentIndex());
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
        return button->isChecked();
    return {};
}

} // namespace

UnsavedChanges::UnsavedChanges(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window_->installEventFilter(this);
    markClean();
}

QString UnsavedChanges::question()
{
    return QStringLiteral("Existem alterações não salvas. Deseja sair sem salvar?");
}

bool UnsavedChanges::ignored(const QWidget* w) const
{
    for (const QWidget* p = w; p && p != window_; p = p->parentWidget()) {
        // A calendar's own month and year boxes change as the user browses it.
        if (qobject_cast<const QCalendarWidget*>(p))
            return true;
        for (const auto& i : ignored_)
            if (i == p)
                return true;
    }
    return false;
}

QList<QWidget*> UnsavedChanges::fields() const
{
    QList<QWidget*> out;
    for (QWidget* w : window_->findChildren<QWidget*>())
        if (valueOf(w).isValid() && !ignored(w))
            out.append(w);
    return out;
}

void UnsavedChanges::markClean()
{
    clean_.clear();
    for (QWidget* w : fields())
        clean_.append({ w, valueOf(w) });
}

bool UnsavedChanges::hasChanges() const
{
    for (const Snapshot& s : clean_)
        if (s.field && !ignored(s.field) && valueOf(s.field) != s.value)
            return true;
    return false;
}

void UnsavedChanges::ignore(QWidget* field)
{
    ignored_.append(field);
}

bool UnsavedChanges::confirmLeave()
{
    return !hasChanges() || Messages::askYesNoByLetter(QStringLiteral("Atenção !"), question(), window_);
}

bool UnsavedChanges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        if (!confirmLeave())
            return true;
        // A dialog closes itself on Esc; a plain window is closed here.
        if (qobject_cast<QDialog*>(window_))
            return false;
        window_->close();
        return true;
    } else if (event->type() == QEvent::Close && event->spontaneous()) {
        // Only the window's close button: a close from code follows a save or a choice.
        if (!confirmLeave()) {
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace tramonel::ui
