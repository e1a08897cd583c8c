/*
 * Builds a framed widget that stacks a table, a painted footer bar and an outer horizontal scroll
 * bar standing in for the table's own, hidden one. Footer cells live in cells_ by column. Painting
 * asks footerText, which calls recompute lazily: model signals only set dirty_ and request a
 * repaint, and the next paint takes each total from the model's FooterTotalRole header data or
 * sums the rows. Header changes and scrolling only repaint, since footerCellRect reads positions
 * from the live header each time. sums_, pending_ and dirty_ are caches filled by const reads.
 */
#include "ui/FooterGridView.h"

#include "ui/FooterTotal.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::ui {

// Draws the footer; it is a friend of the grid so it can read the view and cells_ directly.
class FooterBar : public QWidget {
public:
    explicit FooterBar(FooterGridView* grid)
        : QWidget(grid)
        , grid_(grid)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // One text line plus 10 pixels high; width 0 because the layout stretches it.
    QSize sizeHint() const override { return { 0, fontMetrics().height() + 10 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);

        const QWidget* viewport = grid_->view_->viewport();
        const int left = grid_->footerOffset();
        // Clipping to the viewport's span keeps cells scrolled off the left from painting over the
        // area under the row header.
        p.setClipRect(QRect(left, 0, viewport->width(), height()));
        // Only columns given a sum or caption are painted.
        for (auto it = grid_->cells_.cbegin(); it != grid_->cells_.cend(); ++it)
            paintCell(p, it.key());
    }

private:
    void paintCell(QPainter& p, int column)
    {
        const QRect r = grid_->footerCellRect(column);
        if (r.isEmpty())
            return;
        // The insets leave a gap between neighbouring cells, and 762 elides within the 3-pixel
        // padding on each side.
        const QRect box = r.adjusted(1, 2, -2, -3);
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().base());
        p.drawRect(box);
        p.setPen(palette().color(QPalette::Text));
        const Qt::Alignment align = grid_->footerAlignment(column) | Qt::AlignVCenter;
        const QString text = fontMetrics().elidedText(grid_->footerText(column), Qt::ElideRight, box.width() - 6);
        p.drawText(box.adjusted(3, 0, -3, 0), align, text);
    }

    FooterGridView* grid_;
};

namespace {

QString formatSum(double value, CellFormat format)
{
    if (format == CellFormat::Money || format == CellFormat::Integer)
        return formatCell(value, format);
    // Any other format, Date say, still shows its sum as Number.
    return formatCell(value, CellFormat::Number);
}

} // namespace

FooterGridView::FooterGridView(QWidget* parent)
    : QFrame(parent)
    , view_(new QTableView(this))
    , footer_(new FooterBar(this))
    , hbar_(new QScrollBar(Qt::Horizontal, this))
{
    setFrameShape(QFrame::StyledPanel);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    hbar_->hide();

    auto* layout = new QVBoxLayout(this);
    // Margins equal to the frame width keep the children inside the border QFrame draws.
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    layout->addWidget(hbar_);
    setFocusProxy(view_);

    // The table's own bar is hidden so that the footer sits between rows and bar.
    QScrollBar* inner = view_->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, &FooterGridView::syncScrollBar);
    connect(inner, &QScrollBar::valueChanged, hbar_, &QScrollBar::setValue);
    // The two bars copy each other's value; setValue emits nothing when the value is unchanged, so
    // the pair does not loop.
    connect(hbar_, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    connect(inner, &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));

    followHeader(view_->horizontalHeader());
}

void FooterGridView::setHorizontalHeader(QHeaderView* header)
{
    view_->setHorizontalHeader(header);
    followHeader(header);
    footer_->update();
}

void FooterGridView::followHeader(QHeaderView* header)
{
    // qOverload picks update() with no arguments out of its overloads.
    const auto repaint = qOverload<>(&QWidget::update);
    connect(header, &QHeaderView::sectionResized, footer_, repaint);
    connect(header, &QHeaderView::sectionMoved, footer_, repaint);
    connect(header, &QHeaderView::sectionCountChanged, footer_, repaint);
    connect(header, &QHeaderView::geometriesChanged, footer_, repaint);
}

FooterGridView::~FooterGridView()
{
    // The table goes before this object's connections do; it must not call back.
    disconnect(view_->horizontalScrollBar(), nullptr, this, nullptr);
    if (auto* model = view_->model())
        disconnect(model, nullptr, this, nullptr);
    view_->setModel(nullptr);
}

