/*
 * Seeds the registry rows a fueling refers to and reads stored rows back for comparison.
 * `seedFuelingRegistry` writes branches, a vehicle with its plate, a fuel, a supplier, an
 * employee, a bank with one account and one debit and one credit operation, using the names in
 * `FuelingNames` and the codes in `FuelingIds`. Tests then pick those names in the screen and
 * expect those codes in the stored rows. `rowOf` turns the first row of a query into a map keyed
 * by lower-case column name.
 */
#pragma once

#include "data/Database.h"
#include "support/Fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace tramonel::test {

// Registry rows a fueling refers to. Names carry apostrophes on purpose: they are data.
struct FuelingNames {
    // The branch with code `idFilial`, which tests pick or which the trip opener shows in the
    // header.
    static inline const QString filial = "FILIAL D'OESTE";
    static inline const QString outraFilial = "MATRIZ";
    static inline const QString placa = "ABC1D23";
    static inline const QString veiculo = "CAVALO D'ELBA 440";
    static inline const QString combustivel = "DIESEL S10 TESTE";
    static inline const QString fornecedor = "AUTO POSTO D'ÁGUA";
    static inline const QString funcionario = "JOÃO D'ÁVILA";
    static inline const QString conta = "AG:0001 CONTA:12345";
    static inline const QString debito = "PAGAMENTO TESTE";
    static inline const QString credito = "ESTORNO TESTE";
};

// Identifiers of those rows.
enum FuelingIds : int {
    // Codes are per table, so fuel and debit operation both using 901 do not clash.
    idFilial = 2,
    idOutraFilial = 1,
    idVeiculo = 7,
    idCombustivel = 901,
    idFornecedor = 5,
    idFuncionario = 12,
    idBanco = 3,
    idConta = 4,
    idDebito = 901,
    idCredito = 902,
    idViagem = 40,
};

// Each registry row is written once through a `Fixture` on `db`. Tests that list or pick these
// names rely on every row here being present before the screen is opened.
inline void seedFuelingRegistry(const data::Database& db)
{
    using N = FuelingNames;
    const Fixture f(db);
    f.branch(idOutraFilial).name(N::outraFilial);
    f.branch(idFilial).name(N::filial);
    f.vehicle(idVeiculo).name(N::veiculo).plate(N::placa);
    f.fuel(idCombustivel).name(N::combustivel);
    f.supplier(idFornecedor).name(N::fornecedor).active(true);
    f.employee(idFuncionario).name(N::funcionario);
    f.bank(idBanco).name("BANCO TESTE");
    f.account(idConta).bank(idBanco).name(N::conta);
    // The sign gives the bank-book value its direction: a debit is stored negative and a credit
    // positive, as `savesNewFueling` expects, for example -612.5 against 612.5.
    f.operation(idDebito).name(N::debito).sign("-");
    f.operation(idCredito).name(N::credito).sign("+");
}

// One stored row as name -> value, for comparing whole rows.
inline QVariantMap rowOf(const data::Database& db, const QString& sql, const data::Params& params = {})
{
    // An empty map is returned when the query finds no row, so every expected column then compares
    // against a missing value.
    QVariantMap row;
    QSqlQuery q = db.query(sql, params);
    // Only the first row is read; later rows are ignored.
    if (!q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

} // namespace tramonel::test
