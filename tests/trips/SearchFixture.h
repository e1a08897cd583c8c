#pragma once

#include "data/Database.h"

#include <QDateTime>

#include <optional>

// Rows of trips and their children, written straight into the tables so that a test
// sets up exactly the case it shows (unregistered fuel, missing movement ...).
namespace tramonel::test::trips {

using data::Database;

inline void addRegistries(const Database& db)
{
    db.exec("INSERT INTO filial (codigo, fantasia) VALUES (1, 'MATRIZ'), (2, 'FILIAL SUL')");
    db.exec("INSERT INTO funcionario (matricula, codfilial, nome) VALUES (7, 1, 'JOSE DA SILVA')");
    db.exec("INSERT INTO veiculo (codveiculo, veiculo, placa) VALUES (1, 'CAVALO 01', 'ABC1D23')");
    db.exec("INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (1, 1, 'PORTARIA NORTE'), "
            "(2, 1, 'PORTARIA SUL')");
    db.exec("INSERT INTO fornecedor (idfornec, fantasia) VALUES (1, 'POSTO BOA VIAGEM')");
    db.exec("INSERT INTO item (iditem, item) VALUES (1, 'PEDAGIO')");
}

struct Trip {
    qint64 id = 0;
    qint64 codfilial = 1;
    QString placa = "ABC1D23";
    qint64 codfunc = 7;
    QString rota = "SAO PAULO - CURITIBA";
    std::optional<double> vlfrete;
    std::optional<double> comissao;

    Trip branch(qint64 v) const { return with(&Trip::codfilial, v); }
    Trip plate(const QString& v) const { return with(&Trip::placa, v); }
    Trip driver(qint64 v) const { return with(&Trip::codfunc, v); }
    Trip freight(double v) const { return with(&Trip::vlfrete, std::optional(v)); }
    Trip commission(std::optional<double> v) const { return with(&Trip::comissao, v); }

private:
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
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

inline void addTrip(const Database& db, const Trip& t)
{
    db.exec("INSERT INTO viagem (idviagem, codfilial, placa, codfunc, rota, situacao, obs, vlfrete, comissao) "
            "VALUES (:id, :filial, :placa, :func, :rota, 'ABERTO', 'CARGA SECA', :frete, :comissao)",
        { { ":id", t.id }, { ":filial", t.codfilial }, { ":placa", t.placa }, { ":func", t.codfunc },
            { ":rota", t.rota }, { ":frete", opt(t.vlfrete) }, { ":comissao", opt(t.comissao) } });
}

inline void addMovement(const Database& db, qint64 trip, const QDateTime& saida, double kmSaida,
    std::optional<double> kmEntrada = std::nullopt, qint64 portariaSaida = 1, qint64 portariaEntrada = 2)
{
    db.exec("INSERT INTO movimentaportaria (idmovimentacao, idpotariasaida, kmsaida, datasaida, idportariaentrada, "
            "kmentrada, dataentrada, idviagem) VALUES (:id, :psaida, :kmsaida, :saida, :pentrada, :kmentrada, "
            ":entrada, :viagem)",
        { { ":id", trip }, { ":psaida", portariaSaida }, { ":kmsaida", kmSaida }, { ":saida", saida },
            { ":pentrada", portariaEntrada }, { ":kmentrada", opt(kmEntrada) },
            { ":entrada", kmEntrada ? QVariant(saida.addDays(2)) : QVariant() }, { ":viagem", trip } });
}

inline void addAdvance(const Database& db, qint64 trip, double valor, const QDate& acerto = {})
{
    db.exec("INSERT INTO adiantamento (idadiantamento, idviagem, valoradiantamento, obs, dataadiantamento, "
            "dataacerto, valorgasto) VALUES (:id, :viagem, :valor, 'PARA PEDAGIOS', :data, :acerto, 0)",
        { { ":id", trip }, { ":viagem", trip }, { ":valor", valor }, { ":data", QDate(2026, 3, 1) },
            { ":acerto", acerto } });
}

inline qint64 nextChild(const Database& db, const char* table, const char* key)
{
    return data::nextId(db, table, key);
}

inline void addFueling(const Database& db, qint64 trip, double valor, bool pagoAdiantamento, double qtde = 100,
    qint64 combustivel = 1, qint64 fornecedor = 1)
{
    db.exec("INSERT INTO abastecimento (idabs, idviagem, codfilial, codveiculo, data, hodometro, combustivel, qtde, "
            "codfornec, codfunc, numdoc, pagoadiantamento, valortotal, idconta, idoperacao) VALUES (:id, :viagem, "
            "1, 1, :data, 1500, :comb, :qtde, :fornec, 7, 0, :pago, :valor, 0, 0)",
        { { ":id", nextChild(db, "abastecimento", "idabs") }, { ":viagem", trip }, { ":data", QDate(2026, 3, 2) },
            { ":comb", combustivel }, { ":qtde", qtde }, { ":fornec", fornecedor },
            { ":pago", pagoAdiantamento ? "S" : "N" }, { ":valor", valor } });
}

inline void addExpense(
    const Database& db, qint64 trip, double valor, bool pagoAdiantamento, qint64 item = 1, qint64 fornecedor = 1)
{
    db.exec("INSERT INTO despesa (iddespesa, idviagem, data, coditem, qtde, valor, codfornec, pagoadiantamento) "
            "VALUES (:id, :viagem, :data, :item, 1, :valor, :fornec, :pago)",
        { { ":id", nextChild(db, "despesa", "iddespesa") }, { ":viagem", trip }, { ":data", QDate(2026, 3, 3) },
            { ":item", item }, { ":valor", valor }, { ":fornec", fornecedor },
            { ":pago", pagoAdiantamento ? "S" : "N" } });
}

// Freight 900 at 10 %, fuel 300 (100 paid from the advance), expenses 50 (20 from the
// advance), advance 150; 1000 km run on 250,5 l.
inline void addStatementTrip(const Database& db, qint64 id, std::optional<double> comissao, bool withAdvance)
{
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
