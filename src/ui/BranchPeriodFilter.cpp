/*
 * Builds a one-row filter: a branch code box, a disabled box for its trade name and, when a period
 * is asked for, two date boxes. Leaving the code box fills in the name through the event filter.
 * readBranch and readDates check the input before a list is loaded, warning and putting the caret
 * in the box at fault; from, to and setToday work without the date boxes too.
 */
#include "ui/BranchPeriodFilter.h"

#include "people/BranchStore.h"
#include "ui/DateEdit.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Messages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace tramonel::ui {

BranchPeriodFilter::BranchPeriodFilter(const data::Database& db, Period period, QWidget* parent)
    : QWidget(parent)
    , db_(db)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    edtFilial = kit::whole(this, "edtFilial", "Filial", "filial", "codigo");
    edtFilial->setMaximumWidth(70);
    // Watched here so that leaving the box fills in the trade name.
    edtFilial->installEventFilter(this);
    edtFantasia = kit::edit(this, "edtFantasia", 220);
    edtFantasia->setEnabled(false);
    h->addWidget(kit::caption("Filial:", edtFilial));
    h->addWidget(edtFilial);
    h->addWidget(kit::caption("Fantasia:", edtFantasia));
    h->addWidget(edtFantasia);
    // Without a period, Data1 and data2 stay null; every method that uses them checks for that.
    if (period == Period::None)
        return;
    Data1 = kit::date(this, "Data1", "Data Inicial");
    data2 = kit::date(this, "data2", "Data Final");
    h->addSpacing(12);
    h->addWidget(kit::caption("Data Inicial:", Data1));
    h->addWidget(Data1);
    h->addWidget(kit::caption("Data Final:", data2));
    h->addWidget(data2);
}

bool BranchPeriodFilter::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtFilial && e->type() == QEvent::FocusOut)
        guarded(this, [this] { showBranchName(); });
    // The event is only watched, never consumed: the box still loses focus as usual.
    return QWidget::eventFilter(watched, e);
}

bool BranchPeriodFilter::branchEmpty() const
{
    return edtFilial->text().isEmpty();
}

bool BranchPeriodFilter::readBranch(std::optional<qint64>& code)
{
    // The code is written even when the check below then fails.
    code = edtFilial->wholeValue();
    const QString problem = edtFilial->check();
    if (problem.isEmpty())
        return true;
    Messages::warning(problem, this);
    edtFilial->setFocus();
    edtFilial->selectAll();
    return false;
}

bool BranchPeriodFilter::readDates(bool emptyAllowed)
{
    // Start date first: only the first box that fails is warned about, and the check stops there.
    for (DateEdit* box : { Data1, data2 }) {
        if (!box || box->date().isValid() || (emptyAllowed && box->isEmpty()))
            continue;
        Messages::warning(QString("O campo %1 não contém uma data válida !").arg(box->fieldName()), this);
        focusField(box);
        return false;
    }
    return true;
}

QDate BranchPeriodFilter::from() const
{
    return Data1 ? Data1->date() : QDate();
}

QDate BranchPeriodFilter::to() const
{
    return data2 ? data2->date() : QDate();
}

void BranchPeriodFilter::setToday()
{
    const QDate today = QDate::currentDate();
    for (DateEdit* d : { Data1, data2 }) {
        if (d)
            d->setDate(today);
    }
}

void BranchPeriodFilter::showBranchName()
{
    // An empty code clears the name without querying the database.
    edtFantasia->setText(branchEmpty() ? QString() : people::BranchStore(db_).nameByCode(edtFilial->text()));
}

void BranchPeriodFilter::setNameWidth(int width)
{
    edtFantasia->setMinimumWidth(width);
}

} // namespace tramonel::ui
