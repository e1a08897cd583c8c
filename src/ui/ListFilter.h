#pragma once

#include <QObject>

class QLineEdit;
class QTableView;

namespace tramonel::ui {

// A type-to-filter box over a registry list: the grid shows only the rows with the typed
// text anywhere in a shown column, ignoring case and accents, by the drop-downs' rule
// (matchKey). Enter or Down in the box goes to the grid, on its first row shown. The
// rows are hidden, not dropped, so the model's rows keep their numbers: for lists that
// are read whole anyway (a hundred suppliers), not for paged ones. A current row that
// the filter hides stops being current, so no button acts on a row nobody sees.
//   filter_ = new ui::ListFilter(cxGrid1DBTableView1, this);
//   page->addWidget(filter_->box());
class ListFilter : public QObject {
    Q_OBJECT
public:
    ListFilter(QTableView* view, QWidget* boxParent);

    QLineEdit* box() const { return box_; }
    // The first row the grid shows; -1 when none.
    int firstShownRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    bool matches(int row, const QString& key) const;

    QTableView* view_;
    QLineEdit* box_;
};

} // namespace tramonel::ui
