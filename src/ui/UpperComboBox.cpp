#include "ui/UpperComboBox.h"

#include "ui/UpperCase.h"
#include "ui/UpperLineEdit.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStringListModel>

namespace tramonel::ui {

namespace {

constexpr int visibleMatches = 10;
constexpr int measuredMatches = 50; // enough to size the list without measuring thousands

} // namespace

UpperComboBox::UpperComboBox(QWidget* parent)
    : QComboBox(parent)
    , edit_(new UpperLineEdit(this))
    , matches_(new QListView(this))
    , matchModel_(new QStringListModel(this))
{
    setEditable(true);
    setLineEdit(edit_);
    // Typed text that is not in the list stays text; it is never added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // No completer: inline completion would turn "ABC" into "ABCD" behind the user's back,
    // and a completer's popup writes each highlighted item into the box. The match list
    // below does neither.
    const QPointer<QCompleter> own = completer();
    setCompleter(nullptr);
    if (own)
        own->deleteLater();
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);

    // A window of its own that never takes the focus, so typing stays in the box.
    matches_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    matches_->setAttribute(Qt::WA_ShowWithoutActivating);
    matches_->setFocusPolicy(Qt::NoFocus);
    matches_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    matches_->setSelectionMode(QAbstractItemView::SingleSelection);
    matches_->setUniformItemSizes(true);
    matches_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    matches_->setModel(matchModel_);
    connect(matches_, &QListView::clicked, this, [this](const QModelIndex& i) { chooseMatch(i.row()); });
    connect(edit_, &QLineEdit::textEdited, this, &UpperComboBox::showMatches);
    const auto stale = [this] { keysStale_ = true; };
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, stale);
    connect(items, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(items, &QAbstractItemModel::rowsMoved, this, stale);
    connect(items, &QAbstractItemModel::dataChanged, this, stale);
    connect(items, &QAbstractItemModel::modelReset, this, stale);
    connect(items, &QAbstractItemModel::layoutChanged, this, stale);
}

void UpperComboBox::setItems(const QStringList& items, Selection selection)
{
    hideMatches();
    clear();
    addItems(items);
    if (selection == Selection::First && count() > 0) {
        setCurrentIndex(0);
    } else {
        setCurrentIndex(-1);
        clearEditText();
    }
}

void UpperComboBox::appendItems(const QStringList& items)
{
    // Adding to an empty box would otherwise choose the first item.
    const int index = currentIndex();
    const QString text = currentText();
    addItems(items);
    if (currentIndex() != index) {
        setCurrentIndex(index);
        setEditText(text);
    }
}

void UpperComboBox::setUpperCase(bool on)
{
    edit_->setUpperCase(on);
}

void UpperComboBox::setEnterMovesFocus(bool on)
{
    edit_->setEnterMovesFocus(on);
}

bool UpperComboBox::matchesShown() const
{
    return matches_->isVisible();
}

const QStringList& UpperComboBox::matchKeys() const
{
    if (keysStale_ || keys_.size() != count()) {
        keys_.clear();
        keys_.reserve(count());
        for (int row = 0; row < count(); ++row)
            keys_.append(matchKey(itemText(row)));
        keysStale_ = false;
    }
    return keys_;
}

QList<int> UpperComboBox::rowsMatching(const QString& text) const
{
    QList<int> rows;
    const QString key = matchKey(text);
    if (key.isEmpty())
        return rows;
    const QStringList& keys = matchKeys();
    for (int row = 0; row < keys.size(); ++row)
        if (keys.at(row).contains(key))
            rows.append(row);
    return rows;
}

QStringList UpperComboBox::itemsMatching(const QString& text) const
{
    QStringList out;
    for (int row : rowsMatching(text))
        out.append(itemText(row));
    return out;
}

