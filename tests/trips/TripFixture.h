/*
 * Seeds the registry rows the trip tests pick by name and offers two database helpers: a per-trip
 * row count and a fueling writer that can also add the matching bank transaction. TripScreenDriver
 * calls seedTripRegistry before it takes the trip screen, so the screen's lists can hold these
 * names.
 */
#pragma once

#include "data/Database.h"
#include "support/Fixture.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace tramonel::test {

// Registry rows the trip tests refer to. Names carry apostrophes on purpose.
struct TripRegistry {
    static inline const QString filial1 = "MATRIZ D'OESTE";
    static inline const QString motorista = "JOAO D'AVILA"; // matricula 7, comisao 10,5
    static inline const QString motoristaSemComissao = "PEDRO SILVA"; // matricula 8, comisao null
    static inline const QString portariaNorte = "PORTARIA NORTE"; // 1
    static inline const QString portariaAreia = "PORTARIA D'AREIA"; // 2
    static inline const QString pedagio = "PEDAGIO"; // item 1
    static inline const QString refeicao = "REFEICAO D'AGUA"; // item 2
    static inline const QString posto = "POSTO D'OURO"; // supplier 3, active
    static inline const QString oficina = "OFICINA VELHA"; // supplier 4, inactive
    static inline const QString placa = "ABC1D23";
    static inline const QString veiculo = "CAVALO MECANICO 01";
};

inline void seedTripRegistry(const data::Database& db)
{
    using R = TripRegistry;
    const Fixture f(db);
    f.branch(1).name(R::filial1);
    f.branch(2).name("FILIAL SUL");
    // Driver 7 carries commission 10.5, which the new-trip test expects to find copied into the
    // stored trip's comissao column.
    f.employee(7).branch(1).name(R::motorista).commission(10.5);
    f.employee(8).branch(1).name(R::motoristaSemComissao);
    // Gatehouse 1 sits under branch 2 and gatehouse 2 under branch 1; the tests pick each one by
    // name, and the stored trip records gatehouse 2 as its exit code.
    f.gatehouse(1).branch(2).name(R::portariaNorte);
    f.gatehouse(2).branch(1).name(R::portariaAreia);
    f.item(1).name(R::pedagio);
    f.item(2).name(R::refeicao);
    // Supplier 3 is the one the fueling rows name through codfornec, and the one the expense and
    // fueling tests pick by name.
    f.supplier(3).name(R::posto).active(true);
    f.supplier(4).name(R::oficina).active(false);
    // Vehicle 5 carries the plate that showTrip types, and every fueling written below uses
    // codveiculo 5.
    f.vehicle(5).name(R::veiculo).plate(R::placa);
}

inline int countRows(const data::Database& db, const QString& table, qint64 idviagem)
{
    // The table name is spliced into the SQL text, so it has to be a table with an idviagem
    // column; only the trip id is bound as a parameter.
    return db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE idviagem = :id").arg(table), { { ":id", idviagem } })
        .toInt();
}

} // namespace tramonel::test

namespace tramonel::test {

// A fueling of a trip as the fueling entry stores it, with its bank transaction
// when `idtransacoes` is not 0.
inline void addFueling(const data::Database& db, qint64 idabs, const QVariant& idviagem, double valor,
    const QString& pago = "N", qint64 idtransacoes = 0)
{
    const Fixture f(db);
    // Every fueling is dated 2 March 2026, which the opened fueling entry shows as 02/03/2026.
    const QDate day(2026, 3, 2);
    f.fueling(idabs)
        .set("idviagem", idviagem)
        .branch(1)
        .set("codveiculo", 5)
        .set("data", day)
        .set("hodometro", 1000)
        .set("combustivel", 1)
        .set("qtde", 40)
        .set("codfornec", 3)
        .set("codfunc", 7)
        .set("numdoc", 0)
        .set("pagoadiantamento", pago)
        .set("valortotal", valor)
        .set("idconta", 0)
        .set("idoperacao", 0);
    // Zero means no transaction. Any other id writes one for supplier 3 with the amount negated
    // (100 becomes -100), linked to the fueling by idabs and to the trip by idviagem.
    if (idtransacoes)
        f.transaction(idtransacoes)
            .set("filial", 1)
            .set("iddestinatario", 3)
            .set("tipodestinatario", 1)
            .set("valor", -valor)
            .set("data", day)
            .set("descricao", QString("ABASTECIMENTO"))
            .set("idabs", idabs)
            .set("idviagem", idviagem);
}

} // namespace tramonel::test
