#pragma once

#include "ui/DateEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QStringList>

class QGridLayout;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QWidget;

// Small builders for the screens that are laid out by hand: each control gets its name
// and the program's usual look.
namespace tramonel::app::kit {

ui::UpperLineEdit* edit(QWidget* parent, const char* name, int minWidth = 0);
ui::DateEdit* date(QWidget* parent, const char* name);
ui::UpperComboBox* combo(QWidget* parent, const char* name, const QStringList& items = {});
// An empty grid with these column titles.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& columns);
QPushButton* button(QWidget* parent, const char* name, const QString& caption);

// A label and its field at (row, pair) of a grid of label/field pairs; the field may
// span several grid columns.
void field(QGridLayout* grid, int row, int pair, const QString& label, QWidget* w, int span = 1);

// A right-aligned row of buttons that do nothing yet: shown disabled.
QWidget* inactiveButtons(QWidget* parent, const QList<QPair<const char*, QString>>& buttons);

} // namespace tramonel::app::kit
