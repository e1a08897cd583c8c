/*
 * Builds the form controls the screens lay out by hand, each parented to the given widget and
 * given its object name. The table/column overloads first build through the plain overload and
 * then apply the schema's limits: a text column's length through setMaxLengthFor and limitLength,
 * a number column's digits through setDigitsFor. Forms check their number and date boxes with
 * numberProblem and dateProblem before saving, show the problem with warnAt, and start a new row
 * with clearFields.
 */
#include "ui/FormKit.h"

#include "schema/ColumnLength.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/LengthLimit.h"
#include "ui/Messages.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>

namespace tramonel::ui::kit {

UpperLineEdit* edit(QWidget* parent, const char* name, int minWidth)
{
    auto* e = new UpperLineEdit(parent);
    e->setObjectName(name);
    // Zero or a negative width leaves the widget's own minimum width.
    if (minWidth > 0)
        e->setMinimumWidth(minWidth);
    return e;
}

UpperLineEdit* edit(QWidget* parent, const char* name, const QString& table, const QString& column, int minWidth)
{
    UpperLineEdit* e = edit(parent, name, minWidth);
    setMaxLengthFor(e, table, column);
    return e;
}

void setMaxLengthFor(QLineEdit* edit, const QString& table, const QString& column)
{
    // limitLength sets the maximum length and also installs the refusal beep and the limit
    // tooltip.
    limitLength(edit, schema::columnLength(table, column));
}

NumberEdit* number(QWidget* parent, const char* name, const QString& fieldName, NumberEdit::Kind kind)
{
    auto* n = new NumberEdit(fieldName, kind, parent);
    n->setObjectName(name);
    return n;
}

NumberEdit* number(QWidget* parent, const char* name, const QString& fieldName, const QString& table,
    const QString& column, NumberEdit::Kind kind)
{
    NumberEdit* n = number(parent, name, fieldName, kind);
    setDigitsFor(n, table, column);
    return n;
}

void setDigitsFor(NumberEdit* box, const QString& table, const QString& column)
{
    const schema::NumberDigits digits = schema::columnDigits(table, column);
    // The kind is set by the constructor before this runs; only the integer and decimal digit
    // counts come from the schema.
    box->setDigits(digits.integer, digits.decimals);
}

NumberEdit* amount(QWidget* parent, const char* name, const QString& fieldName)
{
    NumberEdit* n = number(parent, name, fieldName);
    // With the sign turned off, numberProblem reports a leading minus with its own "negative
    // value" wording.
    n->setSignAllowed(false);
    return n;
}

NumberEdit* amount(
    QWidget* parent, const char* name, const QString& fieldName, const QString& table, const QString& column)
{
    // The sign is turned off before the digits are set, so amounts tied to a column refuse a sign
    // as well.
    NumberEdit* n = amount(parent, name, fieldName);
    setDigitsFor(n, table, column);
    return n;
}

NumberEdit* whole(
    QWidget* parent, const char* name, const QString& fieldName, const QString& table, const QString& column)
{
    return number(parent, name, fieldName, table, column, NumberEdit::Kind::Whole);
}

DateEdit* date(QWidget* parent, const char* name, const QString& fieldName)
{
    auto* d = new DateEdit(parent);
    d->setObjectName(name);
    d->setFieldName(fieldName);
    return d;
}

UpperComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new UpperComboBox(parent);
    c->setObjectName(name);
    // Every drop-down gets at least 140 pixels, whatever its items.
    c->setMinimumWidth(140);
    c->setItems(items);
    return c;
}

