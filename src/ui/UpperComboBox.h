#pragma once

#include <QComboBox>

class QListView;
class QStringListModel;

namespace tramonel::ui {

class UpperLineEdit;

// An editable drop-down whose typed text becomes upper case and may be anything, in its
// list or not; currentText() is what the box shows. Enter moves to the next field.
//
// While the user types, the items that contain the typed text anywhere, whatever its
// case and accents ("princ" finds "PORTARIA PRINCIPAL", "sao" finds "SÃO PAULO"), show
// in a list under the box; typing goes on in the box. Down and Up move in that list,
// Enter or a click takes the highlighted item, Esc closes the list. With no list open,
// Down or Up opens one (the matches of what was typed; the whole list when nothing is
// typed or an item stands in the box) instead of stepping to another item, and the
// mouse wheel does nothing: the text only changes by the user's typing or choosing.
//
//   auto* cbMotorista = new UpperComboBox(this);
//   cbMotorista->setItems(employees.names());
//   const QString driver = cbMotorista->currentText(); // typed or chosen
class UpperComboBox : public QComboBox {
    Q_OBJECT

public:
    enum class Selection { None, First };

    explicit UpperComboBox(QWidget* parent = nullptr);

    // Replaces the list. With Selection::None nothing is chosen and the text is empty.
    void setItems(const QStringList& items, Selection selection = Selection::None);
    // Adds to the end of the list, leaving the text and the choice as they are.
    void appendItems(const QStringList& items);

    UpperLineEdit* upperLineEdit() const { return edit_; }
    void setUpperCase(bool on);
    void setEnterMovesFocus(bool on);

    // The list of matches shown while typing.
    QListView* matchList() const { return matches_; }
    bool matchesShown() const;
    // Items that contain `text`, ignoring case and accents, in list order.
    QStringList itemsMatching(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QStringList& matchKeys() const;
    QList<int> rowsMatching(const QString& text) const;
    bool matchListKey(QKeyEvent* event);
    void openList();
    void showMatches(const QString& text);
    void hideMatches();
    void moveMatch(int step);
    void chooseMatch(int matchRow);

    UpperLineEdit* edit_;
    QListView* matches_;
    QStringListModel* matchModel_;
    QList<int> matchRows_; // row in the box's list of each shown match
    mutable QStringList keys_; // matchKey() of every item, rebuilt when the list changes
    mutable bool keysStale_ = true;
};

} // namespace tramonel::ui
