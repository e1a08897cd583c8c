#pragma once

#include "data/Conexao.h"
#include "data/QueryModel.h"

#include <QObject>

namespace tramonel::data {

// The shared listings of the bank-book screens and their reports, on the program's one
// connection. Created by the application after the screens, without running anything:
// the transaction list runs when it is first asked for, and reads its rows a page at a
// time (it holds every bank transaction of the firm).
class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(Database shared, QObject* parent = nullptr);

    const Database& database() const { return db_; }

    QueryModel& Q_Destino() { return destino_; } // employees as payees: ID, NOME, CGC
    QueryModel& Q_Banco() { return banco_; } // IDBANCO, BANCO
    QueryModel& Q_Conta() { return conta_; } // IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO, TITULAR
    // Opened on first use; throws DbError when that opening fails.
    QueryModel& Q_Lancamento();
    QueryModel& Q_Filial() { return filial_; } // EMPRESA ("code - trade name") and the branch's columns
    // The write statement of the transaction screens.
    Query& Q_Insert() { return insert_; }

    // The transaction list: the joined columns below, then "WHERE <condition>" when one
    // is given (values bound through `params`), newest identifier first.
    //   IDTRANSACOES (zero-padded to at least 4, never cut), IDTRANSACAO (the full
    //   identifier: address rows by it), DESCRICAO, DATA, FILIAL (padded to 2), FANTASIA,
    //   IDBANCO, BANCO, IDCONTA, CONTA, IDDESTINATARIO, DESTINATARIO, TIPOOPERACAO,
    //   CREDITO (amount when >= 0, else 0), DEBITO (amount when <= 0, else 0), VALOR.
    // Columns of the condition use the aliases t (transacoes), f (filial), b (banco),
    // c (conta), o (tipooperacaobanco), p (tipopessoa).
    static QString transactionListSql(const QString& condition = {});
    // The same columns and condition in another order (the report's, by bank and account).
    static QString transactionListSql(const QString& condition, const QString& order);
    // Runs the list again with a condition; a failure leaves it closed (empty).
    void filterTransactions(const QString& condition, const Params& params);
    // Rows of the transaction list read per page.
    static constexpr int transactionPageSize = 200;

private:
    Database db_;
    QueryModel destino_;
    QueryModel banco_;
    QueryModel conta_;
    QueryModel transactions_;
    bool lancamentoUsed_ = false;
    QueryModel filial_;
    Query insert_;
};

} // namespace tramonel::data
