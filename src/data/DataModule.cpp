/*
 * Builds the shared listings of the bank-book screens and the SQL text of the transaction list.
 * The constructor only hands each QueryModel its statement and runs nothing. The transaction list
 * is opened later, either by Q_Lancamento on first use or by filterTransactions; both set
 * lancamentoUsed_, so that only one of them ever opens the unfiltered list. transactionListSql
 * joins the common select, an optional WHERE and an ORDER BY, and zeroPadded writes the SQL that
 * pads the displayed codes.
 */
#include "data/DataModule.h"

namespace tramonel::data {

namespace {

// Left-pads a whole-number column with zeros to `width` characters without ever
// cutting a longer number (lpad would). The expression is the program's own text.
QString zeroPadded(const QString& column, int width)
{
    // The double cast turns the number into its decimal digits as text, so LENGTH counts digits;
    // 20 characters fit any BIGINT with its sign.
    const QString digits = QString("CAST(CAST(%1 AS BIGINT) AS VARCHAR(20))").arg(column);
    // Example with width 4: the value 7 gives '7', whose length 1 is below 4, so SUBSTR('0000', 1,
    // 3) adds '000' and the result is '0007'; the value 12345 has length 5, so the ELSE branch
    // returns it whole.
    return QString("CASE WHEN LENGTH(%1) < %2 THEN SUBSTR('%3', 1, %2 - LENGTH(%1)) || %1 ELSE %1 END")
        .arg(digits)
        .arg(width)
        .arg(QString(width, '0'));
}

QString transactionListSelect()
{
    // A zero amount shows as 0 in both CREDITO and DEBITO. DESTINATARIO is NULL for any
    // destination type other than 1, 2 or 3, because the CASE has no ELSE.
    return "SELECT " + zeroPadded("t.idtransacoes", 4) + " AS idtransacoes, t.idtransacoes AS idtransacao, "
        + "t.descricao, t.data, " + zeroPadded("t.filial", 2) + " AS filial, f.fantasia, "
        + "b.idbanco, b.banco, c.idconta, c.descricao AS conta, t.iddestinatario, "
          "CASE WHEN t.tipodestinatario = 1 THEN "
          "(SELECT f1.fantasia FROM fornecedor f1 WHERE f1.idfornec = t.iddestinatario) "
          "WHEN t.tipodestinatario = 2 THEN 'Não Existe' "
          "WHEN t.tipodestinatario = 3 THEN "
          "(SELECT f2.nome FROM funcionario f2 WHERE f2.matricula = t.iddestinatario) END AS destinatario, "
          "o.descricao AS tipooperacao, "
          "CASE WHEN t.valor >= 0 THEN t.valor ELSE 0 END AS credito, "
          "CASE WHEN t.valor <= 0 THEN t.valor ELSE 0 END AS debito, "
          "t.valor "
          "FROM transacoes t "
          "LEFT JOIN filial f ON t.filial = f.codigo "
          "LEFT JOIN banco b ON t.banco = b.idbanco "
          "LEFT JOIN conta c ON t.conta = c.idconta "
          "LEFT JOIN tipooperacaobanco o ON t.tipooperacao = o.id "
          "LEFT JOIN tipopessoa p ON t.tipodestinatario = p.id";
}

} // namespace

TDataModule1::TDataModule1(Database shared, QObject* parent)
    : QObject(parent)
    , db_(std::move(shared))
    , destino_(db_, { "SELECT a.matricula AS id, a.nome AS nome, a.cpf AS cgc FROM funcionario a" })
    , banco_(db_, { "SELECT idbanco, banco FROM banco" })
    , conta_(db_, { "SELECT a.idconta, a.idbanco, a.agencia, a.conta, a.descricao, a.titular FROM conta a" })
    , transactions_(db_, { transactionListSql() })
    , filial_(db_,
          { "SELECT CAST(CAST(f.codigo AS BIGINT) AS VARCHAR(20)) || ' - ' || f.fantasia AS empresa, f.* FROM filial "
            "f" })
    , insert_(db_)
{
    // Set before anything is opened, so the list's first opening already reads in pages.
    transactions_.setPageSize(transactionPageSize);
}

QueryModel& TDataModule1::Q_Lancamento()
{
    // The flag decides, not whether the model is open: after filterTransactions has run, even when
    // its opening failed, this accessor never reopens the full unfiltered list.
    if (!lancamentoUsed_) {
        transactions_.open();
        lancamentoUsed_ = true;
    }
    return transactions_;
}

QString TDataModule1::transactionListSql(const QString& condition)
{
    // Newest identifier first; the date only breaks ties.
    return transactionListSql(condition, "t.idtransacoes DESC, t.data");
}

QString TDataModule1::transactionListSql(const QString& condition, const QString& order)
{
    QString sql = transactionListSelect();
    // A blank or whitespace-only condition adds no WHERE. Any other condition is appended exactly
    // as given.
    if (!condition.trimmed().isEmpty())
        sql += " WHERE " + condition;
    return sql + " ORDER BY " + order;
}

void TDataModule1::filterTransactions(const QString& condition, const Params& params)
{
    // Set before opening, so a failed open still stops Q_Lancamento from replacing the filtered,
    // closed list with the full one.
    lancamentoUsed_ = true;
    transactions_.open({ transactionListSql(condition), params });
}

} // namespace tramonel::data
