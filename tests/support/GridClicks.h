#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <QTest>

namespace tramonel::test {

// Clicks a grid row with the mouse, as a person picks it.
inline void clickRow(QTableView* grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

inline void doubleClickRow(QTableView* grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The row whose first column shows `text`; -1 when none does.
inline int rowShowing(const QTableView* grid, const QString& text)
{
    const QAbstractItemModel* m = grid->model();
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->index(row, 0).data().toString() == text)
            return row;
    return -1;
}

// The first column's texts of the rows the grid shows (a filter hides the others).
inline QStringList shownRows(const QTableView* grid)
{
    QStringList out;
    const QAbstractItemModel* m = grid->model();
    for (int row = 0; row < m->rowCount(); ++row)
        if (!grid->isRowHidden(row))
            out << m->index(row, 0).data().toString();
    return out;
}

} // namespace tramonel::test
