#pragma once

#include "data/ListStatement.h"
#include "data/NameLookup.h"

#include <optional>
#include <vector>

namespace tramonel::people {

// A branch row (table filial) with the values already read.
struct Branch {
    qint64 codigo = 0; // ignored by insert: taken when saving
    QString razaosocial;
    QString fantasia;
    QString cnpj;
    QString cep;
    QString endereco;
    std::optional<double> numero;
    QString complemento;
    QString bairro;
    QString uf;
    QString municipio;
    QString pais;
    QString email;
    QString fone; // as stored: area code, "-", number

    bool operator==(const Branch&) const = default;
};

// Branches: the registry, and the code and trade name other screens look up.
class BranchStore {
public:
    explicit BranchStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& fantasia) const;
    // Trade name of the branch whose code is typed; empty when the text is no code
    // or no branch has it.
    QString nameByCode(const QString& codigo) const;

    // Branches as "code - trade name", the way the vehicle lists show them, and back.
    QStringList codeNames() const;
    std::optional<qint64> idByCodeName(const QString& text) const;
    // "code - trade name" of the branch with that code; empty when there is none.
    QString codeNameOf(qint64 codigo) const;
    // Branches as "code-trade name", without spaces, the way the bank-transaction entry
    // shows them, and back, in any case.
    QStringList compactCodeNames() const;
    std::optional<qint64> idByCompactCodeName(const QString& text) const;
    // The "code-trade name" of the branch whose code `codeColumn` holds, as a scalar
    // subquery for a statement over another table; null when no branch has it.
    static QString compactCodeNameOf(const QString& codeColumn);
    // Every branch, by code, in the branch screen's column order.
    static data::ListStatement listStatement();
    std::optional<Branch> get(qint64 codigo) const;
    qint64 insert(const Branch& b) const;
    // Throws DbError when there is no such branch any more.
    void update(qint64 codigo, const Branch& b) const;

private:
    data::NameLookup lookup_;
    data::NameLookup byCodeName_;
};

} // namespace tramonel::people
