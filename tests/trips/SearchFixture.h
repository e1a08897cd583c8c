/*
 * Seeds trip tests. addRegistries writes shared registry rows, and Trip builds a trip value
 * through copying setters. The add functions insert a trip and its movement, advance, fuelings and
 * expenses through Fixture, with fixed values in the other columns. The defaults match the
 * registries: plate ABC1D23, driver 7, gatehouses 1 and 2, supplier 1 and item 1.
 */
#pragma once

#include "data/Database.h"
#include "support/Fixture.h"

#include <QDateTime>

#include <optional>

// Rows of trips and their children, each with only the columns it names, so that a test
// sets up exactly the case it shows (unregistered fuel, missing movement ...).
namespace tramonel::test::trips {

using data::Database;

// No combustivel row is written here, so fuel 1, which addFueling uses by default, stays
// unregistered unless a test adds it.
inline void addRegistries(const Database& db)
{
    const Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.branch(2).name("FILIAL SUL");
    f.employee(7).branch(1).name("JOSE DA SILVA");
    f.vehicle(1).name("CAVALO 01").plate("ABC1D23");
    f.gatehouse(1).branch(1).name("PORTARIA NORTE");
    f.gatehouse(2).branch(1).name("PORTARIA SUL");
    f.supplier(1).name("POSTO BOA VIAGEM");
    f.item(1).name("PEDAGIO");
}

// Each setter returns a changed copy, so one Trip can serve as the base for several trips.
struct Trip {
    qint64 id = 0;
    qint64 codfilial = 1;
    QString placa = "ABC1D23";
    qint64 codfunc = 7;
    QString rota = "SAO PAULO - CURITIBA";
    // An unset optional is written as NULL, not as zero.
    std::optional<double> vlfrete;
    std::optional<double> comissao;

    Trip branch(qint64 v) const { return with(&Trip::codfilial, v); }
    Trip plate(const QString& v) const { return with(&Trip::placa, v); }
    Trip driver(qint64 v) const { return with(&Trip::codfunc, v); }
    Trip freight(double v) const { return with(&Trip::vlfrete, std::optional(v)); }
    Trip commission(std::optional<double> v) const { return with(&Trip::comissao, v); }

private:
    // A pointer to member lets this one helper serve every setter.
    template <class M, class V> Trip with(M Trip::*member, const V& v) const
    {
        Trip t = *this;
        t.*member = v;
        return t;
    }
};

inline Trip trip(qint64 id)
{
    Trip t;
    t.id = id;
    return t;
}

inline QVariant opt(std::optional<double> v)
{
    // A null QVariant typed Double, so the bound parameter is a NULL of numeric type.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

inline void addTrip(const Database& db, const Trip& t)
{
    // situacao ABERTO and obs CARGA SECA are the same for every trip.
    Fixture(db)
        .trip(t.id)
        .branch(t.codfilial)
        .plate(t.placa)
        .set("codfunc", t.codfunc)
        .set("rota", t.rota)
        .set("situacao", QString("ABERTO"))
        .set("obs", QString("CARGA SECA"))
        .set("vlfrete", opt(t.vlfrete))
        .set("comissao", opt(t.comissao));
}

// The movement key is the trip id, so a trip gets at most one movement. Without kmEntrada the
// entry km and date are NULL. With it, entry is two days after exit: exit 2026-03-05 08:00 gives
// entry 2026-03-07 08:00.
inline void addMovement(const Database& db, qint64 trip, const QDateTime& saida, double kmSaida,
    std::optional<double> kmEntrada = std::nullopt, qint64 portariaSaida = 1, qint64 portariaEntrada = 2)
{
    Fixture(db)
        .movement(trip)
        .set("idpotariasaida", portariaSaida)
        .set("kmsaida", kmSaida)
        .set("datasaida", saida)
        .set("idportariaentrada", portariaEntrada)
        .set("kmentrada", opt(kmEntrada))
        .set("dataentrada", kmEntrada ? QVariant(saida.addDays(2)) : QVariant())
        .set("idviagem", trip);
}

// acerto defaults to a null QDate, and the amount spent starts at 0.
inline void addAdvance(const Database& db, qint64 trip, double valor, const QDate& acerto = {})
{
    Fixture(db)
        .advance(trip)
        .set("idviagem", trip)
        .set("valoradiantamento", valor)
        .set("obs", QString("PARA PEDAGIOS"))
        .set("dataadiantamento", QDate(2026, 3, 1))
        .set("dataacerto", acerto)
        .set("valorgasto", 0);
}

// Each fueling or expense is inserted when its statement ends, so the next call reads a table that
// already holds it.
inline qint64 nextChild(const Database& db, const char* table, const char* key)
{
    return data::nextId(db, table, key);
}

// Vehicle 1, driver 7, date 2026-03-02 and odometer 1500 are fixed; pagoAdiantamento becomes "S"
// or "N".
inline void addFueling(const Database& db, qint64 trip, double valor, bool pagoAdiantamento, double qtde = 100,
    qint64 combustivel = 1, qint64 fornecedor = 1)
{
    Fixture(db)
        .fueling(nextChild(db, "abastecimento", "idabs"))
        .set("idviagem", trip)
        .branch(1)
        .set("codveiculo", 1)
        .set("data", QDate(2026, 3, 2))
        .set("hodometro", 1500)
        .set("combustivel", combustivel)
        .set("qtde", qtde)
        .set("codfornec", fornecedor)
        .set("codfunc", 7)
        .set("numdoc", 0)
        .set("pagoadiantamento", QString(pagoAdiantamento ? "S" : "N"))
        .set("valortotal", valor)
        .set("idconta", 0)
        .set("idoperacao", 0);
}

inline void addExpense(
    const Database& db, qint64 trip, double valor, bool pagoAdiantamento, qint64 item = 1, qint64 fornecedor = 1)
{
    Fixture(db)
        .expense(nextChild(db, "despesa", "iddespesa"))
        .set("idviagem", trip)
        .set("data", QDate(2026, 3, 3))
        .set("coditem", item)
        .set("qtde", 1)
        .set("valor", valor)
        .set("codfornec", fornecedor)
        .set("pagoadiantamento", QString(pagoAdiantamento ? "S" : "N"));
}

// Freight 900 at 10 %, fuel 300 (100 paid from the advance), expenses 50 (20 from the
// advance), advance 150; 1000 km run on 250,5 l.
inline void addStatementTrip(const Database& db, qint64 id, std::optional<double> comissao, bool withAdvance)
{
    // Totals: fuel 200 + 100 = 300 on 150,5 + 100 = 250,5 l, expenses 30 + 20 = 50, and 13000 −
    // 12000 = 1000 km. The commission is whatever comissao holds, NULL when it is empty.
    addTrip(db, trip(id).freight(900.0).commission(comissao));
    addMovement(db, id, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 12000, 13000);
    if (withAdvance)
        addAdvance(db, id, 150);
    addFueling(db, id, 200, false, 150.5);
    addFueling(db, id, 100, true, 100);
    addExpense(db, id, 30, false);
    addExpense(db, id, 20, true);
}

} // namespace tramonel::test::trips
