#include "ui/Lookups.h"

#include "ui/Focus.h"
#include "ui/Messages.h"

#include <QComboBox>

namespace tramonel::ui {

namespace {

constexpr const char* fieldProperty = "tramonelLookupField";
constexpr const char* ownSaveProperty = "tramonelSavesOwnLookups";

// A lookup of `form` itself, not of a part of it that saves on its own.
bool belongsTo(const QWidget* box, const QWidget* form)
{
    if (!form->isAncestorOf(box))
        return false;
    for (const QWidget* p = box->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (p->property(ownSaveProperty).toBool())
            return false;
    }
    return true;
}

// True when the box is empty or names an item; a name in another case or with blanks
// around is given the item's own spelling.
bool namesAnItem(QComboBox* box)
{
    const QString text = box->currentText();
    const QString name = text.trimmed();
    if (name.isEmpty() || box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return true;
    const int item = box->findText(name, Qt::MatchFixedString);
    if (item < 0)
        return false;
    box->setEditText(box->itemText(item));
    return true;
}

} // namespace

void markLookup(QComboBox* box, const QString& fieldName)
{
    box->setProperty(fieldProperty, fieldName);
}

QString lookupField(const QComboBox* box)
{
    return box->property(fieldProperty).toString();
}

void savesOwnLookups(QWidget* part)
{
    part->setProperty(ownSaveProperty, true);
}

bool confirmLookups(QWidget* form)
{
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        auto* box = qobject_cast<QComboBox*>(w);
        if (!box || lookupField(box).isEmpty() || !box->isEnabled() || !belongsTo(box, form) || namesAnItem(box))
            continue;
        const QString question = QString("O valor '%1' de %2 não está cadastrado. Salvar sem ele?")
                                     .arg(box->currentText().trimmed(), lookupField(box));
        if (!Messages::askYesNoDefaultNo("Atenção", question, form)) {
            focusField(box);
            return false;
        }
    }
    return true;
}

} // namespace tramonel::ui
