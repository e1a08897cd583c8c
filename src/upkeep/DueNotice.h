#pragma once

#include "data/Database.h"
#include "upkeep/DueList.h"

#include <QDialog>

class QTableWidget;

namespace tramonel::upkeep {

// The notice after login ("Vencimentos"): how many licences, documents and preventive
// services are overdue or near, and the way to the whole list.
class DueNotice : public QDialog {
    Q_OBJECT
public:
    DueNotice(const std::vector<DueItem>& items, QWidget* parent = nullptr);

    QTableWidget* summary() const { return grdResumo; }

signals:
    // "Ver lista" on a kind's row opens the list of that kind; on no row, of every kind.
    void listRequested(std::optional<upkeep::DueKind> kind);

private:
    QTableWidget* grdResumo;
};

// The due list as of `today` with the user's alert settings.
DueFilter dueNoticeFilter(const QDate& today);

// Shows the summary of `items` when there is something to say (nothing otherwise); the
// notice deletes itself when closed.
DueNotice* showDueNotice(const std::vector<DueItem>& items, QWidget* parent);

} // namespace tramonel::upkeep
