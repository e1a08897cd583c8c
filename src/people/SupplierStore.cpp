#include "people/SupplierStore.h"

namespace tramonel::people {

namespace {

QString situacao(bool ativo)
{
    return ativo ? QStringLiteral("A") : QStringLiteral("I");
}

data::Params values(const Supplier& s)
{
    return { { ":razaosocial", s.razaosocial }, { ":fantasia", s.fantasia }, { ":cnpj", s.cnpj },
        { ":situacao", situacao(s.ativo) }, { ":cep", s.cep }, { ":endereco", s.endereco }, { ":cidade", s.cidade },
        { ":pais", s.pais }, { ":uf", s.uf } };
}

} // namespace

SupplierStore::SupplierStore(const data::Database& db)
    : lookup_(db, "fornecedor", "idfornec", "fantasia")
{
}

QString SupplierStore::listSql()
{
    return "SELECT idfornec, fantasia, razaosocial, cnpj, situacao, cep, endereco, cidade, uf, pais"
           " FROM fornecedor ORDER BY idfornec";
}

std::optional<Supplier> SupplierStore::get(qint64 idfornec) const
{
    const data::Rows r = data::Rows::fetch(lookup_.db(),
        "SELECT razaosocial, fantasia, cnpj, situacao, cep, endereco, cidade, pais, uf FROM fornecedor"
        " WHERE idfornec = :id",
        { { ":id", idfornec } });
    if (r.isEmpty())
        return std::nullopt;
    Supplier s;
    s.razaosocial = r.firstText("razaosocial");
    s.fantasia = r.firstText("fantasia");
    s.cnpj = r.firstText("cnpj");
    // Only "I" is inactive: any other mark, none included, reads as active.
    s.ativo = r.firstText("situacao") != "I";
    s.cep = r.firstText("cep");
    s.endereco = r.firstText("endereco");
    s.cidade = r.firstText("cidade");
    s.pais = r.firstText("pais");
    s.uf = r.firstText("uf");
    return s;
}

qint64 SupplierStore::insert(const Supplier& s) const
{
    const data::Database& db = lookup_.db();
    return data::saveWithRetry(db, [&] {
        const qint64 id = data::nextId(db, "fornecedor", "idfornec");
        data::Params params { { ":id", id } };
        for (auto& p : values(s))
            params.push_back(std::move(p));
        db.exec("INSERT INTO fornecedor (idfornec, razaosocial, fantasia, cnpj, situacao, cep, endereco, cidade, pais,"
                " uf) VALUES (:id, :razaosocial, :fantasia, :cnpj, :situacao, :cep, :endereco, :cidade, :pais, :uf)",
            params);
        return id;
    });
}

bool SupplierStore::update(qint64 idfornec, const Supplier& s) const
{
    data::Params params = values(s);
    params.push_back({ ":id", idfornec });
    return lookup_.db().exec("UPDATE fornecedor SET razaosocial = :razaosocial, fantasia = :fantasia, cnpj = :cnpj,"
                             " situacao = :situacao, cep = :cep, endereco = :endereco, cidade = :cidade,"
                             " pais = :pais, uf = :uf WHERE idfornec = :id",
               params)
        > 0;
}

SupplierUse SupplierStore::remove(qint64 idfornec) const
{
    const data::Database& db = lookup_.db();
    data::Transaction tx(db);
    const data::Params id { { ":id", idfornec } };
    SupplierUse use;
    use.fuelings = db.scalar("SELECT COUNT(*) FROM abastecimento WHERE codfornec = :id", id).toLongLong();
    use.expenses = db.scalar("SELECT COUNT(*) FROM despesa WHERE codfornec = :id", id).toLongLong();
    // Payee type 1 is a supplier.
    use.transactions
        = db.scalar("SELECT COUNT(*) FROM transacoes WHERE tipodestinatario = 1 AND iddestinatario = :id", id)
              .toLongLong();
    if (use.any())
        return use;
    db.exec("DELETE FROM fornecedor WHERE idfornec = :id", id);
    tx.commit();
    return use;
}

QStringList SupplierStore::names() const
{
    return lookup_.names();
}

QStringList SupplierStore::activeNames() const
{
    return lookup_.names("situacao = 'A'");
}

std::optional<qint64> SupplierStore::idByName(const QString& fantasia) const
{
    return lookup_.idByName(fantasia);
}

} // namespace tramonel::people
