#pragma once

#include "data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace tramonel::test {

// Registry rows a fueling refers to. Names carry apostrophes on purpose: they are data.
struct FuelingNames {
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

inline void seedFuelingRegistry(const data::Database& db)
{
    using N = FuelingNames;
    db.exec(
        "INSERT INTO filial (codigo, fantasia) VALUES (:c, :n)", { { ":c", idOutraFilial }, { ":n", N::outraFilial } });
    db.exec("INSERT INTO filial (codigo, fantasia) VALUES (:c, :n)", { { ":c", idFilial }, { ":n", N::filial } });
    db.exec("INSERT INTO veiculo (codveiculo, veiculo, placa) VALUES (:c, :n, :p)",
        { { ":c", idVeiculo }, { ":n", N::veiculo }, { ":p", N::placa } });
    db.exec("INSERT INTO combustivel (codcombustival, combustival) VALUES (:c, :n)",
        { { ":c", idCombustivel }, { ":n", N::combustivel } });
    db.exec("INSERT INTO fornecedor (idfornec, fantasia, situacao) VALUES (:c, :n, 'A')",
        { { ":c", idFornecedor }, { ":n", N::fornecedor } });
    db.exec("INSERT INTO funcionario (matricula, nome) VALUES (:c, :n)",
        { { ":c", idFuncionario }, { ":n", N::funcionario } });
    db.exec("INSERT INTO banco (idbanco, banco) VALUES (:c, 'BANCO TESTE')", { { ":c", idBanco } });
    db.exec("INSERT INTO conta (idconta, idbanco, descricao) VALUES (:c, :b, :n)",
        { { ":c", idConta }, { ":b", idBanco }, { ":n", N::conta } });
    db.exec("INSERT INTO tipooperacaobanco (id, descricao, op) VALUES (:c, :n, '-')",
        { { ":c", idDebito }, { ":n", N::debito } });
    db.exec("INSERT INTO tipooperacaobanco (id, descricao, op) VALUES (:c, :n, '+')",
        { { ":c", idCredito }, { ":n", N::credito } });
}

// One stored row as name -> value, for comparing whole rows.
inline QVariantMap rowOf(const data::Database& db, const QString& sql, const data::Params& params = {})
{
    QVariantMap row;
    QSqlQuery q = db.query(sql, params);
    if (!q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

} // namespace tramonel::test
