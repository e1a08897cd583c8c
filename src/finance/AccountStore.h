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
    // The one account lookup. The entries show descriptions upper-cased while an account
    // keeps its agency and number as typed, so case does not count. With `idbanco` the
    // account is looked for among that bank's only (two banks may hold the same
    // description); lowest identifier wins.
    std::optional<Account> byName(const QString& descricao, qint64 idbanco = 0) const;
    std::optional<qint64> idByName(const QString& descricao, qint64 idbanco = 0) const;
    // The descriptions of the named bank's accounts.
    QStringList namesAtBank(const QString& banco) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::finance
