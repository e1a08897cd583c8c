#pragma once

#include "ui/UpperLineEdit.h"

#include <QtGlobal>

#include <optional>

namespace tramonel::ui {

// A box for an amount, a quantity or an odometer reading, read with the program's one
// Brazilian number parser ("1.234,56", "1234,56", "1234.56" are all 1234.56). It says
// which field is wrong: the field name goes into its warnings. Leaving it with text that
// cannot be read marks it (red frame, reason in the tooltip) until the text is fixed.
//
//   auto* valor = new NumberEdit("Valor", NumberEdit::Kind::Decimal, this);
//   valor->setSignAllowed(false);
//   if (const QString problem = valor->check(); !problem.isEmpty()) {
//       Messages::warning(problem, this);
//       focusField(valor);
//       return;
//   }
//   const std::optional<double> v = valor->value(); // nullopt: left empty
//
// Showing a stored value: valor->setValue(12500) shows "12.500,00"; a Kilometres box
// shows setValue(72457) as "72.457", setValue(72457.4) as "72.457,4" and setValue(0) or
// setValue(std::nullopt) as "".
//
// A box is bounded by the column it is saved into, as a text box is by its length
// (kit::number with a table and column sets it): a number with more digits before or
// after the comma than the column keeps is refused by check(), naming the field.
class NumberEdit : public UpperLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(bool signAllowed READ signAllowed WRITE setSignAllowed)
    Q_PROPERTY(bool zeroIsEmpty READ zeroIsEmpty WRITE setZeroIsEmpty)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)

public:
    enum class Kind {
        Decimal, // money and quantities: "12.500,00", `decimals` places
        Kilometres, // readings: "72.457", a fraction kept ("72.457,4"); zero means not read
        Whole, // codes, counts and document numbers: "4711", "1.500"; no decimals, no sign
    };
    Q_ENUM(Kind)

    explicit NumberEdit(QWidget* parent = nullptr);
    explicit NumberEdit(const QString& fieldName, Kind kind = Kind::Decimal, QWidget* parent = nullptr);

    // As the warnings name it: "Valor", "Km Saída".
    QString fieldName() const { return fieldName_; }
    void setFieldName(const QString& name) { fieldName_ = name; }

    Kind kind() const { return kind_; }
    // Also sets zeroIsEmpty and signAllowed to the kind's own rules (Kilometres: zero is
    // empty; Whole: no sign).
    void setKind(Kind kind);

    // Places shown by setValue for Decimal boxes; 2 unless set.
    int decimals() const { return decimals_; }
    void setDecimals(int decimals) { decimals_ = decimals; }

    // Off for amounts, which take no sign: "-150,5" and "+150" are refused there.
    bool signAllowed() const { return signAllowed_; }
    void setSignAllowed(bool on);

    // On where a stored zero means "not given": setValue(0) leaves the box empty.
    bool zeroIsEmpty() const { return zeroIsEmpty_; }
    void setZeroIsEmpty(bool on) { zeroIsEmpty_ = on; }

    // Digits taken before and after the comma; data::exactDigits each unless set. A Whole
    // box takes no decimals whatever is set.
    void setDigits(int integerDigits, int decimals);
    int integerDigits() const { return integerDigits_; }
    int maxDecimals() const { return maxDecimals_; }

    bool isEmpty() const;
    // The number typed; nullopt when the box is empty or its text is refused (check()
    // tells the two apart, so read check() first).
    std::optional<double> value() const;
    // The same for a Whole box, without going through a double.
    std::optional<qint64> wholeValue() const;
    // "" when the box is empty or holds a number it takes; otherwise the warning to
    // show, naming the field: "O campo Valor não contém um número válido !",
    // "O campo Valor Total é grande demais (máximo 999.999,9999) !".
    QString check() const;

    // Shows a value in Brazilian form; nullopt (or zero where zero means missing)
    // empties the box.
    void setValue(std::optional<double> value);

private:
    void refreshMark(bool leaving);
    int shownDecimals(int decimals) const;

    QString fieldName_;
    Kind kind_ = Kind::Decimal;
    int decimals_ = 2;
    bool signAllowed_ = true;
    bool zeroIsEmpty_ = false;
    int integerDigits_;
    int maxDecimals_;
};

// The one warning for a number field whose text is no number:
// "O campo Filial não contém um número válido !".
QString notANumber(const QString& fieldName);

} // namespace tramonel::ui