void UpperComboBox::showMatches(const QString& text)
{
    matchRows_ = rowsMatching(text);
    if (matchRows_.isEmpty()) {
        hideMatches();
        return;
    }
    QStringList texts;
    texts.reserve(matchRows_.size());
    int widest = 0;
    const QFontMetrics metrics = matches_->fontMetrics();
    for (int row : matchRows_) {
        texts.append(itemText(row));
        if (texts.size() <= measuredMatches)
            widest = qMax(widest, metrics.horizontalAdvance(texts.last()));
    }
    matchModel_->setStringList(texts);
    // Nothing is highlighted: Enter keeps what was typed unless the user picks a match.
    matches_->setCurrentIndex({});
    const int rows = qMin(int(texts.size()), visibleMatches);
    const int rowHeight = qMax(matches_->sizeHintForRow(0), 1);
    const int frame = 2 * matches_->frameWidth();
    const int scrollBar = texts.size() > rows ? matches_->verticalScrollBar()->sizeHint().width() : 0;
    const int width = qMax(this->width(), widest + 4 * frame + scrollBar);
    matches_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width, rows * rowHeight + frame)));
    matches_->scrollToTop();
    matches_->show();
}

void UpperComboBox::hideMatches()
{
    matches_->hide();
}

void UpperComboBox::moveMatch(int step)
{
    const int last = matchModel_->rowCount() - 1;
    const QModelIndex current = matches_->currentIndex();
    // From no highlight, Down starts at the top and Up at the bottom.
    const int next = current.isValid() ? qBound(0, current.row() + step, last) : (step > 0 ? 0 : last);
    const QModelIndex index = matchModel_->index(next, 0);
    matches_->setCurrentIndex(index);
    matches_->scrollTo(index);
}

void UpperComboBox::chooseMatch(int matchRow)
{
    hideMatches();
    if (matchRow < 0 || matchRow >= matchRows_.size())
        return;
    const int row = matchRows_.at(matchRow);
    setCurrentIndex(row);
    setEditText(itemText(row));
    emit activated(row);
    emit textActivated(itemText(row));
}

// Keys for the match list while it is open; true when the key was for it.
bool UpperComboBox::matchListKey(QKeyEvent* event)
{
    const int page = qMax(1, visibleMatches - 1);
    switch (event->key()) {
    case Qt::Key_Down:
        moveMatch(1);
        return true;
    case Qt::Key_Up:
        moveMatch(-1);
        return true;
    case Qt::Key_PageDown:
        moveMatch(page);
        return true;
    case Qt::Key_PageUp:
        moveMatch(-page);
        return true;
    case Qt::Key_Escape:
        hideMatches();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!matches_->currentIndex().isValid()) {
            hideMatches();
            return false; // Enter goes on as usual with the typed text
        }
        chooseMatch(matches_->currentIndex().row());
        return true;
    default:
        return false;
    }
}

// The matches of what was typed; with nothing typed, or an item as it stands, the whole
// list, so another item can be picked.
void UpperComboBox::openList()
{
    const QString text = currentText();
    const bool typed = !text.isEmpty() && findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0;
    if (typed && !itemsMatching(text).isEmpty())
        showMatches(text);
    else
        showPopup();
}

void UpperComboBox::keyPressEvent(QKeyEvent* event)
{
    if (matchesShown() && matchListKey(event)) {
        event->accept();
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (plain) {
            openList();
            event->accept();
            return;
        }
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // Would step to another item without the user seeing the list.
        event->accept();
        return;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

// Turning the wheel over a form must not change a chosen item.
void UpperComboBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void UpperComboBox::focusOutEvent(QFocusEvent* event)
{
    hideMatches();
    QComboBox::focusOutEvent(event);
}

void UpperComboBox::hideEvent(QHideEvent* event)
{
    hideMatches();
    QComboBox::hideEvent(event);
}

void UpperComboBox::resizeEvent(QResizeEvent* event)
{
    hideMatches();
    QComboBox::resizeEvent(event);
}

} // namespace tramonel::ui