void FooterGridView::setModel(QAbstractItemModel* model)
{
    // The old model's signals would otherwise keep marking this grid dirty.
    if (auto* old = view_->model())
        disconnect(old, nullptr, this, nullptr);
    view_->setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &FooterGridView::modelChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FooterGridView::modelChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FooterGridView::modelChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this, &FooterGridView::modelChanged);
        connect(model, &QAbstractItemModel::columnsInserted, this, &FooterGridView::modelChanged);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &FooterGridView::modelChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &FooterGridView::modelChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FooterGridView::modelChanged);
        // headerDataChanged is included because totals can arrive as header data.
        connect(model, &QAbstractItemModel::headerDataChanged, this, &FooterGridView::modelChanged);
    }
    // Runs even for a null model, so the footer repaints with no sums.
    modelChanged();
}

QAbstractItemModel* FooterGridView::model() const
{
    return view_->model();
}

void FooterGridView::setFooterSum(int column, CellFormat format)
{
    // Replaces any caption in that column; recomputation is needed because the new column has no
    // sum yet.
    cells_[column] = Cell { true, format, {} };
    modelChanged();
}

void FooterGridView::setFooterCaption(int column, const QString& caption)
{
    cells_[column] = Cell { false, CellFormat::Number, caption };
    footer_->update();
}

void FooterGridView::clearFooter()
{
    cells_.clear();
    modelChanged();
}

QString FooterGridView::footerText(int column) const
{
    const auto it = cells_.constFind(column);
    if (it == cells_.cend())
        return {};
    if (!it->sum)
        return it->caption;
    const double sum = footerSum(column);
    // footerSum runs first so that recompute has filled pending_; a pending total shows blank
    // rather than 0.
    return pending_.contains(column) ? QString() : formatSum(sum, it->format);
}

Qt::Alignment FooterGridView::footerAlignment(int column) const
{
    const auto it = cells_.constFind(column);
    return it != cells_.cend() && it->sum ? Qt::AlignRight : Qt::AlignLeft;
}

double FooterGridView::footerSum(int column) const
{
    recompute();
    return sums_.value(column);
}

QRect FooterGridView::footerCellRect(int column) const
{
    const QHeaderView* header = view_->horizontalHeader();
    // An empty rect makes paintCell skip the column.
    if (column < 0 || column >= header->count() || header->isSectionHidden(column))
        return {};
    // sectionViewportPosition already accounts for scrolling and moved sections; the offset turns
    // viewport x into footer x.
    const int x = footerOffset() + header->sectionViewportPosition(column);
    return QRect(x, 0, header->sectionSize(column), footer_->height());
}

QWidget* FooterGridView::footer() const
{
    return footer_;
}

void FooterGridView::modelChanged()
{
    dirty_ = true;
    footer_->update();
}

void FooterGridView::recompute() const
{
    if (!dirty_)
        return;
    sums_.clear();
    pending_.clear();
    QAbstractItemModel* model = view_->model();
    if (!model) {
        dirty_ = false;
        // With no model, every footerSum reads 0 through sums_.value.
        return;
    }
    QList<int> unsupplied;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const int column = it.key();
        // Captions, and sums for columns the model lacks, are skipped; their footerSum is 0.
        if (!it->sum || column >= model->columnCount())
            continue;
        const QVariant total = model->headerData(column, Qt::Horizontal, FooterTotalRole);
        // An invalid variant means the model does not supply this total, so the rows are summed; a
        // valid but null one means the total is still coming, so the cell stays blank; anything
        // else is the total.
        if (!total.isValid())
            unsupplied.append(column);
        else if (total.isNull())
            pending_.insert(column);
        else
            sums_.insert(column, cellNumber(total));
    }
    if (!unsupplied.isEmpty())
        sumRows(unsupplied);
    // Cleared only after sumRows, so rowsInserted signals raised while fetching, which set dirty_
    // through modelChanged, do not force another pass.
    dirty_ = false;
}

void FooterGridView::sumRows(const QList<int>& columns) const
{
    QAbstractItemModel* model = view_->model();
    // A query model hands its rows over in batches; a total must cover all of them.
    while (model->canFetchMore({}))
        model->fetchMore({});
    const int rows = model->rowCount();
    for (const int column : columns) {
        double total = 0.0;
        for (int row = 0; row < rows; ++row)
            total += cellNumber(model->data(model->index(row, column), Qt::EditRole));
        sums_.insert(column, total);
    }
}

void FooterGridView::syncScrollBar()
{
    const QScrollBar* inner = view_->horizontalScrollBar();
    hbar_->setRange(inner->minimum(), inner->maximum());
    hbar_->setPageStep(inner->pageStep());
    hbar_->setSingleStep(inner->singleStep());
    hbar_->setValue(inner->value());
    // The outer bar shows only when the table has something to scroll.
    hbar_->setVisible(inner->maximum() > inner->minimum());
    footer_->update();
}

int FooterGridView::footerOffset() const
{
    // With a 30-pixel row header the viewport starts 30 pixels to the right of the footer, so the
    // offset is 30.
    return view_->viewport()->mapTo(this, QPoint(0, 0)).x() - footer_->mapTo(this, QPoint(0, 0)).x();
}

} // namespace tramonel::ui
