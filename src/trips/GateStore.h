#pragma once

#include "data/Database.h"
#include "data/ListStatement.h"

#include <QDate>
#include <QString>

#include <optional>

// The gatehouse's view of the gate movements the trip screen writes: the vehicles out now,
// the movements of a period, and a return registered at the gate.
namespace tramonel::trips {

struct GateFilter {
    std::optional<qint64> codfilial; // the trip's branch
    QDate from; // movements that left or came back from this day...
    QDate until; // ...to this one, whole
    std::optional<qint64> codigoportaria; // at this gatehouse, leaving or coming back
};

struct GateReturn {
    QDate dataentrada;
    double kmentrada = 0;
    QString portaria; // a registered gatehouse's name
};

// Why a return was not stored, and the value at fault.
struct ReturnRefusal {
    enum class Field { Trip, Date, Km, Gatehouse };
    Field field = Field::Trip;
    QString text;
};

// Why a return cannot be stored over a departure: a return before the departure, or with
// a km below the departure's, is no return of that trip.
std::optional<ReturnRefusal> returnProblem(
    const QDate& datasaida, double kmsaida, const QDate& dataentrada, double kmentrada);

class GateStore {
public:
    explicit GateStore(const data::Database& db);

    // The trips that left and have not come back, longest out first.
    static data::ListStatement outStatement(std::optional<qint64> codfilial);
    // The movements that left or came back in the period, newest departure first.
    static data::ListStatement movementsStatement(const GateFilter& f);

    // Stores the return on the trip's movement, unless the gatehouse is unknown, the return
    // was registered meanwhile or `returnProblem` refuses it.
    std::optional<ReturnRefusal> registerReturn(qint64 idviagem, const GateReturn& r) const;

private:
    data::Database db_;
};

} // namespace tramonel::trips
