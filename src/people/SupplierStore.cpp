/*
 * Reads and writes rows of the fornecedor table for the supplier screens, mapping each Supplier
 * field to the column of the same name and the ativo flag to the situacao letter. The anonymous
 * helpers build one shared set of named parameters, so insert and update bind the same nine
 * values; each then adds the identifier on its own. The NameLookup built over fornecedor, idfornec
 * and fantasia answers the name queries and also supplies the database handle that every other
 * method uses. remove deletes a supplier only when no fueling, travel expense, bank transaction or
 * service order still counts it.
 */
#include "people/SupplierStore.h"

namespace tramonel::people {

namespace {

// True gives "A" and false gives "I", the only two letters this code writes.
QString situacao(bool ativo)
{
    return ativo ? QStringLiteral("A") : QStringLiteral("I");
}

// These are the nine column values, keyed by the placeholders both statements use. The identifier
// is left out because insert puts it first and update appends it as the WHERE key.
data::Params values(const Supplier& s)
{
    return { { ":razaosocial", s.razaosocial }, { ":fantasia", s.fantasia }, { ":cnpj", s.cnpj },
        { ":situacao", situacao(s.ativo) }, { ":cep", s.cep }, { ":endereco", s.endereco }, { ":cidade", s.cidade },
        { ":pais", s.pais }, { ":uf", s.uf } };
}

} // namespace

// fantasia is the column that names, activeNames and idByName read and match.
SupplierStore::SupplierStore(const data::Database& db)
    : lookup_(db, "fornecedor", "idfornec", "fantasia")
{
}

// The columns come in the order the list shows them, and rows are sorted by identifier.
data::ListStatement SupplierStore::listStatement()
{
    return { "SELECT idfornec, fantasia, razaosocial, cnpj, situacao, cep, endereco, cidade, uf, pais"
             " FROM fornecedor ORDER BY idfornec" };
}

// Returns nullopt when no row has that identifier. Otherwise every field is read from the first
// row returned.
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

// The identifier is taken inside the function handed to saveWithRetry, so each run of that
// function asks nextId for a fresh one before it inserts. The identifier from the run that
// succeeds is the one returned.
qint64 SupplierStore::insert(const Supplier& s) const
{
    const data::Database& db = lookup_.db();
    return data::saveWithRetry(db, [&] {
        const qint64 id = data::nextId(db, "fornecedor", "idfornec");
        data::Params params { { ":id", id } };
        // The identifier goes first, then the nine values, which are moved out of the temporary
        // list.
        for (auto& p : values(s))
            params.push_back(std::move(p));
        db.exec("INSERT INTO fornecedor (idfornec, razaosocial, fantasia, cnpj, situacao, cep, endereco, cidade, pais,"
                " uf) VALUES (:id, :razaosocial, :fantasia, :cnpj, :situacao, :cep, :endereco, :cidade, :pais, :uf)",
            params);
        return id;
    });
}

// The result is true only when exec reports at least one changed row, so an unknown identifier
// gives false.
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

data::InUse SupplierStore::remove(qint64 idfornec) const
{
    // Payee type 1 is a supplier.
    return data::removeUnlessUsed(lookup_.db(), idfornec,
        { { "SELECT COUNT(*) FROM abastecimento WHERE codfornec = :id", "%1 abastecimento(s)" },
            { "SELECT COUNT(*) FROM despesa WHERE codfornec = :id", "%1 despesa(s) de viagem" },
            { "SELECT COUNT(*) FROM transacoes WHERE tipodestinatario = 1 AND iddestinatario = :id",
                "%1 transação(ões) bancária(s)" },
            { "SELECT COUNT(*) FROM manutencao WHERE codfornec = :id", "%1 ordem(ns) de serviço" } },
        "DELETE FROM fornecedor WHERE idfornec = :id");
}

QStringList SupplierStore::names() const
{
    return lookup_.names();
}

// This matches situacao = 'A' exactly, while get reads any mark other than "I" as active. A row
// with some third mark therefore loads as active but is left out here.
QStringList SupplierStore::activeNames() const
{
    return lookup_.names("situacao = 'A'");
}

std::optional<qint64> SupplierStore::idByName(const QString& fantasia) const
{
    return lookup_.idByName(fantasia);
}

QString SupplierStore::payeeSearchSql(bool byDocument)
{
    // %1 only ever takes one of two fixed column names. The upper-cased column is matched by LIKE
    // against :texto, which the caller binds, wildcards included. Equal names are ordered by
    // identifier.
    return QString("SELECT a.idfornec AS id, a.fantasia AS nome, a.cnpj AS cgc FROM fornecedor a "
                   "WHERE UPPER(a.%1) LIKE :texto ORDER BY a.fantasia, a.idfornec")
        .arg(byDocument ? "cnpj" : "fantasia");
}

} // namespace tramonel::people
