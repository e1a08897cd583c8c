#pragma once

#include "data/Database.h"

#include <QDate>
#include <QWidget>

#include <optional>

namespace tramonel::ui {

class DateEdit;
class NumberEdit;
class UpperLineEdit;

// The filter above a list: a branch code ("edtFilial") with its trade name beside it
// ("edtFantasia", looked up when the code is left), and where the list is of a period,
// "Data Inicial:" ("Data1") and "Data Final:" ("data2").
//
//   filter_ = new BranchPeriodFilter(db, BranchPeriodFilter::Period::Dates, row);
//   std::optional<qint64> codfilial;
//   if (!filter_->readBranch(codfilial))
//       return; // the user was told, the caret is in the code
class BranchPeriodFilter : public QWidget {
    Q_OBJECT
public:
    enum class Period { None, Dates };

    BranchPeriodFilter(const data::Database& db, Period period, QWidget* parent = nullptr);

    NumberEdit* branchEdit() const { return edtFilial; }
    // Null without a period.
    DateEdit* fromEdit() const { return Data1; }
    DateEdit* toEdit() const { return data2; }

    bool branchEmpty() const;
    // The branch code; nullopt when the box is empty. A code that is no number is warned
    // about, with the caret put in the box, and false comes back.
    bool readBranch(std::optional<qint64>& code);
    // Whether both dates can be read; an empty one counts when `emptyAllowed` (no bound).
    // One that cannot (31/02) is warned about by name, with the caret put in it.
    bool readDates(bool emptyAllowed);
    QDate from() const;
    QDate to() const;
    // Both dates today.
    void setToday();
    // The trade name of the code typed; none for an empty, unknown or unreadable code.
    void showBranchName();
    void setNameWidth(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    data::Database db_;
    NumberEdit* edtFilial;
    UpperLineEdit* edtFantasia;
    DateEdit* Data1 = nullptr;
    DateEdit* data2 = nullptr;
};

} // namespace tramonel::ui
