#include "ui/Grid.h"

#include "ui/CellFormat.h"
#include "ui/FooterGridView.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Zebra.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace tramonel::ui {

void setupGrid(QTableView* view, const QList<GridColumn>& columns)
{
    if (!view)
        return;
    auto* behaviour = view->findChild<GridBehaviour*>(QString(), Qt::FindDirectChildrenOnly);
    if (!behaviour)
        behaviour = new GridBehaviour(view);
    behaviour->setColumns(columns);
}

void setupGrid(FooterGridView* grid, const QList<GridColumn>& columns)
{
    if (!grid)
        return;
    setupGrid(grid->view(), columns);
    for (const GridColumn& c : columns) {
        if (c.sum)
            grid->setFooterSum(c.column, c.format);
    }
}

GridBehaviour::GridBehaviour(QTableView* view)
    : QObject(view)
    , view_(view)
    , export_(new QAction(QStringLiteral("Exportar…"), view))
{
    setObjectName(QStringLiteral("gridBehaviour"));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    // Tab belongs to the form: it leaves the grid instead of walking its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    ZebrarGrid(view);

    export_->setObjectName(QStringLiteral("exportAction"));
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    export_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(export_, &QAction::triggered, view, [view] { guarded(view, [view] { exportGrid(view); }); });
    view->addAction(export_);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);

    QHeaderView* header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridBehaviour::keepTitleWhole);
    connect(header, &QHeaderView::sectionCountChanged, this, &GridBehaviour::sectionsChanged);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    header->installEventFilter(this);
    viewport_ = view->viewport();
    header_ = header;
}

void GridBehaviour::setColumns(const QList<GridColumn>& columns)
{
    columns_ = columns;
    apply();
}

int GridBehaviour::titleWidth(int column) const
{
    const QHeaderView* header = view_->horizontalHeader();
    if (column < 0 || column >= header->count() || header->isSectionHidden(column))
        return 0;
    return header->sectionSizeHint(column);
}

// A model that is reset to no columns and back (a query re-run, a cleared list) makes
// the header start over with default widths and every column shown.
void GridBehaviour::sectionsChanged()
{
    const int count = view_->horizontalHeader()->count();
    if (count == sections_)
        return;
    sections_ = count;
    apply();
}

void GridBehaviour::apply()
{
    QAbstractItemModel* model = view_->model();
    const int count = view_->horizontalHeader()->count();
    sections_ = count;
    wanted_.clear();
    for (const GridColumn& c : columns_) {
        if (c.column < 0 || c.column >= count)
            continue;
        if (!c.title.isEmpty() && model->headerData(c.column, Qt::Horizontal).toString() != c.title
            && !model->setHeaderData(c.column, Qt::Horizontal, c.title))
            qWarning("Grid %s: the model keeps its own title for column %d", qPrintable(view_->objectName()), c.column);
        setColumnFormat(view_, c.column, c.format);
        view_->setColumnHidden(c.column, c.hidden);
        if (c.width > 0 || !c.hidden)
            view_->setColumnWidth(c.column, std::max(c.width, titleWidth(c.column)));
    }
    widenCutTitles();
    fitWidth();
}

void GridBehaviour::widenCutTitles()
{
    const QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        keepTitleWhole(c, 0, header->sectionSize(c));
}

void GridBehaviour::keepTitleWhole(int column, int, int newSize)
{
    if (newSize <= 0) // hidden
        return;
    const int needed = titleWidth(column);
    if (newSize < needed) {
        view_->horizontalHeader()->resizeSection(column, needed);
        return;
    }
    if (!fitting_)
        wanted_[column] = newSize;
}

bool GridBehaviour::shrinks(int column) const
{
    const auto* formats = qobject_cast<const FormatDelegate*>(view_->itemDelegate());
    return !formats || formats->columnFormat(column) == CellFormat::Text;
}

void GridBehaviour::fitWidth(int round)
{
    QHeaderView* header = view_->horizontalHeader();
    const int available = view_->viewport()->width();
    if (fitting_) {
        // The scroll bars come and go as the columns change: fit again to what is left.
        refit_ = true;
        return;
    }
    if (available <= 0 || header->stretchLastSection())
        return;
    QList<int> shown;
    int total = 0;
    int slack = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        shown << c;
        const int wanted = wanted_.contains(c) ? wanted_[c] : (wanted_[c] = header->sectionSize(c));
        total += wanted;
        if (shrinks(c))
            slack += std::max(0, wanted - titleWidth(c));
    }
    if (shown.isEmpty())
        return;
    fitting_ = true;
    const int excess = std::min(total - available, slack);
    QHash<int, int> widths;
    int sum = 0;
    int last = -1;
    for (int c : shown) {
        int width = wanted_[c];
        if (shrinks(c)) {
            if (excess > 0) {
                const int spare = std::max(0, width - titleWidth(c));
                width -= static_cast<int>((static_cast<qint64>(spare) * excess + slack - 1) / slack);
                width = std::max(width, titleWidth(c));
            }
            last = c;
        }
        widths[c] = width;
        sum += width;
    }
    // The rest, after rounding or on a wide window, goes to the last text.
    if (sum < available)
        widths[last >= 0 ? last : shown.last()] += available - sum;
    for (int c : shown)
        header->resizeSection(c, widths[c]);
    fitting_ = false;
    if (std::exchange(refit_, false) && view_->viewport()->width() != available && round < 2)
        fitWidth(round + 1);
}

bool GridBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    // The header follows the viewport's width, whichever of the two hears of it first.
    // Only pointers are compared: events still come while the view is being destroyed.
    if (event->type() == QEvent::Resize && (watched == viewport_ || watched == header_))
        fitWidth();
    if (watched != view_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = view_->currentIndex();
    // Keys typed into an open cell editor go to the editor, not here.
    if (!enter || modifiers != Qt::NoModifier || !current.isValid())
        return QObject::eventFilter(watched, event);
    // The handlers connected to the double-click run as they are; the key stops here so
    // that a dialog's default button does not fire as well.
    emit view_->doubleClicked(current);
    return true;
}

} // namespace tramonel::ui
