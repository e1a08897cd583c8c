#pragma once

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace tramonel::test {

// Replaces a box's text as a person does: select all, delete, type.
inline void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(box, text);
}

inline QRect cellRect(QTableView* view, int row, int column)
{
    return view->visualRect(view->model()->index(row, column));
}

inline void clickRow(QTableView* view, int row, int column)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellRect(view, row, column).center());
}

// A person's double click: a click, then the second press.
inline void doubleClickRow(QTableView* view, int row, int column)
{
    clickRow(view, row, column);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect(view, row, column).center());
}

inline QStringList columnTexts(QTableView* view, int column)
{
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, column).data().toString();
    return out;
}

} // namespace tramonel::test
