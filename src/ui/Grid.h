#pragma once

#include "ui/CellFormat.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QHeaderView;
class QTableView;

namespace tramonel::ui {

class FooterGridView;

// How one model column shows in a grid.
struct GridColumn {
    int column = 0;
    QString title; // "" keeps the model's own title
    CellFormat format = CellFormat::Text;
    int width = 0; // pixels; 0 fits the title. Never narrower than the title.
    bool hidden = false;
    bool sum = false; // a FooterGridView sums it under the column, in its format
};

// Sets a grid up the program's way, in one call, after its model is set: zebra rows
// with the columns' formats, whole-row single selection, read-only cells, long texts
// elided with the full text as a tooltip, titles never cut, widths and hidden columns
// kept when the model is reset, "Exportar…" on the context menu and Ctrl+E, Tab and
// Shift+Tab leaving the grid, and Enter on a row doing what its double-click does.
// Titles are given to the model (setHeaderData): a model that refuses them keeps its own.
// Calling it again (after replacing the model, say) sets the grid up anew.
// The columns use the width the grid has: when they are wider, the text columns give up
// their extra width (never below their titles) before a horizontal scroll bar shows; when
// narrower, the last text column takes the rest. Widths given or dragged are kept as the
// ones wanted, so a wider window gives them back.
void setupGrid(QTableView* view, const QList<GridColumn>& columns = {});
void setupGrid(FooterGridView* grid, const QList<GridColumn>& columns = {});

// Lives on a grid set up by setupGrid (a child of the view) and keeps its behaviour.
class GridBehaviour : public QObject {
    Q_OBJECT

public:
    explicit GridBehaviour(QTableView* view);

    void setColumns(const QList<GridColumn>& columns);
    QAction* exportAction() const { return export_; }
    // The width a column's title needs to be shown whole.
    int titleWidth(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void keepTitleWhole(int column, int oldSize, int newSize);
    void sectionsChanged();
    void widenCutTitles();
    void fitWidth(int round = 0);
    bool shrinks(int column) const;

    QTableView* view_;
    const QObject* viewport_ = nullptr;
    const QObject* header_ = nullptr;
    QAction* export_;
    QList<GridColumn> columns_;
    int sections_ = -1;
    QHash<int, int> wanted_; // widths given or dragged, before fitting
    bool fitting_ = false;
    bool refit_ = false;
};

} // namespace tramonel::ui
