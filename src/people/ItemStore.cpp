/*
 * Reads and writes expense items in the item table. Name lists and id-by-name lookups go through a
 * NameLookup bound to the table's iditem and item columns. Single-row reads and writes use the
 * lookup's database directly.
 */
#include "people/ItemStore.h"

namespace tramonel::people {

ItemStore::ItemStore(const data::Database& db)
    : lookup_(db, "item", "iditem", "item")
{
}

data::ListStatement ItemStore::listStatement()
{
    // Ordering by iditem keeps items in number order, so new ones land at the end.
    return { "SELECT iditem, item, codfornec, valor FROM item ORDER BY iditem" };
}

std::optional<QString> ItemStore::get(qint64 iditem) const
{
    const data::Rows r
        = data::Rows::fetch(lookup_.db(), "SELECT item FROM item WHERE iditem = :id", { { ":id", iditem } });
    // No row means the id is unknown, which callers such as the editor's opener turn into a
    // refusal.
    if (r.isEmpty())
        return std::nullopt;
    return r.firstText("item");
}

qint64 ItemStore::insert(const QString& item) const
{
    const data::Database& db = lookup_.db();
    // nextId runs inside the lambda, so every run of the save takes a fresh number.
    return data::saveWithRetry(db, [&] {
        const qint64 id = data::nextId(db, "item", "iditem");
        db.exec("INSERT INTO item (iditem, item) VALUES (:id, :item)", { { ":id", id }, { ":item", item } });
        return id;
    });
}

bool ItemStore::update(qint64 iditem, const QString& item) const
{
    // The count of rows changed becomes the result: 0, and so false, when the id no longer exists.
    return lookup_.db().exec(
               "UPDATE item SET item = :item WHERE iditem = :id", { { ":item", item }, { ":id", iditem } })
        > 0;
}

QStringList ItemStore::names() const
{
    return lookup_.names();
}

std::optional<qint64> ItemStore::idByName(const QString& name) const
{
    return lookup_.idByName(name);
}

} // namespace tramonel::people
