#pragma once

#include "data/Database.h"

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
    db.exec("INSERT INTO filial (codigo, fantasia) VALUES (1, :f)", { { ":f", R::filial1 } });
    db.exec("INSERT INTO filial (codigo, fantasia) VALUES (2, 'FILIAL SUL')");
    db.exec("INSERT INTO funcionario (matricula, codfilial, nome, comisao) VALUES (7, 1, :n, 10.5)",
        { { ":n", R::motorista } });
    db.exec("INSERT INTO funcionario (matricula, codfilial, nome) VALUES (8, 1, :n)",
        { { ":n", R::motoristaSemComissao } });
    db.exec(
        "INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (1, 2, :p)", { { ":p", R::portariaNorte } });
    db.exec(
        "INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (2, 1, :p)", { { ":p", R::portariaAreia } });
    db.exec("INSERT INTO item (iditem, item) VALUES (1, :i)", { { ":i", R::pedagio } });
    db.exec("INSERT INTO item (iditem, item) VALUES (2, :i)", { { ":i", R::refeicao } });
    db.exec("INSERT INTO fornecedor (idfornec, fantasia, situacao) VALUES (3, :f, 'A')", { { ":f", R::posto } });
    db.exec("INSERT INTO fornecedor (idfornec, fantasia, situacao) VALUES (4, :f, 'I')", { { ":f", R::oficina } });
    db.exec("INSERT INTO veiculo (codveiculo, veiculo, placa) VALUES (5, :v, :p)",
        { { ":v", R::veiculo }, { ":p", R::placa } });
}

inline int countRows(const data::Database& db, const QString& table, qint64 idviagem)
{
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
    db.exec(
        "INSERT INTO abastecimento (idabs, idviagem, codfilial, codveiculo, data, hodometro, combustivel, qtde, "
        "codfornec, codfunc, numdoc, pagoadiantamento, valortotal, idconta, idoperacao) VALUES (:id, :viagem, 1, 5, "
        ":data, 1000, 1, 40, 3, 7, 0, :pago, :valor, 0, 0)",
        { { ":id", idabs }, { ":viagem", idviagem }, { ":data", QDate(2026, 3, 2) }, { ":pago", pago },
            { ":valor", valor } });
    if (idtransacoes)
        db.exec(
            "INSERT INTO transacoes (idtransacoes, filial, iddestinatario, tipodestinatario, valor, data, descricao, "
            "idabs, idviagem) VALUES (:t, 1, 3, 1, :valor, :data, 'ABASTECIMENTO', :abs, :viagem)",
            { { ":t", idtransacoes }, { ":valor", -valor }, { ":data", QDate(2026, 3, 2) }, { ":abs", idabs },
                { ":viagem", idviagem } });
}

} // namespace tramonel::test
