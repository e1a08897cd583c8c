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

// The form in which typed text is looked for inside list items: accents dropped and
// case folded, so "sao" finds "SÃO PAULO" and "acucar" finds "AÇÚCAR".
QString matchKey(const QString& text);

} // namespace tramonel::ui
