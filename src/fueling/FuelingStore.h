#pragma once

#include "data/Database.h"
#include "data/ListStatement.h"
#include "data/Rows.h"
#include "finance/LinkedTransaction.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace tramonel::fueling {

// A fueling as the entry screen gathered it: names as typed or chosen, numbers already read.
struct Fueling {
    // Set for a fueling of a trip: the trip and its branch code, as the trip screen holds them
    // at the moment of saving. Without a branch code the branch is found by `filial`.
    std::optional<qint64> idviagem;
    std::optional<qint64> codfilial;

    QString filial; // branch trade name
    QString placa;
    QDate data;
    double hodometro = 0;
    QString combustivel;
    double qtde = 0;
    double valortotal = 0;
    QString fornecedor; // supplier trade name
    QString funcionario; // employee name
    qint64 numdoc = 0;
    bool pagoAdiantamento = false;
    QString conta; // account description
    QString operacao; // bank operation type description

    // A bank transaction is booked only when both are named.
    bool booksTransaction() const { return !conta.isEmpty() && !operacao.isEmpty(); }
};

// The trip a fueling is entered for, as the trip screen shows it when it opens the entry.
struct FuelingTrip {
    qint64 idviagem = 0;
    std::optional<qint64> codfilial; // the trip's branch code, when it is one
    QString filial; // branch trade name
    QString placa;
    QString veiculo;
};

// The fuelings listed: those dated within the period, both days whole, of every branch
// or of one.
struct FuelingPeriod {
    QDate from;
    QDate to;
    std::optional<qint64> codfilial;
};

// Columns of the fueling list, in the order of its statement.
enum FuelingListColumn : int {
    IDABS,
    IDVIAGEM,
    CODFILIAL,
    DATA,
    VEICULO,
    PLACA,
    HODOMETRO,
    QTDE,
    NUMDOC,
    PAGOADIANTAMENTO,
    VALORTOTAL,
    COMBUSTIVAL,
    IDFORNEC,
    FANTASIA,
    KML, // distance since the vehicle's previous reading, per unit of this fueling
    CODVEICULO,
    CODCOMBUSTIVEL,
    CODFORNEC,
    CODFUNC,
    FuelingListColumns
};

struct SavedFueling {
    qint64 idabs = 0;
    std::optional<qint64> idtransacoes;
};

using finance::NextId;

// Reading and writing fuelings with their bank transaction. Each save is one database
// transaction: when a statement fails, nothing of it stays and the DbError goes up.
class FuelingStore {
public:
    explicit FuelingStore(const data::Database& db, NextId nextId = data::nextId);

    SavedFueling insert(const Fueling& f) const;
    // Rewrites the fueling (its trip, branch and vehicle stay) and keeps its bank
    // transaction in step: created when account and operation are now named, rewritten,
    // or removed when either is no longer named.
    void update(qint64 idabs, const Fueling& f) const;

    // The next bank-transaction number as the screens show it.
    QString nextTransactionText() const;

    // A stored fueling as the entry shows it, names looked up. A fueling of a trip shows
    // the trip's branch and plate. Nothing when there is no such fueling.
    std::optional<Fueling> get(qint64 idabs) const;

    // The fuelings of a period, whether of a trip or not, by date; a fueling whose vehicle,
    // fuel or supplier no longer exists is listed with those columns empty. A period
    // without both dates lists nothing.
    static data::ListStatement listStatement(const FuelingPeriod& period);
    data::Rows list(const FuelingPeriod& period) const;

    // Twelve digits, zero-padded.
    static QString transactionText(qint64 id);

private:
    struct Resolved;
    Resolved resolve(const Fueling& f) const;
    qint64 insertFueling(const Fueling& f, const Resolved& r) const;
    static finance::LinkedTransaction transaction(const Fueling& f, const Resolved& r, QVariant idviagem);
    finance::LinkedTransactions bankBook() const;

    data::Database db_;
    NextId nextId_;
};

} // namespace tramonel::fueling
