#pragma once

#include "data/InUse.h"
#include "data/ListStatement.h"
#include "data/NameLookup.h"

namespace tramonel::people {

// A supplier as its registration screen holds it.
struct Supplier {
    QString razaosocial;
    QString fantasia;
    QString cnpj;
    bool ativo = true;
    QString cep;
    QString endereco;
    QString cidade;
    QString pais;
    QString uf;

    bool operator==(const Supplier&) const = default;
};

// Suppliers, by trade name ("A" active, "I" inactive).
class SupplierStore {
public:
    explicit SupplierStore(const data::Database& db);

    // The list's statement, columns in the list's order: idfornec, fantasia, razaosocial,
    // cnpj, situacao, cep, endereco, cidade, uf, pais.
    static data::ListStatement listStatement();

    std::optional<Supplier> get(qint64 idfornec) const;
    // Returns the identifier taken.
    qint64 insert(const Supplier& s) const;
    // False when there is no such supplier.
    bool update(qint64 idfornec, const Supplier& s) const;
    // Deletes the supplier unless fuelings or trip expenses (in that order) still name it;
    // what names it is returned, and then nothing was deleted.
    data::InUse remove(qint64 idfornec) const;

    QStringList names() const;
    // The active ones only: what a new expense may name.
    QStringList activeNames() const;
    std::optional<qint64> idByName(const QString& fantasia) const;
    // Suppliers whose trade name (or CNPJ) holds the text bound as :texto, upper case
    // between '%', in any case; by name: id, nome, cgc. The bank-transaction entry's payee list.
    static QString payeeSearchSql(bool byDocument);

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
