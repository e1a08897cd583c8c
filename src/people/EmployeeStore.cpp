/*
 * Reads and writes employee rows of table funcionario with named SQL parameters, and builds the
 * statements that the employee search and the payee list run. The SELECT in get and the INSERT in
 * insert both take their column list from one shared string. employeeValues binds every column
 * except the registration number, so insert and update use the same placeholders. Cells read back
 * become Employee fields through whole and the data conversion helpers, and a NULL leaves an
 * optional number empty. insertWithLicence inserts the employee first, then builds the licence
 * with the new registration number and inserts it, all inside one saveWithRetry call.
 */
#include "people/EmployeeStore.h"

#include "data/SqlValues.h"
#include "people/LicenceStore.h"

namespace tramonel::people {

using data::Params;
using data::Rows;

namespace {

// Sets the column order for both the SELECT in get and the INSERT in insert. The INSERT
// placeholder list is this string with ", " turned into ", :" and a leading ":", so "matricula,
// codfilial" becomes ":matricula, :codfilial". Each name therefore needs a matching bound
// parameter.
const QString employeeColumns = "matricula, codfilial, nome, funcao, cpf, rg, oe, dtnascimento, endereco, numero, "
                                "bairro, municipio, uf, fone, email, comisao";

// An empty optional is bound as an invalid QVariant, which is how a missing codfilial or numero is
// written as NULL.
QVariant orNull(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// Reverses orNull. A NULL or invalid cell gives nullopt. Any other value goes through toNumber and
// the cast to qint64 drops the fraction, so 12.9 would give 12.
std::optional<qint64> whole(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return qint64(data::toNumber(v));
}

Employee employeeAt(const Rows& r, int row)
{
    Employee e;
    // Unlike codfilial and numero, a NULL registration number falls back to 0 instead of staying
    // empty.
    e.matricula = whole(r.value(row, "matricula")).value_or(0);
    e.codfilial = whole(r.value(row, "codfilial"));
    e.nome = r.value(row, "nome").toString();
    e.funcao = r.value(row, "funcao").toString();
    e.cpf = r.value(row, "cpf").toString();
    e.rg = r.value(row, "rg").toString();
    e.oe = r.value(row, "oe").toString();
    e.dtnascimento = data::toDate(r.value(row, "dtnascimento"));
    e.endereco = r.value(row, "endereco").toString();
    e.numero = whole(r.value(row, "numero"));
    e.bairro = r.value(row, "bairro").toString();
    e.municipio = r.value(row, "municipio").toString();
    e.uf = r.value(row, "uf").toString();
    e.fone = r.value(row, "fone").toString();
    e.email = r.value(row, "email").toString();
    e.comisao = data::toNumber(r.value(row, "comisao"));
    return e;
}

// Every column but the registration number, as named parameters.
Params employeeValues(const Employee& e)
{
    // These names must match the placeholders in the UPDATE text and in the INSERT list built from
    // employeeColumns. Each caller adds :matricula itself.
    return { { ":codfilial", orNull(e.codfilial) }, { ":nome", e.nome }, { ":funcao", e.funcao }, { ":cpf", e.cpf },
        { ":rg", e.rg }, { ":oe", e.oe }, { ":dtnascimento", e.dtnascimento }, { ":endereco", e.endereco },
        { ":numero", orNull(e.numero) }, { ":bairro", e.bairro }, { ":municipio", e.municipio }, { ":uf", e.uf },
        { ":fone", e.fone }, { ":email", e.email }, { ":comisao", e.comisao } };
}

// A LIKE pattern for "begins with", the user's own % and _ taken literally.
QString prefixPattern(const QString& text)
{
    // The backslash is escaped first so the backslashes added for % and _ are not doubled again.
    // For example, "50%_A" becomes "50\%\_A%", which matches ESCAPE '\' in listStatement.
    QString escaped = text;
    escaped.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return escaped + '%';
}

} // namespace

// The lookup works over table funcionario, with matricula as id and nome as name. names and
// idByName pass straight to it, and its database handle serves every other query here.
EmployeeStore::EmployeeStore(const data::Database& db)
    : lookup_(db, "funcionario", "matricula", "nome")
{
}

QStringList EmployeeStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> EmployeeStore::idByName(const QString& nome) const
{
    return lookup_.idByName(nome);
}

std::optional<double> EmployeeStore::commission(qint64 matricula) const
{
    // COALESCE turns a NULL commission into 0, so only a missing employee row gives nullopt.
    const data::Rows r = data::Rows::fetch(lookup_.db(),
        "SELECT COALESCE(comisao, 0) AS comisao FROM funcionario WHERE matricula = :id", { { ":id", matricula } });
    if (r.isEmpty())
        return std::nullopt;
    return data::toNumber(r.value(0, "comisao"));
}

data::ListStatement EmployeeStore::listStatement(const EmployeeFilter& filter)
{
    // Criteria are tried in this order: registration number, name prefix, CPF prefix. The first
    // one present becomes the only WHERE condition, so a filter with both a number and a name
    // searches by number alone.
    QString where;
    Params params;
    if (filter.matricula) {
        where = "matricula = :matricula";
        params = { { ":matricula", *filter.matricula } };
    } else if (!filter.namePrefix.isEmpty()) {
        where = "nome LIKE :nome ESCAPE '\\'";
        params = { { ":nome", prefixPattern(filter.namePrefix) } };
    } else if (!filter.cpfPrefix.isEmpty()) {
        where = "cpf LIKE :cpf ESCAPE '\\'";
        params = { { ":cpf", prefixPattern(filter.cpfPrefix) } };
    } else {
        return {};
    }
    using F = data::CellFormat;
    // The header list below names the SELECT columns in the same order, entry for entry. A new
    // column needs an entry in both places.
    return { QString("SELECT matricula, codfilial, nome, cpf, rg, oe, dtnascimento, endereco, numero, bairro, "
                     "municipio, uf, fone, email, funcao FROM funcionario WHERE %1 ORDER BY nome, matricula")
                 .arg(where),
        params,
        { { "Matricula", F::Text }, { "CODFILIAL", F::Text, true }, { "Nome", F::Text }, { "Cpf", F::Text },
            { "Rg", F::Text }, { "Orgão Emissor", F::Text }, { "Data Nascimento", F::Date }, { "Endereço", F::Text },
            { "Numero", F::Text }, { "Bairro", F::Text }, { "Municipio", F::Text }, { "Estado", F::Text },
            { "Fone", F::Text }, { "E-mail", F::Text }, { "Função", F::Text } } };
}

std::optional<Employee> EmployeeStore::get(qint64 matricula) const
{
    const Rows r = Rows::fetch(lookup_.db(),
        QString("SELECT %1 FROM funcionario WHERE matricula = :matricula").arg(employeeColumns),
        { { ":matricula", matricula } });
    if (r.isEmpty())
        return std::nullopt;
    return employeeAt(r, 0);
}

qint64 EmployeeStore::insert(const Employee& e) const
{
    const data::Database& db = lookup_.db();
    // insertWithNewId hands the new registration number to the lambda. The lambda binds it as
    // :matricula ahead of the other values and writes the row under it.
    return data::insertWithNewId(db, "funcionario", "matricula", [&](qint64 id) {
        Params params { { ":matricula", id } };
        const Params values = employeeValues(e);
        params.insert(params.end(), values.begin(), values.end());
        db.exec(QString("INSERT INTO funcionario (%1) VALUES (:%2)")
                    .arg(employeeColumns, QString(employeeColumns).replace(", ", ", :")),
            params);
    });
}

void EmployeeStore::update(qint64 matricula, const Employee& e) const
{
    Params params = employeeValues(e);
    params.push_back({ ":matricula", matricula });
    // The exec result is read as the number of rows changed. 0 means no row had this registration
    // number, and that is reported as a DbError.
    const int changed = lookup_.db().exec(
        "UPDATE funcionario SET codfilial = :codfilial, nome = :nome, funcao = :funcao, cpf = :cpf, rg = :rg, "
        "oe = :oe, dtnascimento = :dtnascimento, endereco = :endereco, numero = :numero, bairro = :bairro, "
        "municipio = :municipio, uf = :uf, fone = :fone, email = :email, comisao = :comisao "
        "WHERE matricula = :matricula",
        params);
    if (changed == 0)
        throw data::DbError(QString("O funcionario %1 não existe mais.").arg(matricula));
}

SavedEmployee EmployeeStore::insertWithLicence(const Employee& e, const Licence& first) const
{
    const data::Database& db = lookup_.db();
    // Both inserts run inside one saveWithRetry call. The licence's codfuncionario is overwritten
    // with the number the employee insert just took, whatever first carried.
    return data::saveWithRetry(db, [&] {
        SavedEmployee saved;
        saved.matricula = insert(e);
        Licence l = first;
        l.codfuncionario = saved.matricula;
        saved.codhabilitacao = LicenceStore(db).insert(l);
        return saved;
    });
}

QString EmployeeStore::payeeSearchSql(bool byDocument)
{
    // byDocument only switches the searched column between cpf and nome. :texto is compared with
    // the upper-cased column, so its letters must be upper case to match.
    return QString("SELECT a.matricula AS id, a.nome AS nome, a.cpf AS cgc FROM funcionario a "
                   "WHERE UPPER(a.%1) LIKE :texto ORDER BY a.nome, a.matricula")
        .arg(byDocument ? "cpf" : "nome");
}

} // namespace tramonel::people
