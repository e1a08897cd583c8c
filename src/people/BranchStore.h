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

    // Branches as "code - trade name", the way the vehicle lists show them, and back.
    QStringList codeNames() const;
    std::optional<qint64> idByCodeName(const QString& text) const;
    // "code - trade name" of the branch with that code; empty when there is none.
    QString codeNameOf(qint64 codigo) const;
    // A branch code typed as a filter: nothing for an empty box, false when the text is
    // not a whole number (the caller warns and sends nothing).
    static bool readCode(const QString& text, std::optional<qint64>& code);

private:
    data::NameLookup lookup_;
    data::NameLookup byCodeName_;
};

} // namespace tramonel::people
