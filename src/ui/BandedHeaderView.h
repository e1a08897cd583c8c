#pragma once

#include <QHeaderView>
#include <QTableView>

namespace tramonel::ui {

// A caption over a group of columns: logical columns first to last, both included.
struct Band {
    QString caption;
    int firstColumn = 0;
    int lastColumn = 0;
};

// A horizontal header with a row of bands above the column titles. Each band spans its
// visible columns, following their widths; a column outside every band takes both rows.
class BandedHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit BandedHeaderView(QWidget* parent = nullptr);

    void setBands(const QList<Band>& bands);
    const QList<Band>& bands() const { return bands_; }
    // Band of a logical column, or -1.
    int bandOf(int column) const;
    int bandHeight() const;
    // Where a band is drawn, in viewport coordinates: one rectangle per run of adjacent
    // visible columns (moving a column out of its group splits the band); none when all
    // its columns are hidden.
    QList<QRect> bandRects(int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool inBandRow(const QMouseEvent* event) const;

    QList<Band> bands_;
    bool swallowedPress_ = false;
};

// A table view whose horizontal header is a BandedHeaderView.
class BandedGridView : public QTableView {
    Q_OBJECT

public:
    explicit BandedGridView(QWidget* parent = nullptr);

    BandedHeaderView* bandedHeader() const { return header_; }
    void setBands(const QList<Band>& bands) { header_->setBands(bands); }

private:
    BandedHeaderView* header_;
};

} // namespace tramonel::ui
