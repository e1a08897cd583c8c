#pragma once

#include "data/InUse.h"
#include "data/ListStatement.h"
#include "data/NameLookup.h"

#include <QList>

namespace tramonel::finance {

// A bank as the account screen's list offers it: "code - name".
struct BankChoice {
    qint64 idbanco = 0;
    QString descricao;
};

// Banks, by name.
class BankStore {
public:
    explicit BankStore(const data::Database& db);

    // The bank screen's list: idbanco, banco.
    static data::ListStatement listStatement();
    // Every bank, by code.
    QList<BankChoice> choices() const;

    // Returns the identifier taken. An empty name is stored as none.
    qint64 insert(const QString& banco) const;
    // Deletes the bank unless accounts or bank transactions (in that order) still name it;
    // what names it is returned, and then nothing was deleted.
    data::InUse remove(qint64 idbanco) const;

    QStringList names() const;
    std::optional<qint64> idByName(const QString& name) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::finance
