#pragma once

#include "ui/DateEdit.h"
#include "ui/Grid.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QStringList>

class QAbstractItemModel;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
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
// A number box bounded by the column it is saved into, as text boxes are by its length:
//   edtValor = kit::number(this, "edtValor", "Valor Total", "abastecimento", "valortotal");
//   // "1.234.567,50": "O campo Valor Total é grande demais (máximo 999.999,9999) !"
NumberEdit* number(QWidget* parent, const char* name, const QString& fieldName, const QString& table,
    const QString& column, NumberEdit::Kind kind = NumberEdit::Kind::Decimal);
// Gives a number box the digits of table.column.
void setDigitsFor(NumberEdit* box, const QString& table, const QString& column);
// Money: a sign of its own is refused, the operation it is booked with gives it one.
NumberEdit* amount(QWidget* parent, const char* name, const QString& fieldName);
NumberEdit* amount(
    QWidget* parent, const char* name, const QString& fieldName, const QString& table, const QString& column);
// A code or document number: digits only, no decimals, no sign; "12a" and "1,5" get
// notANumber(fieldName).
NumberEdit* whole(
    QWidget* parent, const char* name, const QString& fieldName, const QString& table, const QString& column);
// dtSaida = kit::date(this, "dtSaida", "Data Saída");
DateEdit* date(QWidget* parent, const char* name, const QString& fieldName = {});
UpperComboBox* combo(QWidget* parent, const char* name, const QStringList& items = {});
// A drop-down whose typed text is saved into table.column.
UpperComboBox* combo(QWidget* parent, const char* name, const QString& table, const QString& column);
// An empty grid with these column titles.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& columns);
// A grid over `model`, set up by setupGrid, one text line per row:
//   DBGrid1 = kit::grid(this, "DBGrid1", kit::listModel(this, "FD_Mem", titles), columns);
QTableView* grid(QWidget* parent, const char* name, QAbstractItemModel* model, const QList<GridColumn>& columns);
// An empty list with these column titles, for a grid to show.
QStandardItemModel* listModel(QObject* parent, const char* name, const QStringList& titles);
// A raw value for such a list: the grid's column format shows it.
QStandardItem* cell(const QVariant& value);
// The grid's current row when it shows one of `rows` rows, else -1.
int currentRow(const QTableView* grid, std::size_t rows);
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

// A form's saving warning for a box it cannot read; "" when the box reads.
QString numberProblem(const NumberEdit* box);
QString dateProblem(const DateEdit* box);
// A saving warning, then the caret in the field it names.
void warnAt(QWidget* parent, const QString& message, QWidget* field);

// A right-aligned row of buttons that do nothing yet: shown disabled.
QWidget* inactiveButtons(QWidget* parent, const QList<QPair<const char*, QString>>& buttons);

} // namespace tramonel::ui::kit
