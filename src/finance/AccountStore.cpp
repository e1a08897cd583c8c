/*
 * Reads and writes bank accounts in the conta table, each tied to a banco row. Names come from the
 * NameLookup on conta's descricao column, byName and namesAtBank run their own queries, and saves
 * and deletions go through the data module's retry and in-use helpers.
 */
#include "finance/AccountStore.h"

namespace tramonel::finance {

AccountStore::AccountStore(const data::Database& db)
    : lookup_(db, "conta", "idconta", "descricao")
{
}

data::ListStatement AccountStore::listStatement()
{
    // The inner JOIN drops accounts whose idbanco matches no bank. descricaobanco joins code and
    // name, so bank 3 named X shows "3 - X".
    return { "SELECT c.idconta, b.idbanco || ' - ' || b.banco AS descricaobanco, c.agencia, c.conta, c.descricao,"
             " c.titular, c.idbanco, b.banco"
             " FROM conta c JOIN banco b ON b.idbanco = c.idbanco ORDER BY c.idconta" };
}

QString AccountStore::description(const QString& agencia, const QString& conta)
{
    // Example: agency "0001" and number "123" give "AG:0001 CONTA:123", with nothing trimmed or
    // upper-cased.
    return "AG:" + agencia + " CONTA:" + conta;
}

qint64 AccountStore::insert(const NewAccount& a) const
{
    const data::Database& db = lookup_.db();
    // The identifier is taken inside the callback handed to saveWithRetry, so every attempt picks
    // its own id together with its insert.
    return data::saveWithRetry(db, [&] {
        const qint64 id = data::nextId(db, "conta", "idconta");
        db.exec("INSERT INTO conta (idconta, idbanco, agencia, conta, descricao, titular)"
                " VALUES (:id, :idbanco, :agencia, :conta, :descricao, :titular)",
            { { ":id", id }, { ":idbanco", a.idbanco }, { ":agencia", a.agencia }, { ":conta", a.conta },
                { ":descricao", description(a.agencia, a.conta) }, { ":titular", a.titular } });
        return id;
    });
}

data::InUse AccountStore::remove(qint64 idconta) const
{
    // Counts are taken over bank transactions, fuelings and service orders; any of them stops the
    // DELETE.
    return data::removeUnlessUsed(lookup_.db(), idconta,
        { { "SELECT COUNT(*) FROM transacoes WHERE conta = :id", "%1 transação(ões) bancária(s)" },
            { "SELECT COUNT(*) FROM abastecimento WHERE idconta = :id", "%1 abastecimento(s)" },
            { "SELECT COUNT(*) FROM manutencao WHERE idconta = :id", "%1 ordem(ns) de serviço" } },
        "DELETE FROM conta WHERE idconta = :id");
}

QStringList AccountStore::names() const
{
    return lookup_.names();
}

std::optional<Account> AccountStore::byName(const QString& descricao, qint64 idbanco) const
{
    const data::Rows r = data::Rows::fetch(lookup_.db(),
        "SELECT idconta, idbanco FROM conta WHERE UPPER(descricao) = UPPER(:descricao)"
        " AND (idbanco = :banco OR :qualquer = 1) ORDER BY idconta",
        { { ":descricao", descricao }, { ":banco", idbanco }, { ":qualquer", idbanco == 0 ? 1 : 0 } });
    if (r.isEmpty())
        return std::nullopt;
    return Account { r.value(0, "idconta").toLongLong(), r.value(0, "idbanco") };
}

std::optional<qint64> AccountStore::idByName(const QString& descricao, qint64 idbanco) const
{
    const std::optional<Account> a = byName(descricao, idbanco);
    return a ? std::optional<qint64>(a->idconta) : std::nullopt;
}

QStringList AccountStore::namesAtBank(const QString& banco) const
{
    return data::Rows::fetch(lookup_.db(),
        "SELECT c.descricao FROM conta c JOIN banco b ON c.idbanco = b.idbanco WHERE b.banco = :banco "
        "ORDER BY c.idconta",
        { { ":banco", banco } })
        .texts("descricao");
}

} // namespace tramonel::finance
