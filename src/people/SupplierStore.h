#pragma once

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

// What still names a supplier; a supplier named anywhere is kept.
struct SupplierUse {
    qint64 fuelings = 0;
    qint64 expenses = 0;
    qint64 transactions = 0; // bank transactions paid to it
    bool any() const { return fuelings > 0 || expenses > 0 || transactions > 0; }
};

// Suppliers, by trade name ("A" active, "I" inactive).
class SupplierStore {
public:
    explicit SupplierStore(const data::Database& db);

    // The list's statement, columns in the list's order: idfornec, fantasia, razaosocial,
    // cnpj, situacao, cep, endereco, cidade, uf, pais.
    static QString listSql();

    std::optional<Supplier> get(qint64 idfornec) const;
    // Returns the identifier taken.
    qint64 insert(const Supplier& s) const;
    // False when there is no such supplier.
    bool update(qint64 idfornec, const Supplier& s) const;
    // Deletes the supplier unless something still names it; what names it is returned,
    // and then nothing was deleted.
    SupplierUse remove(qint64 idfornec) const;

    QStringList names() const;
    // The active ones only: what a new expense may name.
    QStringList activeNames() const;
    std::optional<qint64> idByName(const QString& fantasia) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
