#pragma once

#include "data/Database.h"
#include "data/ListStatement.h"
#include "data/Rows.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tramonel::finance {

// Kinds of payee, as the entry screen counts them (tipopessoa holds 1, 2, 3).
enum class PayeeKind { Supplier = 0, Client = 1, Employee = 2 };

// A manual bank transaction as the entry screen gathered it: names as chosen or typed,
// the amount already read and without sign (the operation gives the sign).
struct Transaction {
    QString filial; // "code-trade name"
    QString banco;
    QString conta; // account description, looked up among the bank's accounts
    QString operacao; // operation type description
    QString tipoPessoa; // payee type description ("FORNECEDOR", ...)
    qint64 iddestinatario = 0; // 0: no payee
    double valor = 0;
    QString descricao;
};

// A stored transaction as the entry screen shows it for a rewrite.
struct StoredTransaction {
    qint64 idtransacoes = 0;
    QString filial; // "code-trade name"; empty when the branch is unknown
    QString banco;
    QString conta;
    QString operacao;
    QString tipoPessoa;
    PayeeKind kind = PayeeKind::Supplier;
    qint64 iddestinatario = 0;
    QString destinatario; // payee name; empty without payee
    QString documento; // the payee's CNPJ or CPF
    double valor = 0; // without sign
    QString descricao;
    QDateTime data;
};

// What the bank book lists. A period covers whole days: from the first instant of `from`
// to the last of `to`.
struct TransactionFilter {
    enum class Kind {
        Everything, // every transaction, as the list first shows
        Period, // "Todos"
        OperationType, // one operation type inside the period
        Identifier, // one transaction, whatever its date
        Branch, // one branch's transactions, whatever their date
    };
    Kind kind = Kind::Everything;
    QDate from;
    QDate to;
    QString operacao;
    qint64 id = 0;
    qint64 filial = 0;

    static TransactionFilter everything() { return {}; }
    static TransactionFilter period(const QDate& from, const QDate& to);
    static TransactionFilter operationType(const QDate& from, const QDate& to, const QString& operacao);
    static TransactionFilter identifier(qint64 id);
    static TransactionFilter branch(qint64 codigo);
};

struct TransactionTotals {
    qint64 rows = 0;
    double credito = 0;
    double debito = 0;
    double saldo = 0;
};

// Bank transactions: the manual entry's writes, the bank book's listings and the
// lists the entry chooses from. Each save is one database transaction.
class TransactionStore {
public:
    explicit TransactionStore(const data::Database& db);

    // Writes a new transaction stamped `when` and returns the identifier used (taken
    // inside the save; another workstation may have taken the one shown meanwhile).
    qint64 insert(const Transaction& t, const QDateTime& when = now()) const;
    // Rewrites a transaction; its date stays. False when there is no such transaction.
    bool update(qint64 id, const Transaction& t) const;
    // False when there is no such transaction.
    bool remove(qint64 id) const;
    std::optional<StoredTransaction> get(qint64 id) const;

    // The identifier a new transaction is expected to get, as the header shows it.
    QString nextIdText() const;
    static QString idText(qint64 id); // twelve digits, zero-padded

    // Drop-down lists, in identifier order.
    QStringList bankNames() const;
    QStringList operationNames() const;
    QStringList payeeKindNames() const; // upper case
    // The kind a payee type description names; nothing for an unknown text.
    static std::optional<PayeeKind> payeeKind(const QString& descricao);

    // Payees whose name (or document) contains the text, any case: ID, NOME, CGC.
    // Clients have no table: always empty.
    data::Rows payees(PayeeKind kind, const QString& text, bool byDocument = false) const;
    // The statement behind payees(), for a grid's model; none for clients.
    static std::optional<data::ListStatement> payeeStatement(PayeeKind kind, const QString& text, bool byDocument);

    // The bank book: the listing of a filter, newest identifier first, and its totals
    // computed by the database.
    static data::ListStatement listStatement(const TransactionFilter& filter);
    // The same rows sorted by bank, account, then the listing's order: the report's, with
    // the titles of its headings (amounts as plain numbers) over the fields it exports.
    static data::ListStatement reportStatement(const TransactionFilter& filter);
    TransactionTotals totals(const TransactionFilter& filter) const;

    static QDateTime now(); // to the second

private:
    struct Resolved;
    Resolved resolve(const Transaction& t) const;

    data::Database db_;
};

} // namespace tramonel::finance
