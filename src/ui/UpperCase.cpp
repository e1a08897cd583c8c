/*
 * Upper-cases typed text in the Brazilian locale while keeping the cursor in place, and builds
 * accent- and case-free keys for searching list items.
 */
#include "ui/UpperCase.h"

#include "data/BrLocale.h"

namespace tramonel::ui {

QValidator::State UpperCaseValidator::validate(QString& input, int& pos) const
{
    const auto& locale = data::brLocale();
    const QString upper = locale.toUpper(input);
    if (upper != input) {
        // The new position is the upper-cased length of the text before the cursor. In "straße"
        // with the cursor after "ß" (5), the prefix becomes "STRASS", so the cursor moves to 6.
        pos = int(locale.toUpper(input.left(pos)).size());
        input = upper;
    }
    return Acceptable;
}

QString matchKey(const QString& text)
{
    // Decomposition splits an accented letter into its base and a combining mark. Dropping the
    // non-spacing marks then leaves the base: "Ç" becomes "C".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    // Folding after the marks are gone makes the search ignore both case and accents.
    return out.toCaseFolded();
}

} // namespace tramonel::ui
