/*
 * Counts, for each kind of referring row, how many rows point at a registry row, and deletes that
 * row only when every count is zero. usesOf runs each count statement in the order of the
 * references. InUse keeps the counts aligned with their references, index by index, and listed()
 * relies on that to pair each count with its wording.
 */
#include "data/InUse.h"

#include <QStringList>

namespace tramonel::data {

InUse::InUse(std::vector<Reference> references, QList<qint64> counts)
    : references_(std::move(references))
    , counts_(std::move(counts))
{
}

bool InUse::any() const
{
    for (qint64 n : counts_)
        if (n > 0)
            return true;
    return false;
}

QString InUse::listed() const
{
    QStringList parts;
    for (qsizetype i = 0; i < counts_.size(); ++i) {
        const qint64 n = counts_.at(i);
        if (n <= 0)
            continue;
        const Reference& r = references_.at(std::size_t(i));
        // A count of exactly one uses `one` when it is given, else `many`. For counts {1, 0, 2}
        // this gives two parts, and the kind with zero is skipped.
        parts << (n == 1 && !r.one.isEmpty() ? r.one : r.many).arg(n);
    }
    // Zero or one part needs no joining. Three parts become "a, b e c".
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(", ") + " e " + last;
}

InUse usesOf(const Database& db, qint64 id, const std::vector<Reference>& references)
{
    const Params params { { ":id", id } };
    QList<qint64> counts;
    for (const Reference& r : references)
        counts << db.scalar(r.countSql, params).toLongLong();
    return InUse(references, counts);
}

InUse removeUnlessUsed(
    const Database& db, qint64 id, const std::vector<Reference>& references, const QString& deleteSql)
{
    Transaction tx(db);
    InUse use = usesOf(db, id, references);
    if (!use.any())
        db.exec(deleteSql, { { ":id", id } });
    // Committed either way: a refusal wrote nothing, and an inner rollback would doom a
    // transaction around this one.
    tx.commit();
    return use;
}

} // namespace tramonel::data
