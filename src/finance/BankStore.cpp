/*
 * Reads and writes the banco table. Names and name lookups go through the NameLookup on its banco
 * column, and saves and deletions through the data module's retry and in-use helpers.
 */
#include "finance/BankStore.h"

namespace tramonel::finance {

BankStore::BankStore(const data::Database& db)
    : lookup_(db, "banco", "idbanco", "banco")
{
}

data::ListStatement BankStore::listStatement()
{
    return { "SELECT idbanco, banco FROM banco ORDER BY idbanco" };
}

QList<BankChoice> BankStore::choices() const
{
    const data::Rows r = data::Rows::fetch(
        lookup_.db(), "SELECT idbanco, idbanco || ' - ' || banco AS descricao FROM banco ORDER BY idbanco");
    QList<BankChoice> out;
    for (int i = 0; i < r.count(); ++i)
        out.append({ r.value(i, "idbanco").toLongLong(), data::displayText(r.value(i, "descricao")) });
    return out;
}

qint64 BankStore::insert(const QString& banco) const
{
    const data::Database& db = lookup_.db();
    return data::saveWithRetry(db, [&] {
        // The id is taken inside the retried callback, so each attempt picks it afresh.
        const qint64 id = data::nextId(db, "banco", "idbanco");
        db.exec("INSERT INTO banco (idbanco, banco) VALUES (:id, :banco)", { { ":id", id }, { ":banco", banco } });
        return id;
    });
}

data::InUse BankStore::remove(qint64 idbanco) const
{
    // Accounts are counted before transactions, and either count stops the DELETE.
    return data::removeUnlessUsed(lookup_.db(), idbanco,
        { { "SELECT COUNT(*) FROM conta WHERE idbanco = :id", "%1 conta(s)" },
            { "SELECT COUNT(*) FROM transacoes WHERE banco = :id", "%1 transação(ões) bancária(s)" } },
        "DELETE FROM banco WHERE idbanco = :id");
}

QStringList BankStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> BankStore::idByName(const QString& name) const
{
    return lookup_.idByName(name);
}

} // namespace tramonel::finance
