#pragma once

#include "data/Database.h"
#include "people/LicenceStore.h"

#include <QColor>
#include <QDialog>

class QTableView;

namespace tramonel::data {
class QueryModel;
}

namespace tramonel::people {

// Row colours of licences: red past the expiry date, amber close to it.
inline const QColor expiredColour { 0xF2, 0x9B, 0x9B };
inline const QColor soonColour { 0xFF, 0xD5, 0x80 };
// The colour of a licence row; invalid (the grid's own) for a valid licence.
QColor expiryColour(ExpiryState state);

// "vencida há 3 dias", "vence hoje", "vence em 12 dias".
QString daysText(const QDate& expiry, const QDate& today);

// The notice after login: employees whose latest licence has expired or expires soon.
class LicenceExpiryNotice : public QDialog {
    Q_OBJECT
public:
    LicenceExpiryNotice(const data::Database& db, const QDate& today, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    bool isEmpty() const;

private:
    QTableView* grid_ = nullptr;
    data::QueryModel* model_ = nullptr;
};

// Shows the notice when there is something to say (nothing otherwise) and returns it;
// it deletes itself when closed.
LicenceExpiryNotice* showLicenceExpiryNotice(const data::Database& db, QWidget* parent, const QDate& today);

} // namespace tramonel::people
