#include "ui/Grid.h"

#include "ui/FooterGridView.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Zebra.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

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
    if (newSize < needed)
        view_->horizontalHeader()->resizeSection(column, needed);
}

bool GridBehaviour::eventFilter(QObject* watched, QEvent* event)
{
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
