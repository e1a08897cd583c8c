/*
 * Registry rows and transactions for the bank book tests, plus a reader for stored transactions.
 * `seedFinance` builds branches, banks, accounts, operations, a supplier and an employee through
 * `Fixture`, with the ids in `FinanceIds`. `transaction` inserts a row directly, and its defaults
 * point at those seeded ids. `storedTransaction` reads one row back and converts each value to a
 * fixed type, so a test can compare the whole row.
 */
#pragma once

#include "data/Database.h"
#include "support/Fixture.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace tramonel::test {

// Registry rows the bank book refers to. Two banks hold an account of the same
// description; names carry apostrophes, which are data.
struct FinanceNames {
    // `seedFinance` names branch 1 only "MATRIZ"; this text puts the branch number and its name
    // together.
    static inline const QString matriz = "1-MATRIZ";
    static inline const QString filial = "2-FILIAL D'OESTE";
    static inline const QString banco = "BANCO D'AREIA";
    static inline const QString outroBanco = "OUTRO BANCO";
    // Seeded at both banks (`idConta` and `idContaOutroBanco`), so a lookup by description alone
    // cannot tell the two apart.
    static inline const QString conta = "AG:0001 CONTA:12345";
    static inline const QString outraConta = "AG:0002 CONTA:999";
    static inline const QString debito = "PAGAMENTO TESTE";
    static inline const QString credito = "DEPOSITO TESTE";
    static inline const QString fornecedor = "POSTO D'ÁGUA";
    static inline const QString cnpj = "12345678000199";
    static inline const QString funcionario = "JOÃO D'ÁVILA";
    static inline const QString cpf = "98765432100";
};

// Ids are per table, so equal values do not clash: `idOutroBanco` and `idConta` are both 4, and
// `idFornecedor` and `idContaOutroBanco` are both 5.
enum FinanceIds : int {
    idBanco = 3,
    idOutroBanco = 4,
    idConta = 4, // at idBanco
    idContaOutroBanco = 5, // same description, at idOutroBanco
    idOutraConta = 6, // at idBanco
    idDebito = 901,
    idCredito = 902,
    idFornecedor = 5,
    idOutroFornecedor = 6,
    idFuncionario = 12,
};

inline void seedFinance(const data::Database& db)
{
    using N = FinanceNames;
    Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.branch(2).name("FILIAL D'OESTE");
    f.bank(idBanco).name(N::banco);
    f.bank(idOutroBanco).name(N::outroBanco);
    f.account(idConta).bank(idBanco).name(N::conta);
    f.account(idContaOutroBanco).bank(idOutroBanco).name(N::conta);
    f.account(idOutraConta).bank(idBanco).name(N::outraConta);
    // The sign is the only thing that separates the debit operation from the credit one.
    f.operation(idDebito).name(N::debito).sign("-");
    f.operation(idCredito).name(N::credito).sign("+");
    f.supplier(idFornecedor).name(N::fornecedor).set("cnpj", N::cnpj);
    // A second supplier with a different CNPJ, so a test can check that the right one is picked.
    f.supplier(idOutroFornecedor).name("OUTRO POSTO").set("cnpj", "11111111000111");
    f.employee(idFuncionario).name(N::funcionario).set("cpf", N::cpf);
}

// A stored transaction, with only what a test names.
inline void transaction(const data::Database& db, qint64 id, const QDateTime& when, double valor,
    qint64 banco = idBanco, qint64 conta = idConta, qint64 operacao = idDebito, qint64 filial = 1)
{
    // The recipient id is always 0, the recipient type NULL and the description 'TESTE'; the
    // caller sets only id, date, amount, bank, account, operation and branch.
    db.exec("INSERT INTO transacoes (idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario, valor, "
            "data, descricao, tipooperacao) VALUES (:id, :filial, :banco, :conta, 0, NULL, :valor, :data, 'TESTE', "
            ":op)",
        { { ":id", id }, { ":filial", filial }, { ":banco", banco }, { ":conta", conta }, { ":valor", valor },
            { ":data", when }, { ":op", operacao } });
}

// One stored transaction as column -> value, dates as date-times and amounts as numbers.
inline QVariantMap storedTransaction(const data::Database& db, qint64 id)
{
    // If no row has that id, an empty map is returned.
    QVariantMap row;
    QSqlQuery q = db.query("SELECT filial, banco, conta, iddestinatario, tipodestinatario, valor, data, descricao, "
                           "tipooperacao FROM transacoes WHERE idtransacoes = :id",
        { { ":id", id } });
    if (!q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        // Keys are lower-cased, so they match whatever case the driver reports for column names.
        const QString name = r.fieldName(i).toLower();
        QVariant v = q.value(i);
        // A NULL stays an invalid `QVariant`, so it never becomes 0 or an empty text.
        if (v.isNull())
            v = QVariant();
        else if (name == "data")
            v = v.typeId() == QMetaType::QString ? QDateTime::fromString(v.toString(), "yyyy-MM-dd HH:mm:ss")
                                                 : v.toDateTime();
        else if (name == "descricao")
            v = v.toString();
        else
            v = v.toDouble();
        row.insert(name, v);
    }
    return row;
}

} // namespace tramonel::test
