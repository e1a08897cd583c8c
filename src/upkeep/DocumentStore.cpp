/*
 * Stores vehicle documents, each with an optional scanned file, in documentoveiculo, and reads
 * their types from tipodocumento. values turns a document into the named parameters that insert
 * and update share. Because values also validates the file through fileType, a refused file throws
 * before any statement runs. get reads a document back with its file, listStatement lists one
 * vehicle's documents without the file bytes, and latestOfTypeJoin is an SQL fragment that other
 * queries append.
 */
#include "upkeep/DocumentStore.h"

#include "data/NameLookup.h"
#include "data/Rows.h"
#include "upkeep/UpkeepValues.h"

#include <QFileInfo>

namespace tramonel::upkeep {

namespace {

// A file is given a type only when its lowered suffix is in suffixes and its content begins with
// signature.
struct KnownType {
    const char* type;
    QStringList suffixes;
    QByteArray signature;
};

// Adding a type needs both its suffixes, in lower case because the file's suffix is lowered before
// comparing, and the leading bytes its files must start with.
const KnownType knownTypes[] = {
    { "PDF", { "pdf" }, QByteArray("%PDF-") },
    { "JPEG", { "jpg", "jpeg" }, QByteArray("\xFF\xD8\xFF", 3) },
    { "PNG", { "png" }, QByteArray("\x89PNG\r\n\x1A\n", 8) },
};

// A fresh lookup is built on each call; typeNames and typeByName both read through it.
data::NameLookup types(const data::Database& db)
{
    return { db, "tipodocumento", "codtipodocumento", "tipodocumento" };
}

// :id must stay the first entry, because insert overwrites params.front() with the new id;
// fileType runs here, so building the parameters is what validates the file.
data::Params values(qint64 id, const VehicleDocument& d)
{
    // Without a file, the name and type are bound as empty strings and the content as a null of
    // byte-array type, which clears any file stored before.
    const bool file = d.arquivo.has_value();
    return { { ":id", id }, { ":codveiculo", d.codveiculo }, { ":tipo", d.codtipodocumento }, { ":numero", d.numero },
        { ":emissao", d.dataemissao }, { ":vencimento", d.datavencimento }, { ":valor", orNull(d.valor) },
        { ":obs", d.obs }, { ":nome", file ? d.arquivo->nome : QString() },
        { ":tipoarquivo", file ? DocumentStore::fileType(*d.arquivo) : QString() },
        { ":arquivo", file ? QVariant(d.arquivo->conteudo) : QVariant(QMetaType(QMetaType::QByteArray)) } };
}

} // namespace

DocumentStore::DocumentStore(const data::Database& db)
    : db_(db)
{
}

QString DocumentStore::fileType(const ScannedFile& file)
{
    // Size is checked before type, so a file over maxFileBytes (10 * 1024 * 1024 bytes, the "10
    // MB" of the message) is refused even when its type is known.
    if (file.conteudo.size() > maxFileBytes)
        throw data::DbError(QString("O arquivo \"%1\" passa de 10 MB e não foi anexado.").arg(file.nome));
    // The suffix is lowered so that "SCAN.PDF" matches "pdf"; suffix and signature must agree, so
    // a PNG renamed to .pdf is refused.
    const QString suffix = QFileInfo(file.nome).suffix().toLower();
    for (const KnownType& t : knownTypes)
        if (t.suffixes.contains(suffix) && file.conteudo.startsWith(t.signature))
            return t.type;
    throw data::DbError(QString("O arquivo \"%1\" não é um PDF, JPEG ou PNG e não foi anexado.").arg(file.nome));
}

qint64 DocumentStore::insert(const VehicleDocument& d) const
{
    // The parameters are built, and the file checked, once before insertWithNewId; the lambda
    // copies them and replaces only the :id value with the id it is given.
    const data::Params checked = values(0, d);
    return data::insertWithNewId(db_, "documentoveiculo", "iddocumento", [&](qint64 id) {
        data::Params params = checked;
        params.front().second = id;
        db_.exec("INSERT INTO documentoveiculo (iddocumento, codveiculo, codtipodocumento, numero, dataemissao,"
                 " datavencimento, valor, obs, nomearquivo, tipoarquivo, arquivo) VALUES (:id, :codveiculo, :tipo,"
                 " :numero, :emissao, :vencimento, :valor, :obs, :nome, :tipoarquivo, :arquivo)",
            params);
    });
}

void DocumentStore::update(qint64 iddocumento, const VehicleDocument& d) const
{
    // Every column is rewritten, the file included, so updating with a document that has no file
    // removes the stored one.
    db_.exec("UPDATE documentoveiculo SET codveiculo = :codveiculo, codtipodocumento = :tipo, numero = :numero,"
             " dataemissao = :emissao, datavencimento = :vencimento, valor = :valor, obs = :obs,"
             " nomearquivo = :nome, tipoarquivo = :tipoarquivo, arquivo = :arquivo WHERE iddocumento = :id",
        values(iddocumento, d));
}

std::optional<VehicleDocument> DocumentStore::get(qint64 iddocumento) const
{
    // tipoarquivo is not read back; the type can be recomputed from the name and bytes.
    const data::Rows r = data::Rows::fetch(db_,
        "SELECT codveiculo, codtipodocumento, numero, dataemissao, datavencimento, valor, obs, nomearquivo, arquivo"
        " FROM documentoveiculo WHERE iddocumento = :id",
        { { ":id", iddocumento } });
    // An unknown id gives nullopt rather than a blank document.
    if (r.isEmpty())
        return std::nullopt;
    // The fields follow VehicleDocument's declaration order; missing ids become 0, and the file is
    // filled in only when its column is not null.
    VehicleDocument d { r.id(0, "codveiculo").value_or(0), r.id(0, "codtipodocumento").value_or(0), r.text(0, "numero"),
        r.date(0, "dataemissao"), r.date(0, "datavencimento"), r.number(0, "valor"), r.text(0, "obs"), std::nullopt };
    if (!r.value(0, "arquivo").isNull())
        d.arquivo = ScannedFile { r.text(0, "nomearquivo"), r.value(0, "arquivo").toByteArray() };
    return d;
}

void DocumentStore::remove(qint64 iddocumento) const
{
    db_.exec("DELETE FROM documentoveiculo WHERE iddocumento = :id", { { ":id", iddocumento } });
}

QStringList DocumentStore::typeNames() const
{
    return types(db_).names();
}

std::optional<qint64> DocumentStore::typeByName(const QString& tipodocumento) const
{
    return types(db_).idByName(tipodocumento);
}

QString DocumentStore::typeName(qint64 codtipodocumento) const
{
    return db_
        .scalar("SELECT tipodocumento FROM tipodocumento WHERE codtipodocumento = :id", { { ":id", codtipodocumento } })
        .toString();
}

data::ListStatement DocumentStore::listStatement(qint64 codveiculo)
{
    // The file bytes are not selected, so listing does not load them; the eight column formats
    // line up, one for one, with the eight selected columns.
    return { "SELECT d.iddocumento, t.tipodocumento, d.numero, d.dataemissao, d.datavencimento, d.valor, d.obs,"
             " d.nomearquivo FROM documentoveiculo d"
             " LEFT JOIN tipodocumento t ON t.codtipodocumento = d.codtipodocumento"
             " WHERE d.codveiculo = :veiculo ORDER BY d.datavencimento DESC, d.iddocumento DESC",
        { { ":veiculo", codveiculo } },
        { { "Código", data::CellFormat::Integer }, { "Documento" }, { "Número" }, { "Emissão", data::CellFormat::Date },
            { "Vencimento", data::CellFormat::Date }, { "Valor", data::CellFormat::Money }, { "Observação" },
            { "Arquivo" } } };
}

QString DocumentStore::latestOfTypeJoin()
{
    // The enclosing statement must alias the vehicle as v and the type as t. The subquery picks a
    // single id, so each vehicle and type pair joins to at most one document, and a pair with no
    // dated document is dropped by the inner join.
    return " JOIN documentoveiculo d ON d.iddocumento = (SELECT n.iddocumento FROM documentoveiculo n"
           " WHERE n.codveiculo = v.codveiculo AND n.codtipodocumento = t.codtipodocumento"
           " AND n.datavencimento IS NOT NULL ORDER BY n.datavencimento DESC, n.iddocumento DESC LIMIT 1)";
}

} // namespace tramonel::upkeep
