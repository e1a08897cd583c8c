#pragma once

#include "data/ListStatement.h"

#include <QByteArray>
#include <QDate>

#include <optional>

namespace tramonel::upkeep {

// The scanned copy of a document, kept in the database so a backup or the shared server
// holds it with the rest.
struct ScannedFile {
    QString nome; // file name as chosen, without its folder
    QByteArray conteudo;
    bool operator==(const ScannedFile&) const = default;
};

struct VehicleDocument {
    qint64 codveiculo = 0;
    qint64 codtipodocumento = 0;
    QString numero;
    QDate dataemissao;
    QDate datavencimento;
    std::optional<double> valor;
    QString obs;
    std::optional<ScannedFile> arquivo;
    bool operator==(const VehicleDocument&) const = default;
};

// Vehicle documents and their types. A document's file is a PDF, JPEG or PNG of at most
// maxFileBytes; any other is refused (DbError naming the file) before anything is written.
class DocumentStore {
public:
    explicit DocumentStore(const data::Database& db);

    static constexpr qint64 maxFileBytes = 10 * 1024 * 1024;

    qint64 insert(const VehicleDocument& d) const;
    // Rewrites the document, its file included.
    void update(qint64 iddocumento, const VehicleDocument& d) const;
    std::optional<VehicleDocument> get(qint64 iddocumento) const;
    void remove(qint64 iddocumento) const;

    // The document types in stored order, and a type by name (lowest number wins).
    QStringList typeNames() const;
    std::optional<qint64> typeByName(const QString& tipodocumento) const;
    // The name of a type; "" when there is none.
    QString typeName(qint64 codtipodocumento) const;

    // "PDF", "JPEG" or "PNG" by the file's name and first bytes, which must agree; throws
    // otherwise, or when the file is too big.
    static QString fileType(const ScannedFile& file);

    // iddocumento, tipodocumento, numero, dataemissao, datavencimento, valor, obs,
    // nomearquivo of one vehicle's documents, latest expiry first; the files are not read.
    static data::ListStatement listStatement(qint64 codveiculo);

    // Joins `d` to the latest document with an expiry of vehicle `v` and type `t` (rows of
    // the enclosing statement; the highest number breaks a tie): a renewal hides the old one.
    static QString latestOfTypeJoin();

private:
    data::Database db_;
};

} // namespace tramonel::upkeep
