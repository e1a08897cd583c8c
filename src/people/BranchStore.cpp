/*
 * Reads and writes branch rows of table filial, and turns branch codes into the labels other
 * screens show, and labels back into codes. Two NameLookup members over filial serve the
 * trade-name and "code - trade name" labels. The compact "code-trade name" label is built in SQL
 * here from one shared expression. get, insert and update convert between Branch and the columns
 * through branchAt and branchValues, so those two helpers and branchColumns must name the same
 * columns.
 */
#include "people/BranchStore.h"

#include "data/BrLocale.h"
#include "data/SqlValues.h"

namespace tramonel::people {

using data::Params;
using data::Rows;

namespace {

// A branch as the bank-transaction entry shows it: "code-trade name".
const QString compactCodeName = QStringLiteral("CAST(CAST(codigo AS BIGINT) AS VARCHAR(20)) || '-' || fantasia");

// The one column list used for the SELECT in get and for both the column list and the placeholders
// in insert. Items must be separated by exactly ", " for insert's placeholder rewrite to work. A
// new column also needs an entry in branchAt and in branchValues.
const QString branchColumns = "codigo, razaosocial, fantasia, cnpj, cep, endereco, numero, complemento, bairro, uf, "
                              "municipio, pais, email, fone";

// Reads row `row` of `r` by column name. codigo goes through toNumber and is truncated to qint64.
Branch branchAt(const Rows& r, int row)
{
    Branch b;
    b.codigo = qint64(data::toNumber(r.value(row, "codigo")));
    b.razaosocial = r.value(row, "razaosocial").toString();
    b.fantasia = r.value(row, "fantasia").toString();
    b.cnpj = r.value(row, "cnpj").toString();
    b.cep = r.value(row, "cep").toString();
    b.endereco = r.value(row, "endereco").toString();
    // numero stays empty when the column is missing or NULL, so an absent street number is not
    // read as 0.
    const QVariant numero = r.value(row, "numero");
    if (numero.isValid() && !numero.isNull())
        b.numero = data::toNumber(numero);
    b.complemento = r.value(row, "complemento").toString();
    b.bairro = r.value(row, "bairro").toString();
    b.uf = r.value(row, "uf").toString();
    b.municipio = r.value(row, "municipio").toString();
    b.pais = r.value(row, "pais").toString();
    b.email = r.value(row, "email").toString();
    b.fone = r.value(row, "fone").toString();
    return b;
}

Params branchValues(const Branch& b)
{
    // Placeholder names match those in insert's and update's SQL. An empty numero is bound as a
    // null QVariant and stored as NULL. :codigo is left out, and each caller adds it.
    return { { ":razaosocial", b.razaosocial }, { ":fantasia", b.fantasia }, { ":cnpj", b.cnpj }, { ":cep", b.cep },
        { ":endereco", b.endereco }, { ":numero", b.numero ? QVariant(*b.numero) : QVariant() },
        { ":complemento", b.complemento }, { ":bairro", b.bairro }, { ":uf", b.uf }, { ":municipio", b.municipio },
        { ":pais", b.pais }, { ":email", b.email }, { ":fone", b.fone } };
}

} // namespace

// Both lookups key on codigo. The second one's label expression must stay identical to the one in
// codeNameOf, so that a label from codeNameOf can be fed back to idByCodeName.
BranchStore::BranchStore(const data::Database& db)
    : lookup_(db, "filial", "codigo", "fantasia")
    , byCodeName_(db, "filial", "codigo", "codigo || ' - ' || fantasia")
{
}

QStringList BranchStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> BranchStore::idByName(const QString& fantasia) const
{
    return lookup_.idByName(fantasia);
}

QString BranchStore::nameByCode(const QString& codigo) const
{
    // Text that does not parse to a whole number returns an empty string without querying the
    // database.
    const std::optional<qint64> code = data::parseWholeNumber(codigo);
    if (!code)
        return {};
    return data::Rows::fetch(
        lookup_.db(), "SELECT fantasia FROM filial WHERE codigo = :codigo", { { ":codigo", *code } })
        .firstText("fantasia");
}

QStringList BranchStore::codeNames() const
{
    return byCodeName_.names();
}

std::optional<qint64> BranchStore::idByCodeName(const QString& text) const
{
    return byCodeName_.idByName(text);
}

QString BranchStore::codeNameOf(qint64 codigo) const
{
    // Uses the same label expression as byCodeName_. The result is empty when no branch has that
    // code.
    return data::Rows::fetch(lookup_.db(),
        "SELECT codigo || ' - ' || fantasia AS nome FROM filial WHERE codigo = :codigo", { { ":codigo", codigo } })
        .firstText("nome");
}

QStringList BranchStore::compactCodeNames() const
{
    // Labels come in code order. The double cast writes the code as a whole number before the
    // dash, for example "7-CENTRO".
    return Rows::fetch(lookup_.db(), QString("SELECT %1 AS nome FROM filial ORDER BY codigo").arg(compactCodeName))
        .texts("nome");
}

std::optional<qint64> BranchStore::idByCompactCodeName(const QString& text) const
{
    // MIN makes the query return exactly one row, which is NULL when no label matches. Both sides
    // are upper-cased, so "7-centro" finds "7-CENTRO".
    const QVariant v = lookup_.db().scalar(
        QString("SELECT MIN(codigo) FROM filial WHERE UPPER(%1) = UPPER(:texto)").arg(compactCodeName),
        { { ":texto", text } });
    // A NULL or invalid result means no branch carries that label.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QString BranchStore::compactCodeNameOf(const QString& codeColumn)
{
    // Returns SQL text, not a value. codeColumn is spliced in as written, so it must be an
    // expression of the outer statement. For example, "t.codfilial" gives "(SELECT … FROM filial
    // WHERE codigo = t.codfilial)".
    return QString("(SELECT %1 FROM filial WHERE codigo = %2)").arg(compactCodeName, codeColumn);
}

data::ListStatement BranchStore::listStatement()
{
    using F = data::CellFormat;
    // The fourteen headers follow the fourteen SELECT columns one by one, and Numero is the only
    // number cell. The empty second member carries no parameters.
    return { "SELECT codigo, razaosocial, fantasia, cnpj, cep, endereco, numero, bairro, municipio, uf, pais, "
             "complemento, fone, email FROM filial ORDER BY codigo",
        {},
        { { "Filial", F::Text }, { "Razão Social", F::Text }, { "Fantasia", F::Text }, { "Cnpj", F::Text },
            { "Cep", F::Text }, { "Endereço", F::Text }, { "Numero", F::Number }, { "Bairro", F::Text },
            { "Municipio", F::Text }, { "Estado", F::Text }, { "Pais", F::Text }, { "Complemento", F::Text },
            { "Fone", F::Text }, { "E-mail", F::Text } } };
}

std::optional<Branch> BranchStore::get(qint64 codigo) const
{
    const Rows r = Rows::fetch(lookup_.db(), QString("SELECT %1 FROM filial WHERE codigo = :codigo").arg(branchColumns),
        { { ":codigo", codigo } });
    // Returns no Branch when no row has that code.
    if (r.isEmpty())
        return std::nullopt;
    return branchAt(r, 0);
}

qint64 BranchStore::insert(const Branch& b) const
{
    const data::Database& db = lookup_.db();
    // insertWithNewId hands the new code to the lambda, which writes the row, and then returns
    // that code. b.codigo is never read here.
    return data::insertWithNewId(db, "filial", "codigo", [&](qint64 id) {
        Params params { { ":codigo", id } };
        const Params values = branchValues(b);
        params.insert(params.end(), values.begin(), values.end());
        // The placeholder list is derived from the column list. "codigo, razaosocial, …" becomes
        // "codigo, :razaosocial, …", and the leading ":" in "(:%2)" gives ":codigo, :razaosocial,
        // …".
        db.exec(QString("INSERT INTO filial (%1) VALUES (:%2)")
                    .arg(branchColumns, QString(branchColumns).replace(", ", ", :")),
            params);
    });
}

void BranchStore::update(qint64 codigo, const Branch& b) const
{
    Params params = branchValues(b);
    // :codigo is appended last because it is only needed by the WHERE clause.
    params.push_back({ ":codigo", codigo });
    const int changed = lookup_.db().exec(
        "UPDATE filial SET razaosocial = :razaosocial, fantasia = :fantasia, cnpj = :cnpj, cep = :cep, "
        "endereco = :endereco, numero = :numero, complemento = :complemento, bairro = :bairro, uf = :uf, "
        "municipio = :municipio, pais = :pais, email = :email, fone = :fone WHERE codigo = :codigo",
        params);
    // Zero changed rows means the branch was deleted meanwhile. This is reported as a DbError, not
    // as a return value.
    if (changed == 0)
        throw data::DbError(QString("A filial %1 não existe mais.").arg(codigo));
}

} // namespace tramonel::people
