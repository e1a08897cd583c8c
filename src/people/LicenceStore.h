#pragma once

#include "data/Database.h"
#include "data/ListStatement.h"
#include "people/EmployeeStore.h"

#include <QDate>

#include <optional>
#include <vector>

namespace tramonel::people {

enum class ExpiryState { Valid, Soon, Expired };

// Expired before `today`; Soon when it expires within `days` days from today (today included).
ExpiryState expiryState(const QDate& expiry, const QDate& today, int days);

// How many days ahead a licence counts as expiring: [alertas] dias_cnh of the user's
// settings file, 30 when missing or not a number of 0 or more.
int licenceAlertDays();

// Driving licences of the employees.
class LicenceStore {
public:
    explicit LicenceStore(const data::Database& db);

    // The employee's licences, earliest expiry first, in the licence list's column order.
    static data::ListStatement listStatement(qint64 codfuncionario);
    std::optional<Licence> get(qint64 codhabilitacao) const;
    // A new licence of `l.codfuncionario`, its number taken while saving.
    qint64 insert(const Licence& l) const;
    // Throws DbError when there is no such licence any more.
    void update(qint64 codhabilitacao, const Licence& l) const;

    // Each employee's latest licence that has expired or expires by `today + days`,
    // earliest expiry first. A renewed licence hides the old ones.
    // nome, habilitacao, categoria, datavencimento, and the expiry again as `situacao`, for
    // the notice to word; then, hidden, codhabilitacao, codfuncionario and the employee's
    // codfilial.
    static data::ListStatement expiringStatement(const QDate& today, int days);

private:
    data::Database db_;
};

} // namespace tramonel::people
