#pragma once

#include "data/Database.h"
#include "reports/RevenueStore.h"
#include "support/Fixture.h"

#include <QDateTime>

#include <optional>

// March 2026 on two branches, each vehicle showing one rule of the report:
//   1  (branch 1) nothing at all in the period;
//   2  (branch 1) one trip without expenses; three fuelings, one with odometer 0, and
//      one in April that does not count;
//   10 (branch 1) a trip with two gate movements in the period and two expenses, no
//      commission and no fuel;
//   3  (branch 2) a trip still out, leaving on the 25th, and one that left in February;
//   4  (branch 2) fuelings of 0 litres with odometer readings.
namespace tramonel::test::reports {

using data::Database;
using test::Fixture;

inline const tramonel::reports::RevenuePeriod march { QDate(2026, 3, 1), QDate(2026, 3, 31) };
inline const QDate lateMarch(2026, 3, 28); // "today" unless a case says otherwise

inline QVariant opt(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

inline void addVehicle(const Fixture& f, qint64 id, qint64 branch, const QString& plate)
{
    f.vehicle(id).name(QString("CAVALO %1").arg(id)).plate(plate).set("cor", "BRANCO").branch(branch);
}

inline void addTrip(const Fixture& f, qint64 id, const QString& plate, double freight, std::optional<double> pct)
{
    f.trip(id)
        .branch(1)
        .plate(plate)
        .set("codfunc", 7)
        .set("rota", "SAO PAULO - CURITIBA")
        .set("situacao", "ABERTO")
        .set("vlfrete", freight)
        .set("comissao", opt(pct));
}

inline void addMovement(const Fixture& f, qint64 id, qint64 trip, const QDate& out, const QDate& back)
{
    f.movement(id)
        .set("idviagem", trip)
        .set("datasaida", out)
        .set("dataentrada", back.isValid() ? QVariant(back) : QVariant())
        .set("kmsaida", 0);
}

inline void addExpense(const Fixture& f, qint64 id, qint64 trip, double value)
{
    f.expense(id).set("idviagem", trip).set("data", march.de).set("coditem", 1).set("qtde", 1).set("valor", value);
}

inline void addFueling(
    const Fixture& f, qint64 id, qint64 vehicle, const QDate& day, double odometer, double litres, double cost)
{
    f.fueling(id)
        .set("idviagem", 0)
        .branch(1)
        .set("codveiculo", vehicle)
        .set("data", day)
        .set("hodometro", odometer)
        .set("qtde", litres)
        .set("valortotal", cost);
}

inline void addMarch(const Database& db)
{
    const Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.branch(2).name("FILIAL SUL");
    addVehicle(f, 1, 1, "AAA0001");
    addVehicle(f, 2, 1, "AAA0002");
    addVehicle(f, 10, 1, "AAA0010");
    addVehicle(f, 3, 2, "AAA0003");
    addVehicle(f, 4, 2, "AAA0004");

    addTrip(f, 1, "AAA0002", 1000, 10);
    addMovement(f, 1, 1, QDate(2026, 3, 5), QDate(2026, 3, 7));
    addFueling(f, 1, 2, QDate(2026, 3, 3), 1000, 100, 500);
    addFueling(f, 2, 2, QDate(2026, 3, 10), 0, 50, 250);
    addFueling(f, 3, 2, QDate(2026, 3, 31), 1600, 100, 500);
    addFueling(f, 4, 2, QDate(2026, 4, 1), 2000, 10, 60);

    addTrip(f, 2, "AAA0010", 2000, std::nullopt);
    addMovement(f, 2, 2, QDate(2026, 3, 8), QDate(2026, 3, 10));
    addMovement(f, 3, 2, QDate(2026, 3, 12), QDate(2026, 3, 14));
    addExpense(f, 1, 2, 100);
    addExpense(f, 2, 2, 50);

    addTrip(f, 3, "AAA0003", 500, 5);
    addMovement(f, 4, 3, QDate(2026, 3, 25), QDate());
    addTrip(f, 4, "AAA0003", 700, 5);
    addMovement(f, 5, 4, QDate(2026, 2, 27), QDate(2026, 3, 2));
    addExpense(f, 3, 4, 40);

    addFueling(f, 5, 4, QDate(2026, 3, 2), 100, 0, 0);
    addFueling(f, 6, 4, QDate(2026, 3, 9), 300, 0, 0);
}

} // namespace tramonel::test::reports
