/*
 * Draws a row of group captions (bands) above a horizontal header's column titles and keeps clicks
 * on that row from acting on the columns. sizeHint adds the band row's height, paintSection pushes
 * the titles of banded columns below it, and paintEvent then paints each band over the runs of its
 * adjacent visible sections. The mouse handlers share swallowedPress_, so a press taken in the
 * band row also takes its release and the moves in between. BandedGridView installs this header on
 * a table.
 */
#include "ui/BandedHeaderView.h"

#include <QMouseEvent>
#include <QPainter>

namespace tramonel::ui {

BandedHeaderView::BandedHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

void BandedHeaderView::setBands(const QList<Band>& bands)
{
    bands_ = bands;
    updateGeometry();
    // The table sizes its header from sizeHint() when this is emitted.
    emit geometriesChanged();
    viewport()->update();
}

// When band ranges overlap, the first band listed wins.
int BandedHeaderView::bandOf(int column) const
{
    for (int i = 0; i < bands_.size(); ++i) {
        if (column >= bands_[i].firstColumn && column <= bands_[i].lastColumn)
            return i;
    }
    return -1;
}

int BandedHeaderView::bandHeight() const
{
    if (bands_.isEmpty())
        return 0;
    // One text line plus 8 pixels; zero without bands, so the header is then of its usual height.
    return fontMetrics().height() + 8;
}

QList<QRect> BandedHeaderView::bandRects(int band) const
{
    QList<QRect> rects;
    QRect run;
    // Walks visual order, so moved columns are followed; a hidden column is skipped without ending
    // the run. Example: band over columns 1 and 2 with column 3 moved between them, visual order
    // 0,1,3,2: column 3 closes the run of column 1 and column 2 starts another, giving two
    // rectangles.
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        if (bandOf(logical) != band) {
            if (!run.isNull())
                rects.append(run);
            run = QRect();
            continue;
        }
        // The viewport position already takes horizontal scrolling into account.
        const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical), bandHeight());
        run = run.isNull() ? section : run.united(section);
    }
    if (!run.isNull())
        rects.append(run);
    return rects;
}

QSize BandedHeaderView::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    hint.rheight() += bandHeight();
    return hint;
}

void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // A column outside every band takes the full height; a banded one draws its title under the
    // band row.
    if (bandOf(logicalIndex) < 0)
        QHeaderView::paintSection(painter, rect, logicalIndex);
    else
        QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
}

void BandedHeaderView::paintEvent(QPaintEvent* event)
{
    // Sections are painted first, so the bands are drawn over the top strip they left empty.
    QHeaderView::paintEvent(event);
    if (bands_.isEmpty())
        return;
    QPainter painter(viewport());
    for (int band = 0; band < bands_.size(); ++band) {
        for (const QRect& r : bandRects(band)) {
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = r;
            opt.text = bands_[band].caption;
            opt.textAlignment = Qt::AlignCenter;
            // Drawn as a centred header section with no sort arrow, so a band looks like a title
            // and never shows the sort state.
            opt.position = QStyleOptionHeader::Middle;
            opt.sortIndicator = QStyleOptionHeader::None;
            style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
        }
    }
}

bool BandedHeaderView::inBandRow(const QMouseEvent* event) const
{
    const int column = logicalIndexAt(event->position().toPoint());
    // The band row counts only over a banded column, since an unbanded column's title fills that
    // strip too.
    return event->position().y() < bandHeight() && bandOf(column) >= 0;
}

// A click on a band is not a click on the column below it (no sorting, no selecting).
void BandedHeaderView::mousePressEvent(QMouseEvent* event)
{
    // Remembered so that the release and the moves of this same press are taken as well.
    swallowedPress_ = inBandRow(event);
    if (swallowedPress_)
        event->accept();
    else
        QHeaderView::mousePressEvent(event);
}

void BandedHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowedPress_) {
        swallowedPress_ = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void BandedHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (inBandRow(event))
        event->accept();
    else
        QHeaderView::mouseDoubleClickEvent(event);
}

void BandedHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    // Resetting the cursor keeps the resize cursor the base header shows near section edges off
    // the band row.
    if (swallowedPress_ || (inBandRow(event) && event->buttons() == Qt::NoButton)) {
        unsetCursor();
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

BandedGridView::BandedGridView(QWidget* parent)
    : QTableView(parent)
    , header_(new BandedHeaderView(this))
{
    setHorizontalHeader(header_);
}

} // namespace tramonel::ui
