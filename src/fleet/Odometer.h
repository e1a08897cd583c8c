#pragma once

#include "data/Database.h"

#include <QDate>
#include <QHash>

#include <optional>

namespace tramonel::fleet {

struct OdometerReading {
    double km = 0;
    QDate date;
};

// What a vehicle's odometer says now, and how fast it runs.
struct VehicleOdometer {
    std::optional<OdometerReading> current;
    std::optional<double> kmPerDay; // over the last 90 days; none without two readings apart in time
};

// The lowest and highest trusted readings of a vehicle within a period. A single reading
// (or the same km each time) is a span of 0 km: how far the vehicle ran is not known, and
// nothing is worked out per km from it.
struct OdometerSpan {
    double lowest = 0;
    double highest = 0;

    double km() const { return highest - lowest; }
};

// The one place that reads a vehicle's odometer: fuelings, closed workshop orders and the
// gate movements of its trips (by plate, at exit and at return).
//
// A reading is trusted when it is above zero and not dated after `today`. Odometers only
// go forward, so a reading lower than an earlier one is a typing slip and never wins over
// it: the current reading is the highest trusted one, dated the last day it was seen.
// The km per day runs from the earliest trusted reading of the last 90 days to the
// current one.
//
// Gate movements count over those 90 days only: they are found through the trips, and
// reading every vehicle's ten years of trips would make a fleet's list take seconds.
// Fuelings and orders, indexed by vehicle, count whatever their age.
class Odometer {
public:
    explicit Odometer(const data::Database& db);

    VehicleOdometer of(qint64 codveiculo, const QDate& today = QDate::currentDate()) const;
    // Every vehicle's, by vehicle code, in a few statements; vehicles without a reading
    // are left out.
    QHash<qint64, VehicleOdometer> ofAll(const QDate& today = QDate::currentDate()) const;
    // Every vehicle's readings from `from` to `until`, both whole, by vehicle code, with
    // the same sources and trust (none after `today`); vehicles without a reading in the
    // period are left out.
    QHash<qint64, OdometerSpan> spanOfAll(
        const QDate& from, const QDate& until, const QDate& today = QDate::currentDate()) const;

    static constexpr int averageDays = 90;

private:
    QHash<qint64, VehicleOdometer> read(std::optional<qint64> codveiculo, const QDate& today) const;

    data::Database db_;
};

} // namespace tramonel::fleet
