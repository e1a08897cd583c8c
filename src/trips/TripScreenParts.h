#pragma once

#include "data/BrLocale.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <optional>

// Building blocks of the trip screen and its expense editor.
namespace tramonel::trips::parts {

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

inline ui::UpperLineEdit* lineEdit(const char* name, bool enabled = true)
{
    auto* e = named(new ui::UpperLineEdit, name);
    e->setEnabled(enabled);
    return e;
}

// A box for the text saved into table.column, stopped at the column's length.
inline ui::UpperLineEdit* textEdit(const char* name, const QString& table, const QString& column)
{
    auto* e = lineEdit(name);
    ui::kit::setMaxLengthFor(e, table, column);
    return e;
}

// fieldName is the label's words, as the warnings name the box.
inline ui::NumberEdit* numberEdit(const char* name, const QString& fieldName,
    ui::NumberEdit::Kind kind = ui::NumberEdit::Kind::Decimal, bool enabled = true)
{
    auto* e = named(new ui::NumberEdit(fieldName, kind), name);
    e->setEnabled(enabled);
    return e;
}

// Money: a sign of its own is refused, the operation it is booked with gives it one.
inline ui::NumberEdit* amountEdit(const char* name, const QString& fieldName)
{
    auto* e = numberEdit(name, fieldName);
    e->setSignAllowed(false);
    return e;
}

inline ui::UpperComboBox* comboBox(const char* name)
{
    return named(new ui::UpperComboBox, name);
}

// A drop-down whose typed text is saved into table.column.
inline ui::UpperComboBox* comboBox(const char* name, const QString& table, const QString& column)
{
    auto* c = comboBox(name);
    ui::kit::setMaxLengthFor(c->lineEdit(), table, column);
    return c;
}

inline ui::DateEdit* dateEdit(const char* name, const QString& fieldName)
{
    auto* d = named(new ui::DateEdit, name);
    d->setFieldName(fieldName);
    return d;
}

// Shows an edit text ("1500,5", "") in the box's own form ("1.500,50", "").
inline void showNumber(ui::NumberEdit* box, const QString& editText)
{
    box->setValue(editText.trimmed().isEmpty() ? std::nullopt : data::parseNumber(editText));
}

// The screen's saving warning for a box it cannot read; "" when the box reads.
inline QString numberProblem(const ui::NumberEdit* box)
{
    const QString problem = box->check();
    if (problem.isEmpty())
        return {};
    if (!data::parseNumber(box->text()))
        return QString("O campo %1 não contém um número válido !").arg(box->fieldName());
    if (box->text().trimmed().startsWith('-'))
        return QString("O campo %1 não aceita valor negativo !").arg(box->fieldName());
    return problem;
}

inline QString dateProblem(const ui::DateEdit* box)
{
    return box->check().isEmpty() ? QString()
                                  : QString("O campo %1 não contém uma data válida !").arg(box->fieldName());
}

// A saving warning, then the caret in the field it names.
inline void warnAt(QWidget* parent, const QString& message, QWidget* field)
{
    ui::Messages::warning(message, parent);
    ui::focusField(field);
}

inline QStandardItemModel* listModel(QObject* parent, const char* name, const QStringList& titles)
{
    auto* m = new QStandardItemModel(0, int(titles.size()), parent);
    m->setObjectName(QLatin1String(name));
    m->setHorizontalHeaderLabels(titles);
    return m;
}

inline QTableView* grid(const char* name, QStandardItemModel* model, const QList<ui::GridColumn>& columns)
{
    auto* g = named(new QTableView, name);
    g->setModel(model);
    g->setShowGrid(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    ui::setupGrid(g, columns);
    return g;
}

// A raw value: the grid's column format shows it.
inline QStandardItem* cell(const QVariant& value)
{
    auto* i = new QStandardItem;
    i->setData(value, Qt::EditRole);
    return i;
}

// The list's current row when it shows one of `rows` rows, else -1.
inline int currentRow(const QTableView* g, std::size_t rows)
{
    const int row = g->currentIndex().row();
    return row >= 0 && std::size_t(row) < rows ? row : -1;
}

} // namespace tramonel::trips::parts
