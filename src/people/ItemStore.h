#pragma once

#include "data/ListStatement.h"
#include "data/NameLookup.h"

namespace tramonel::people {

// Expense items, by name.
class ItemStore {
public:
    explicit ItemStore(const data::Database& db);

    // The list's statement: iditem, item, codfornec, valor.
    static data::ListStatement listStatement();

    // The item's name; nothing when there is no such item.
    std::optional<QString> get(qint64 iditem) const;
    // Returns the identifier taken. An empty name is stored as none.
    qint64 insert(const QString& item) const;
    // False when there is no such item.
    bool update(qint64 iditem, const QString& item) const;

    QStringList names() const;
    std::optional<qint64> idByName(const QString& name) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
