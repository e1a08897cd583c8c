#include "ui/UpperCase.h"

#include "data/BrLocale.h"

namespace tramonel::ui {

QValidator::State UpperCaseValidator::validate(QString& input, int& pos) const
{
    const auto& locale = data::brLocale();
    const QString upper = locale.toUpper(input);
    if (upper != input) {
        pos = int(locale.toUpper(input.left(pos)).size());
        input = upper;
    }
    return Acceptable;
}

} // namespace tramonel::ui
