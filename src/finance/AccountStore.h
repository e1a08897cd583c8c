#pragma once

#include "data/InUse.h"
#include "data/ListStatement.h"
#include "data/NameLookup.h"

namespace tramonel::finance {

struct Account {
    qint64 idconta = 0;
    QVariant idbanco; // null when the account names no bank
};

// A new account as the account screen gathers it.
struct NewAccount {
    qint64 idbanco = 0;
    QString agencia;
    QString conta;
    QString titular;
};

// Bank accounts, by description.
class AccountStore {
public:
    explicit AccountStore(const data::Database& db);

    // The account screen's list: idconta, descricaobanco ("code - name"), agencia, conta,
    // descricao, titular, idbanco, banco; accounts of a bank that no longer exists are left out.
    static data::ListStatement listStatement();
    // What the entries show and look an account up by: "AG:0001 CONTA:12345-6", the
    // agency and number exactly as typed.
    static QString description(const QString& agencia, const QString& conta);

    // Returns the identifier taken.
    qint64 insert(const NewAccount& a) const;
    // Deletes the account unless bank transactions or fuelings (in that order) still name
    // it; what names it is returned, and then nothing was deleted.
    data::InUse remove(qint64 idconta) const;

    QStringList names() const;
    std::optional<qint64> idByName(const QString& descricao) const;
    // Among the named bank's accounts (every bank's for 0): the same description may exist at
    // two banks.
    std::optional<qint64> idByName(const QString& descricao, qint64 idbanco) const;
    // The descriptions of the named bank's accounts.
    QStringList namesAtBank(const QString& banco) const;
    std::optional<Account> byName(const QString& descricao) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::finance