UpperComboBox* combo(QWidget* parent, const char* name, const QString& table, const QString& column)
{
    UpperComboBox* c = combo(parent, name);
    // The limit goes on the drop-down's line edit, where its typed text is entered.
    setMaxLengthFor(c->lineEdit(), table, column);
    return c;
}

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& columns)
{
    // The grid starts with zero rows and one column per title; the int cast is needed because the
    // list's size is a qsizetype.
    auto* g = new QTableWidget(0, int(columns.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(columns);
    g->setAlternatingRowColors(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return g;
}

QTableView* grid(QWidget* parent, const char* name, QAbstractItemModel* model, const QList<GridColumn>& columns)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setModel(model);
    g->setShowGrid(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    // setupGrid runs after setModel because it reads the model's header count and titles.
    setupGrid(g, columns);
    return g;
}

QStandardItemModel* listModel(QObject* parent, const char* name, const QStringList& titles)
{
    auto* m = new QStandardItemModel(0, int(titles.size()), parent);
    m->setObjectName(QLatin1String(name));
    m->setHorizontalHeaderLabels(titles);
    return m;
}

QStandardItem* cell(const QVariant& value)
{
    auto* i = new QStandardItem;
    // The value keeps its type instead of being turned into text, so the grid's column format sees
    // the number or date itself.
    i->setData(value, Qt::EditRole);
    return i;
}

int currentRow(const QTableView* grid, std::size_t rows)
{
    const int row = grid->currentIndex().row();
    // A view with no current row gives -1. The row is checked for being non-negative before the
    // size_t cast. Example: with rows 3, row 3 gives -1.
    return row >= 0 && std::size_t(row) < rows ? row : -1;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default off, Enter in a dialog does not press whichever button last had focus.
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    return b;
}

QToolButton* textButton(QWidget* parent, const char* name, const QString& caption, int minimumWidth)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(minimumWidth);
    return b;
}

QLabel* caption(const QString& text, QWidget* buddy)
{
    // The label has no parent; the layout it is added to gives it one.
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

void clearFields(QWidget* form)
{
    // findChildren searches every descendant, so boxes inside group boxes and a drop-down's own
    // line edit are reached too.
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        box->clear();
    for (QComboBox* box : form->findChildren<QComboBox*>()) {
        // Index -1 shows no choice, but an editable drop-down still keeps its typed text, so that
        // text is cleared as well.
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
    }
    for (DateEdit* box : form->findChildren<DateEdit*>())
        box->clear();
}

void field(QGridLayout* grid, int row, int pair, const QString& label, QWidget* w, int span)
{
    auto* l = new QLabel(label, grid->parentWidget());
    l->setBuddy(w);
    // Pair p takes grid columns 2p (label) and 2p+1 (field). Example: pair 1 with span 2 puts the
    // label in column 2 and the field across columns 3 to 5, covering the next pair's label
    // column.
    grid->addWidget(l, row, pair * 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(w, row, pair * 2 + 1, 1, span * 2 - 1);
}

QString numberProblem(const NumberEdit* box)
{
    const QString problem = box->check();
    if (problem.isEmpty())
        return {};
    // A number the box refuses for its minus sign alone.
    if (!box->signAllowed() && box->text().trimmed().startsWith('-') && problem != notANumber(box->fieldName()))
        return QString("O campo %1 não aceita valor negativo !").arg(box->fieldName());
    // Any other problem keeps check()'s own wording. This includes a minus in front of text that
    // is not a number at all, such as "-abc".
    return problem;
}

QString dateProblem(const DateEdit* box)
{
    // Every date the box refuses gets this one wording, whatever check() said.
    return box->check().isEmpty() ? QString()
                                  : QString("O campo %1 não contém uma data válida !").arg(box->fieldName());
}

void warnAt(QWidget* parent, const QString& message, QWidget* field)
{
    Messages::warning(message, parent);
    focusField(field);
}

QWidget* inactiveButtons(QWidget* parent, const QList<QPair<const char*, QString>>& buttons)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    // Zero margins keep the bar lined up with the form; the stretch added before the buttons
    // pushes them to the right.
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    for (const auto& [name, caption] : buttons)
        row->addWidget(button(bar, name, caption));
    // Disabling the bar disables every button in it.
    bar->setEnabled(false);
    return bar;
}

} // namespace tramonel::ui::kit
