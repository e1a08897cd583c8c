#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace tramonel::ui {
class UpperLineEdit;
}

namespace tramonel::ui {

// A date box that may be left empty: typed as "dd/MM/yyyy" through a mask or picked
// from a calendar. Select-all then Delete or Backspace empties it. Leaving it with
// something that is not a date ("31/02/2026", "12/03/") marks it (red frame, reason in
// the tooltip) until it is fixed.
//
//   dtSaida->setFieldName("Data Saída");
//   if (const QString problem = dtSaida->check(); !problem.isEmpty()) {
//       Messages::warning(problem, this);
//       focusField(dtSaida);
//       return;
//   }
class DateEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
    Q_PROPERTY(bool enterMovesFocus READ enterMovesFocus WRITE setEnterMovesFocus)
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName)

public:
    explicit DateEdit(QWidget* parent = nullptr);
    ~DateEdit() override;

    // "" when empty, "dd/MM/yyyy" when it holds a date. A partial or impossible entry
    // ("31/02/2024", "12/03/20") comes back as typed, so a caller's date check rejects
    // it instead of taking it for an empty date.
    QString text() const;
    // Invalid when empty or when what was typed is not a date.
    QDate date() const;
    bool isEmpty() const;

    // As warnings name it: "Data Saída".
    QString fieldName() const { return fieldName_; }
    void setFieldName(const QString& name) { fieldName_ = name; }
    // "" when empty or a real date; otherwise the warning naming the field:
    // "O campo Data Saída não contém uma data válida."
    QString check() const;

    void setDate(const QDate& date); // an invalid date empties the box
    void setText(const QString& text); // "dd/MM/yyyy" or ""
    void clear() { setDate({}); }

    bool enterMovesFocus() const;
    void setEnterMovesFocus(bool on);

    QLineEdit* lineEdit() const;
    QCalendarWidget* calendar() const { return calendar_; }

public slots:
    void showCalendar();

signals:
    // Whenever date() changes, also to an invalid date when the box is emptied.
    void dateChanged(const QDate& date);
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited();
    void onEditingFinished();
    void onCalendarPicked(const QDate& date);
    void notifyIfChanged();
    void refreshMark(bool leaving);

    UpperLineEdit* edit_;
    QToolButton* button_;
    QWidget* popup_;
    QCalendarWidget* calendar_;
    QDate lastDate_;
    QString fieldName_;
};

} // namespace tramonel::ui
