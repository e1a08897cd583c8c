#pragma once

#include "data/BrLocale.h"
#include "ui/DateEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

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

inline ui::UpperComboBox* comboBox(const char* name)
{
    return named(new ui::UpperComboBox, name);
}

inline ui::DateEdit* dateEdit(const char* name)
{
    return named(new ui::DateEdit, name);
}

inline QStandardItemModel* listModel(QObject* parent, const char* name, const QStringList& titles)
{
    auto* m = new QStandardItemModel(0, int(titles.size()), parent);
    m->setObjectName(QLatin1String(name));
    m->setHorizontalHeaderLabels(titles);
    return m;
}

inline QTableView* grid(const char* name, QStandardItemModel* model, const QList<int>& widths)
{
    auto* g = named(new QTableView, name);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setShowGrid(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    // The given widths, widened where a title would be cut.
    for (int c = 0; c < widths.size(); ++c)
        g->setColumnWidth(c, std::max(widths[c], g->horizontalHeader()->sectionSizeHint(c)));
    return g;
}

inline QStandardItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    auto* i = new QStandardItem(text);
    i->setTextAlignment(align | Qt::AlignVCenter);
    return i;
}

inline QStandardItem* numberCell(double v, int decimals = 2)
{
    return cell(data::formatNumber(v, decimals), Qt::AlignRight);
}

// The list's current row when it shows one of `rows` rows, else -1.
inline int currentRow(const QTableView* g, std::size_t rows)
{
    const int row = g->currentIndex().row();
    return row >= 0 && std::size_t(row) < rows ? row : -1;
}

} // namespace tramonel::trips::parts
