#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The saves made of several statements, as the screens make them through the stores,
// and what must hold of the database whatever moment one of them was cut short.
namespace tramonel::reliability {

struct SaveType {
    QString name;
    // Run before each save, through the stores: makes what the save works on and returns
    // its identifier (0 when the save needs nothing). Its own saves may be cut short too.
    std::function<qint64(const data::Database&, int k)> setup;
    // The one save under test; `k` varies the values so that each save writes different ones.
    std::function<void(const data::Database&, qint64 subject, int k)> save;
};

// Every multi-statement save. A new one is one more entry in SaveTypes.cpp, with its
// checks in `problems` when it writes tables not checked there yet.
const std::vector<SaveType>& saveTypes();
const SaveType* saveType(const QString& name);

// The registry rows the saves refer to (branch, driver, gatehouses, vehicle, supplier,
// fuel, bank, bank account, operation).
void seedRegistries(const data::Database& db);

// What is wrong with the database: broken file, a trip without its movement or advance,
// a trip whose rows disagree, rows left of a deleted trip, a fueling, a workshop order or
// a fine whose bank transaction is missing, doubled or disagreeing, an order saved in part or
// rows left of a deleted one, a saved employee without exactly his
// own first licence, a licence of no employee, a manual bank transaction missing a value
// or with the wrong sign, an identifier stored twice. Empty when all is well.
QStringList problems(const data::Database& db);

// Every row of every table of the program, as sorted text: equal before and after
// means the database is unchanged.
QStringList snapshot(const data::Database& db);

// Saves of the contention run, as the screens make them: a trip under the number the
// trip screen showed when it opened, and a fueling with its bank transaction.
qint64 saveNewTrip(const data::Database& db, int k);
qint64 saveNewFueling(const data::Database& db, int k);

} // namespace tramonel::reliability
