#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace tramonel::finance {

// The bank transaction booked for a payment kept in another table (a fueling, a workshop
// order), which names it by that row's identifier. References are bound as given: an
// invalid QVariant is stored as null.
struct LinkedTransaction {
    QVariant filial;
    QVariant banco;
    QVariant conta;
    QVariant destinatario; // the supplier paid
    QVariant tipooperacao;
    QString op; // the operation's sign
    double amount = 0; // unsigned; the operation signs it
    QDate data;
    QString descricao;
    QVariant idviagem;

    // Paid from this account (its bank looked up) by this operation (its sign looked up);
    // either may be missing.
    void payFrom(const data::Database& db, std::optional<qint64> idconta, std::optional<qint64> idoperacao);
};

// "Largest stored identifier plus one" for a table and column; replaceable so a test can
// play a second workstation that took the same number.
using NextId = std::function<qint64(const data::Database&, const QString& table, const QString& column)>;

// Books, rewrites and deletes the transaction of one owning row, inside the caller's
// database transaction. `link` is the program's own column of transacoes naming the owner
// ("idabs", "idmanutencao").
class LinkedTransactions {
public:
    LinkedTransactions(const data::Database& db, QString link, NextId nextId = data::nextId);

    qint64 insert(qint64 owner, const LinkedTransaction& t) const;
    // Rewrites the owner's transaction; its trip stays.
    void update(qint64 owner, const LinkedTransaction& t) const;
    bool exists(qint64 owner) const;
    void remove(qint64 owner) const;
    // Creates, rewrites or (not `books`) deletes the owner's transaction.
    void keepInStep(qint64 owner, bool books, const LinkedTransaction& t) const;

    // Payee kind of these transactions: the supplier.
    static constexpr int payeeSupplier = 1;

private:
    data::Database db_;
    QString link_;
    NextId nextId_;
};

} // namespace tramonel::finance
