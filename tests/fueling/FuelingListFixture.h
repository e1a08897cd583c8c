/*
 * Builds stored fuelings for listing tests with a fluent builder. `listed` starts a fueling with
 * an id and a default moment. The chained setters change only the columns a test cares about, and
 * `addFueling` writes the result through `Fixture`, filling the remaining columns with fixed
 * values. `addListRegistry` seeds the branches, vehicles, fuel and supplier those defaults point
 * to, so it must run before fuelings that keep the default codes are listed.
 */
#pragma once

#include "data/Database.h"
#include "support/Fixture.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace tramonel::test {

// One stored fueling, with only the columns a listing test cares about:
//   addFueling(db, listed(1).vehicle(7).at(march(5)).km(1000).qty(50));
struct ListedFueling {
    // Primary key of the stored fueling; `listed` sets it.
    qint64 idabs = 0;
    // Left empty, the fueling is stored with a null trip rather than trip 0.
    std::optional<qint64> idviagem;
    // Defaults 1, 7, 901 and 5 are the branch, vehicle, fuel and supplier codes that
    // `addListRegistry` creates.
    qint64 codfilial = 1;
    qint64 codveiculo = 7;
    QDateTime data;
    double hodometro = 0;
    double qtde = 0;
    std::optional<double> valortotal; // six a litre unless given
    qint64 combustivel = 901;
    qint64 codfornec = 5;

    // Every setter returns the builder itself, so calls chain as in the example above.
    ListedFueling& trip(qint64 v)
    {
        idviagem = v;
        return *this;
    }
    ListedFueling& branch(qint64 v)
    {
        codfilial = v;
        return *this;
    }
    ListedFueling& vehicle(qint64 v)
    {
        codveiculo = v;
        return *this;
    }
    ListedFueling& at(const QDateTime& v)
    {
        data = v;
        return *this;
    }
    ListedFueling& km(double v)
    {
        hodometro = v;
        return *this;
    }
    ListedFueling& qty(double v)
    {
        qtde = v;
        return *this;
    }
    ListedFueling& amount(double v)
    {
        valortotal = v;
        return *this;
    }
    ListedFueling& fuel(qint64 v)
    {
        combustivel = v;
        return *this;
    }
    ListedFueling& supplier(qint64 v)
    {
        codfornec = v;
        return *this;
    }
};

// Defaults the moment to 10 March 2026 at 08:00; `at` replaces it.
inline ListedFueling listed(qint64 idabs)
{
    ListedFueling f;
    f.idabs = idabs;
    f.data = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
    return f;
}

inline void addFueling(const data::Database& db, const ListedFueling& f)
{
    // The unset trip is written as a null typed as a 64-bit integer. The document number is 100
    // plus the id, so fueling 3 gets 103. Without an amount the total is six times the quantity,
    // so 50 litres store 300.
    Fixture(db)
        .fueling(f.idabs)
        .set("idviagem", f.idviagem ? QVariant(*f.idviagem) : QVariant(QMetaType(QMetaType::LongLong)))
        .branch(f.codfilial)
        .set("codveiculo", f.codveiculo)
        .set("data", f.data)
        .set("hodometro", f.hodometro)
        .set("combustivel", f.combustivel)
        .set("qtde", f.qtde)
        .set("codfornec", f.codfornec)
        .set("codfunc", 0)
        .set("numdoc", 100 + f.idabs)
        .set("pagoadiantamento", "N")
        .set("valortotal", f.valortotal.value_or(6.0 * f.qtde));
}

// Two branches, vehicles 7 (ABC1D23) and 8 (XYZ9K87), fuel 901 and supplier 5.
inline void addListRegistry(const data::Database& db)
{
    // Branch 2 and vehicle 7 carry the same names and plate as the registry that the fueling entry
    // tests seed.
    const Fixture fixture(db);
    fixture.branch(1).name("MATRIZ");
    fixture.branch(2).name("FILIAL D'OESTE");
    fixture.vehicle(7).name("CAVALO D'ELBA 440").plate("ABC1D23");
    fixture.vehicle(8).name("TRUCK 08").plate("XYZ9K87");
    fixture.fuel(901).name("DIESEL S10 TESTE");
    fixture.supplier(5).name("AUTO POSTO D'ÁGUA");
}

// A moment in March 2026, at 08:00 unless given. For example, `march(5, 14, 30)` is 5 March 2026
// at 14:30.
inline QDateTime march(int day, int hour = 8, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

} // namespace tramonel::test
