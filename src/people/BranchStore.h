#pragma once

#include "data/NameLookup.h"

namespace tramonel::people {

// Branches: code and trade name.
class BranchStore {
public:
    explicit BranchStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& fantasia) const;
    // Trade name of the branch whose code is typed; empty when the text is no code
    // or no branch has it.
    QString nameByCode(const QString& codigo) const;

    // Each branch as "code - trade name", by code: what the gatehouse screen offers.
    QStringList codesAndNames() const;
    // The code of the branch such a text names; 0 when none does.
    qint64 codeByCodeAndName(const QString& text) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
