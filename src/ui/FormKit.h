#pragma once

#include "ui/DateEdit.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QStringList>

class QLabel;
class QToolButton;

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// Small builders for the screens that are laid out by hand: each control gets its name
// and the program's usual look.
namespace tramonel::ui::kit {

UpperLineEdit* edit(QWidget* parent, const char* name, int minWidth = 0);
// A box for the text saved into table.column, stopped at the column's length:
//   edtRota = kit::edit(this, "edtRota", "viagem", "rota"); // at most 100 characters
UpperLineEdit* edit(QWidget* parent, const char* name, const QString& table, const QString& column, int minWidth = 0);
// Gives a box (an edit, or a drop-down's lineEdit()) the length of table.column:
//   kit::setMaxLengthFor(cbMotorista->lineEdit(), "funcionario", "nome");
void setMaxLengthFor(QLineEdit* edit, const QString& table, const QString& column);
// A number box that names `fieldName` in its warnings:
//   edtKmSaida = kit::number(this, "edtKmSaida", "Km Saída", NumberEdit::Kind::Kilometres);
NumberEdit* number(
    QWidget* parent, const char* name, const QString& fieldName, NumberEdit::Kind kind = NumberEdit::Kind::Decimal);
// dtSaida = kit::date(this, "dtSaida", "Data Saída");
DateEdit* date(QWidget* parent, const char* name, const QString& fieldName = {});
UpperComboBox* combo(QWidget* parent, const char* name, const QStringList& items = {});
// An empty grid with these column titles.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& columns);
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
// A text-only tool button, the registries' flat action buttons.
QToolButton* textButton(QWidget* parent, const char* name, const QString& caption, int minimumWidth = 110);
// A label whose mnemonic and click go to `buddy`.
QLabel* caption(const QString& text, QWidget* buddy);

// Empties every field of a form: edit and number boxes, drop-downs (nothing chosen) and
// date boxes. A "new" form starts from this, so nothing of the last row is carried over.
void clearFields(QWidget* form);

// A label and its field at (row, pair) of a grid of label/field pairs; the field may
// span several grid columns.
void field(QGridLayout* grid, int row, int pair, const QString& label, QWidget* w, int span = 1);

// A right-aligned row of buttons that do nothing yet: shown disabled.
QWidget* inactiveButtons(QWidget* parent, const QList<QPair<const char*, QString>>& buttons);

} // namespace tramonel::ui::kit
