/*
 * Writes the bank transaction row tied to a row of another table, found by a configurable owner
 * column of transacoes. payFrom resolves an account's bank and an operation's sign code; bound
 * turns a LinkedTransaction into query parameters with the amount signed by that code. insert,
 * update, exists and remove each act on transacoes through the owner column, and keepInStep
 * chooses among them.
 */
#include "finance/LinkedTransaction.h"

#include "finance/OperationTypeStore.h"

namespace tramonel::finance {

namespace {

data::Params bound(qint64 owner, const LinkedTransaction& t)
{
    // The payee kind is always the supplier. Example: amount 50 with a credit op binds 50, with
    // any other op binds -50.
    return { { ":owner", owner }, { ":filial", t.filial }, { ":banco", t.banco }, { ":conta", t.conta },
        { ":destinatario", t.destinatario }, { ":tipodestinatario", LinkedTransactions::payeeSupplier },
        { ":valor", OperationTypeStore::signedAmount(t.op, t.amount) }, { ":data", t.data },
        { ":descricao", t.descricao }, { ":tipooperacao", t.tipooperacao } };
}

} // namespace

void LinkedTransaction::payFrom(
    const data::Database& db, std::optional<qint64> idconta, std::optional<qint64> idoperacao)
{
    // A missing account leaves both conta and banco null; a missing operation leaves tipooperacao
    // null and op empty.
    conta = idconta ? QVariant(*idconta) : QVariant();
    banco = idconta ? db.scalar("SELECT idbanco FROM conta WHERE idconta = :id", { { ":id", *idconta } }) : QVariant();
    tipooperacao = idoperacao ? QVariant(*idoperacao) : QVariant();
    op = idoperacao
        ? db.scalar("SELECT op FROM tipooperacaobanco WHERE id = :id", { { ":id", *idoperacao } }).toString()
        : QString();
}

LinkedTransactions::LinkedTransactions(const data::Database& db, QString link, NextId nextId)
    : db_(db)
    , link_(std::move(link))
    , nextId_(std::move(nextId))
{
}

qint64 LinkedTransactions::insert(qint64 owner, const LinkedTransaction& t) const
{
    // The new number is drawn inside the caller's database transaction and returned to the caller.
    const qint64 id = nextId_(db_, "transacoes", "idtransacoes");
    data::Params params = bound(owner, t);
    // The id and the trip are bound only on insert; update leaves both columns untouched.
    params.push_back({ ":id", id });
    params.push_back({ ":idviagem", t.idviagem });
    // The owner column is spliced in with arg because a column name cannot be a bound parameter.
    db_.exec(QString("INSERT INTO transacoes (idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario,"
                     " valor, data, descricao, tipooperacao, %1, idviagem) VALUES (:id, :filial, :banco, :conta,"
                     " :destinatario, :tipodestinatario, :valor, :data, :descricao, :tipooperacao, :owner, :idviagem)")
                 .arg(link_),
        params);
    return id;
}

void LinkedTransactions::update(qint64 owner, const LinkedTransaction& t) const
{
    // Rewrites every transacoes row whose owner column holds this owner.
    db_.exec(QString("UPDATE transacoes SET filial = :filial, banco = :banco, conta = :conta,"
                     " iddestinatario = :destinatario, tipodestinatario = :tipodestinatario, valor = :valor,"
                     " data = :data, descricao = :descricao, tipooperacao = :tipooperacao WHERE %1 = :owner")
                 .arg(link_),
        bound(owner, t));
}

bool LinkedTransactions::exists(qint64 owner) const
{
    return db_.scalar(QString("SELECT COUNT(*) FROM transacoes WHERE %1 = :owner").arg(link_), { { ":owner", owner } })
               .toInt()
        > 0;
}

void LinkedTransactions::remove(qint64 owner) const
{
    db_.exec(QString("DELETE FROM transacoes WHERE %1 = :owner").arg(link_), { { ":owner", owner } });
}

void LinkedTransactions::keepInStep(qint64 owner, bool books, const LinkedTransaction& t) const
{
    // Example: books true and no row yet inserts one; a second call with books true then rewrites
    // it.
    if (!books)
        // No longer paid from an account: a leftover entry would show an unsigned amount
        // against no account in the bank book.
        remove(owner);
    else if (exists(owner))
        update(owner, t);
    else
        insert(owner, t);
}

} // namespace tramonel::finance
