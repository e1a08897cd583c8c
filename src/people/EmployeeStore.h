#pragma once

#include "data/NameLookup.h"

namespace tramonel::people {

// Employees (drivers among them) as the other screens look them up.
class EmployeeStore {
public:
    explicit EmployeeStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& nome) const;
    // The commission percentage copied into a trip: 0 when the employee has none,
    // nothing when there is no such employee.
    std::optional<double> commission(qint64 matricula) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
