/*
 * Stores gatehouses in the portaria table. Inserts take a new codigoportaria inside a retried
 * save, and name lists and lookups go through a NameLookup bound to that table's key and name
 * columns.
 */
#include "people/GatehouseStore.h"

namespace tramonel::people {

GatehouseStore::GatehouseStore(const data::Database& db)
    : lookup_(db, "portaria", "codigoportaria", "portaria")
{
}

qint64 GatehouseStore::insert(qint64 codfilial, const QString& portaria) const
{
    const data::Database& db = lookup_.db();
    // The number is taken inside the lambda, so each run of the save takes its own id rather than
    // reusing one taken earlier.
    return data::saveWithRetry(db, [&] {
        const qint64 id = data::nextId(db, "portaria", "codigoportaria");
        db.exec("INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (:id, :filial, :portaria)",
            { { ":id", id }, { ":filial", codfilial }, { ":portaria", portaria } });
        return id;
    });
}

QStringList GatehouseStore::names() const
{
    // Sorting by codfilial first groups the names branch by branch, alphabetical within each
    // branch.
    return lookup_.names({}, "codfilial, portaria, codigoportaria");
}

std::optional<qint64> GatehouseStore::idByName(const QString& portaria) const
{
    return lookup_.idByName(portaria);
}

} // namespace tramonel::people
