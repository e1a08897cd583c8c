#pragma once

#include "data/Database.h"
#include "reports/RevenueStore.h"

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

inline const tramonel::reports::RevenuePeriod march { QDate(2026, 3, 1), QDate(2026, 3, 31) };
inline const QDate lateMarch(2026, 3, 28); // "today" unless a case says otherwise

inline QVariant opt(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

inline void addVehicle(const Database& db, qint64 id, qint64 branch, const QString& plate)
{
    db.exec("INSERT INTO veiculo (codveiculo, veiculo, placa, cor, codfilial) VALUES (:id, :nome, :placa, 'BRANCO', "
            ":filial)",
        { { ":id", id }, { ":nome", QString("CAVALO %1").arg(id) }, { ":placa", plate }, { ":filial", branch } });
}

inline void addTrip(const Database& db, qint64 id, const QString& plate, double freight, std::optional<double> pct)
{
    db.exec("INSERT INTO viagem (idviagem, codfilial, placa, codfunc, rota, situacao, vlfrete, comissao) VALUES "
            "(:id, 1, :placa, 7, 'SAO PAULO - CURITIBA', 'ABERTO', :frete, :comissao)",
        { { ":id", id }, { ":placa", plate }, { ":frete", freight }, { ":comissao", opt(pct) } });
}

inline void addMovement(const Database& db, qint64 id, qint64 trip, const QDate& out, const QDate& back)
{
    db.exec("INSERT INTO movimentaportaria (idmovimentacao, idviagem, datasaida, dataentrada, kmsaida) VALUES "
            "(:id, :viagem, :saida, :entrada, 0)",
        { { ":id", id }, { ":viagem", trip }, { ":saida", out },
            { ":entrada", back.isValid() ? QVariant(back) : QVariant() } });
}

inline void addExpense(const Database& db, qint64 id, qint64 trip, double value)
{
    db.exec("INSERT INTO despesa (iddespesa, idviagem, data, coditem, qtde, valor) VALUES (:id, :viagem, :data, 1, 1, "
            ":valor)",
        { { ":id", id }, { ":viagem", trip }, { ":data", march.de }, { ":valor", value } });
}

inline void addFueling(
    const Database& db, qint64 id, qint64 vehicle, const QDate& day, double odometer, double litres, double cost)
{
    db.exec("INSERT INTO abastecimento (idabs, idviagem, codfilial, codveiculo, data, hodometro, qtde, valortotal) "
            "VALUES (:id, 0, 1, :veiculo, :data, :hodometro, :qtde, :valor)",
        { { ":id", id }, { ":veiculo", vehicle }, { ":data", day }, { ":hodometro", odometer }, { ":qtde", litres },
            { ":valor", cost } });
}

inline void addMarch(const Database& db)
{
    db.exec("INSERT INTO filial (codigo, fantasia) VALUES (1, 'MATRIZ'), (2, 'FILIAL SUL')");
    addVehicle(db, 1, 1, "AAA0001");
    addVehicle(db, 2, 1, "AAA0002");
    addVehicle(db, 10, 1, "AAA0010");
    addVehicle(db, 3, 2, "AAA0003");
    addVehicle(db, 4, 2, "AAA0004");

    addTrip(db, 1, "AAA0002", 1000, 10);
    addMovement(db, 1, 1, QDate(2026, 3, 5), QDate(2026, 3, 7));
    addFueling(db, 1, 2, QDate(2026, 3, 3), 1000, 100, 500);
    addFueling(db, 2, 2, QDate(2026, 3, 10), 0, 50, 250);
    addFueling(db, 3, 2, QDate(2026, 3, 31), 1600, 100, 500);
    addFueling(db, 4, 2, QDate(2026, 4, 1), 2000, 10, 60);

    addTrip(db, 2, "AAA0010", 2000, std::nullopt);
    addMovement(db, 2, 2, QDate(2026, 3, 8), QDate(2026, 3, 10));
    addMovement(db, 3, 2, QDate(2026, 3, 12), QDate(2026, 3, 14));
    addExpense(db, 1, 2, 100);
    addExpense(db, 2, 2, 50);

    addTrip(db, 3, "AAA0003", 500, 5);
    addMovement(db, 4, 3, QDate(2026, 3, 25), QDate());
    addTrip(db, 4, "AAA0003", 700, 5);
    addMovement(db, 5, 4, QDate(2026, 2, 27), QDate(2026, 3, 2));
    addExpense(db, 3, 4, 40);

    addFueling(db, 5, 4, QDate(2026, 3, 2), 100, 0, 0);
    addFueling(db, 6, 4, QDate(2026, 3, 9), 300, 0, 0);
}

} // namespace tramonel::test::reports
