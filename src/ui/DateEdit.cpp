/*
 * Builds the date box from a masked line edit, an arrow button and a calendar in a popup window,
 * and keeps the typed text, the dateChanged signal and the invalid mark in step. Each text change,
 * typed or set in code, runs notifyIfChanged and then refreshMark(false), which only follows a
 * mark already shown. Leaving the box or picking a day tidies the text to dd/MM/yyyy where it
 * reads as a date, sets or clears the mark with leaving true, and then re-emits editingFinished.
 * Alt+Down or F4 in the edit opens the calendar as the button does.
 */
#include "ui/DateEdit.h"

#include "data/BrLocale.h"
#include "ui/FieldMark.h"
#include "ui/UpperLineEdit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QToolButton>

namespace tramonel::ui {

namespace {

// The mask, the parsing and every text written back all use this one format.
const QString dateFormat = QStringLiteral("dd/MM/yyyy");

bool isBlank(const QString& raw)
{
    // An empty masked box still returns its separators ("//"), so those are stripped before
    // testing for blank.
    return QString(raw).remove(u'/').trimmed().isEmpty();
}

// Reads what the mask holds; also "1/3/2024" left by deleting a digit.
QDate readDate(const QString& raw)
{
    QDate d = QDate::fromString(raw, dateFormat);
    // Second try for single-digit day or month: "1/3/2024" reads as 1 March 2024.
    if (!d.isValid())
        d = QDate::fromString(raw, QStringLiteral("d/M/yyyy"));
    return d;
}

// "12/03/24" means 2024: people type two-digit years.
QDate readShortYear(const QString& raw)
{
    static const QRegularExpression shortYear(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$"));
    const auto m = shortYear.match(raw.trimmed());
    if (!m.hasMatch())
        return {};
    // Groups are day, month and two-digit year: "12/03/24" gives QDate(2024, 3, 12). An impossible
    // day such as "31/02/24" gives an invalid QDate, and the caller then leaves the text as typed.
    return QDate(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace

DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent)
    , edit_(new UpperLineEdit(this))
    , button_(new QToolButton(this))
    , popup_(new QWidget(this, Qt::Popup))
    , calendar_(new QCalendarWidget(popup_))
{
    edit_->setUpperCase(false);
    edit_->setInputMask(QStringLiteral("00/00/0000;_"));
    // Lets eventFilter see F4 and Alt+Down before the line edit handles them.
    edit_->installEventFilter(this);
    // Width of one digit more than the mask holds, plus 12 pixels, fixed so layouts never stretch
    // the box.
    const int width = edit_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12;
    edit_->setFixedWidth(width);

    button_->setArrowType(Qt::DownArrow);
    // Clicking the arrow leaves the caret in the line edit.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Calendário"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    // FieldMark and Focus look through this proxy to find the line edit they frame or select.
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    calendar_->setLocale(data::brLocale());
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* popupLayout = new QHBoxLayout(popup_);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(calendar_);

    connect(button_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(calendar_, &QCalendarWidget::clicked, this, &DateEdit::onCalendarPicked);
    // clicked covers a mouse pick; activated covers Enter or a double-click.
    connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::onCalendarPicked);
    connect(edit_, &QLineEdit::textChanged, this, &DateEdit::notifyIfChanged);
    connect(edit_, &QLineEdit::textChanged, this, [this] { refreshMark(false); });
    connect(edit_, &QLineEdit::editingFinished, this, &DateEdit::onEditingFinished);
}

DateEdit::~DateEdit()
{
    // A focused box that goes away may still report editing finished.
    disconnect(edit_, nullptr, this, nullptr);
}

QString DateEdit::text() const
{
    const QString raw = edit_->text();
    if (isBlank(raw))
        return {};
    const QDate d = readDate(raw);
    // A date typed as "1/3/2024" comes back as "01/03/2024".
    return d.isValid() ? d.toString(dateFormat) : raw;
}

QDate DateEdit::date() const
{
    return readDate(edit_->text());
}

bool DateEdit::isEmpty() const
{
    return isBlank(edit_->text());
}

QString DateEdit::check() const
{
    if (isEmpty() || date().isValid())
        return {};
    if (fieldName_.isEmpty())
        return QStringLiteral("A data %1 não é válida.").arg(text());
    return QStringLiteral("O campo %1 não contém uma data válida.").arg(fieldName_);
}

void DateEdit::refreshMark(bool leaving)
{
    updateInvalidMark(this, check(), leaving);
}

void DateEdit::setDate(const QDate& date)
{
    // An empty string makes the mask show only blanks, and the textChanged this causes emits
    // dateChanged with an invalid date.
    edit_->setText(date.isValid() ? date.toString(dateFormat) : QString());
}

void DateEdit::setText(const QString& text)
{
    if (isBlank(text)) {
        setDate({});
        return;
    }
    const QDate d = readDate(text.trimmed());
    if (d.isValid())
        setDate(d);
    else
        edit_->setText(text.trimmed());
}

QLineEdit* DateEdit::lineEdit() const
{
    return edit_;
}

bool DateEdit::enterMovesFocus() const
{
    return edit_->enterMovesFocus();
}

void DateEdit::setEnterMovesFocus(bool on)
{
    edit_->setEnterMovesFocus(on);
}

void DateEdit::showCalendar()
{
    const QDate current = date();
    calendar_->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    popup_->adjustSize();
    // Puts the popup under the box's lower-left corner, in screen coordinates, because the popup
    // is its own window.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        if (altDown || key->key() == Qt::Key_F4) {
            showCalendar();
            // Consumes the key so the line edit does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateEdit::onEditingFinished()
{
    const QString raw = edit_->text();
    if (isBlank(raw)) {
        // nothing to tidy
    } else if (const QDate d = readDate(raw); d.isValid()) {
        // A date already in full form is not rewritten, which avoids a redundant textChanged.
        if (raw != d.toString(dateFormat))
            setDate(d);
    } else if (const QDate y = readShortYear(raw); y.isValid()) {
        setDate(y);
    }
    // Anything else stays as typed so it can be corrected.
    refreshMark(true);
    emit editingFinished();
}

void DateEdit::onCalendarPicked(const QDate& date)
{
    popup_->hide();
    setDate(date);
    refreshMark(true);
    // Hides the popup before setting the date, then returns focus to the line edit, so the pick
    // behaves like leaving a typed entry.
    edit_->setFocus(Qt::PopupFocusReason);
    emit editingFinished();
}

void DateEdit::notifyIfChanged()
{
    const QDate d = date();
    // lastDate_ starts out invalid, and all invalid dates compare equal, so clearing an impossible
    // entry emits nothing.
    if (d == lastDate_)
        return;
    lastDate_ = d;
    emit dateChanged(d);
}

} // namespace tramonel::ui
