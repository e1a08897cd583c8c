#pragma once

#include "ui/CellFormat.h"

#include <QFrame>
#include <QHash>
#include <QSet>

class QAbstractItemModel;
class QHeaderView;
class QScrollBar;
class QTableView;

namespace tramonel::ui {

class FooterBar;

// A grid with a footer line under its rows: the sum of chosen columns, or a caption,
// each in its column's place. The footer follows column widths, hidden and moved
// columns and horizontal scrolling, and recomputes whenever the model changes. A sum
// comes from the model when it supplies the column's total (FooterTotalRole, see
// ui/FooterTotal.h); otherwise the grid reads every row, fetching those not loaded yet.
class FooterGridView : public QFrame {
    Q_OBJECT

public:
    explicit FooterGridView(QWidget* parent = nullptr);
    ~FooterGridView() override;

    QTableView* view() const { return view_; }
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    // Replaces the table's column header (a BandedHeaderView, say); use this rather
    // than the table's own setter so that the footer follows the new header.
    void setHorizontalHeader(QHeaderView* header);

    // Sums show as Number, Money or Integer (other formats: Number).
    void setFooterSum(int column, CellFormat format = CellFormat::Number);
    void setFooterCaption(int column, const QString& caption);
    void clearFooter();

    // What the footer shows under the column ("" for none), also while it is hidden.
    QString footerText(int column) const;
    double footerSum(int column) const;
    // Sums to the right, captions to the left.
    Qt::Alignment footerAlignment(int column) const;
    // Where the column's footer cell is drawn on footer(); empty when not shown.
    QRect footerCellRect(int column) const;
    QWidget* footer() const;

private:
    friend class FooterBar;
    struct Cell {
        bool sum = false;
        CellFormat format = CellFormat::Number;
        QString caption;
    };

    void followHeader(QHeaderView* header);
    void modelChanged();
    void recompute() const;
    void sumRows(const QList<int>& columns) const;
    void syncScrollBar();
    int footerOffset() const;

    QTableView* view_;
    FooterBar* footer_;
    QScrollBar* hbar_;
    QHash<int, Cell> cells_;
    mutable QHash<int, double> sums_;
    mutable QSet<int> pending_; // totals the model has not got yet
    mutable bool dirty_ = true;
};

} // namespace tramonel::ui
