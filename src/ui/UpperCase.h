#pragma once

#include <QValidator>

namespace tramonel::ui {

// Accepts any text and turns it to upper case; the cursor stays after the same
// character, even where upper case is longer ("ß" becomes "SS").
class UpperCaseValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace tramonel::ui
