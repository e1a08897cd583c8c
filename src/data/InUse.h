#pragma once

#include "data/Database.h"

#include <QList>
#include <QString>

#include <vector>

namespace tramonel::data {

// One kind of row that may refer to a registry row: the statement counting them (the
// registry row's identifier bound as :id) and how a refusal names them, "%1" standing for
// the count ("%1 abastecimento(s)"; `one`, when given, for exactly one: "%1 viagem").
struct Reference {
    QString countSql;
    QString many;
    QString one = {};
};

// What still refers to a row, kind by kind in the order of its references. A row referred
// to anywhere is kept.
class InUse {
public:
    InUse() = default;
    InUse(std::vector<Reference> references, QList<qint64> counts);

    bool any() const;
    QList<qint64> counts() const { return counts_; }
    // The kinds that have rows, named with their counts, the last joined by " e ":
    // "1 abastecimento(s), 2 despesa(s) de viagem e 1 transação(ões) bancária(s)".
    QString listed() const;

private:
    std::vector<Reference> references_;
    QList<qint64> counts_;
};

// Counts what refers to the row `id`.
InUse usesOf(const Database& db, qint64 id, const std::vector<Reference>& references);
// Deletes the row `id` by `deleteSql` (:id bound) unless something refers to it, counting
// and deleting in one transaction; what refers to it comes back, and then nothing was deleted.
InUse removeUnlessUsed(
    const Database& db, qint64 id, const std::vector<Reference>& references, const QString& deleteSql);

} // namespace tramonel::data
