/*
 * Keeps bank transactions in the transacoes table: the entry screen's writes, the bank book's
 * statements and totals, and the name lists the entry picks from. Writes arrive with names, not
 * keys. resolve turns branch, bank, account, operation and payee type into identifiers, and the
 * operation signs the amount, so stored amounts carry a sign while get returns the magnitude.
 * condition turns a TransactionFilter into a WHERE fragment plus bound parameters, shared by the
 * listing, the report and the totals. Inserts and updates run inside saveWithRetry, resolving
 * again on each attempt.
 */
#include "finance/TransactionStore.h"

#include "data/DataModule.h"
#include "data/SqlValues.h"
#include "finance/AccountStore.h"
#include "finance/BankStore.h"
#include "finance/OperationTypeStore.h"

#include <cmath>

namespace tramonel::finance {

using data::Database;
using data::Params;
using data::Rows;

namespace {

// Branches as the drop-down shows them: "code-trade name".
const QString branchText = QStringLiteral("CAST(CAST(codigo AS BIGINT) AS VARCHAR(20)) || '-' || fantasia");

// The payee kinds the entry screen knows, in its order.
const QStringList payeeKinds { QStringLiteral("FORNECEDOR"), QStringLiteral("CLIENTE"), QStringLiteral("FUNCIONARIO") };

// The rows of a filter. For a listing, the period picks identifiers, which the
// listing then walks in its own order (newest first) without sorting whole rows; sums
// read the period straight from the date index.
QString condition(const TransactionFilter& f, Params& params, bool listing)
{
    using K = TransactionFilter::Kind;
    // Pushes its two parameters every time it runs, so each case calls it at most once.
    const auto period = [&] {
        // Whole days: up to, not including, the first instant of the day after the last.
        params.push_back({ ":p_data1", QDateTime(f.from, QTime(0, 0)) });
        // Example: from and to on the same day give [that day 00:00, next day 00:00), so a row
        // stamped 23:59:59 that day is in and one at the following midnight is out.
        params.push_back({ ":p_data2", QDateTime(f.to.addDays(1), QTime(0, 0)) });
        // The listing form filters identifiers through a subquery on a second alias; the totals
        // form compares t.data directly.
        return listing ? QStringLiteral("t.idtransacoes IN (SELECT k.idtransacoes FROM transacoes k "
                                        "WHERE k.data >= :p_data1 AND k.data < :p_data2)")
                       : QStringLiteral("t.data >= :p_data1 AND t.data < :p_data2");
    };
    switch (f.kind) {
    case K::Everything:
        // Empty means no condition; totals then leaves out WHERE altogether.
        return {};
    case K::Period:
        return period();
    case K::OperationType: {
        const QString p = period();
        params.push_back({ ":p_operacao", f.operacao });
        return p + " AND t.tipooperacao IN (SELECT o2.id FROM tipooperacaobanco o2 WHERE o2.descricao = :p_operacao)";
    }
    case K::Identifier:
        params.push_back({ ":p_idtransacoes", f.id });
        return QStringLiteral("t.idtransacoes = :p_idtransacoes");
    case K::Branch:
        params.push_back({ ":p_filial", f.filial });
        return QStringLiteral("t.filial = :p_filial");
    }
    // Reached only for a kind value outside the enum.
    return {};
}

QVariant orNull(const std::optional<qint64>& v)
{
    // An empty optional binds a null value, not 0.
    return v ? QVariant(*v) : QVariant();
}

} // namespace

TransactionFilter TransactionFilter::period(const QDate& from, const QDate& to)
{
    TransactionFilter f;
    f.kind = Kind::Period;
    f.from = from;
    f.to = to;
    return f;
}

TransactionFilter TransactionFilter::operationType(const QDate& from, const QDate& to, const QString& operacao)
{
    // Built on a period so the dates keep their meaning; only kind and operation change.
    TransactionFilter f = period(from, to);
    f.kind = Kind::OperationType;
    f.operacao = operacao;
    return f;
}

TransactionFilter TransactionFilter::identifier(qint64 id)
{
    TransactionFilter f;
    f.kind = Kind::Identifier;
    f.id = id;
    return f;
}

TransactionFilter TransactionFilter::branch(qint64 codigo)
{
    TransactionFilter f;
    f.kind = Kind::Branch;
    f.filial = codigo;
    return f;
}

// Identifiers found by name: 0 where nothing matched, as a manual entry stores them.
struct TransactionStore::Resolved {
    qint64 filial = 0;
    qint64 banco = 0;
    qint64 conta = 0;
    QVariant tipooperacao; // null when no operation matched
    // The operation's sign code handed to signedAmount; left empty when no operation matched.
    QString op;
    QVariant tipodestinatario; // null when no payee type matched
};

TransactionStore::TransactionStore(const Database& db)
    : db_(db)
{
}

QDateTime TransactionStore::now()
{
    const QDateTime t = QDateTime::currentDateTime();
    // Rebuilt from hours, minutes and seconds so milliseconds drop: 10:15:42.378 becomes 10:15:42.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

TransactionStore::Resolved TransactionStore::resolve(const Transaction& t) const
{
    Resolved r;
    // Matches the displayed "code-trade name" text, ignoring case; MIN picks the lowest code when
    // several match, and no match gives null, which toLongLong turns into 0.
    r.filial = db_.scalar(QString("SELECT MIN(codigo) FROM filial WHERE UPPER(%1) = UPPER(:texto)").arg(branchText),
                      { { ":texto", t.filial } })
                   .toLongLong();
    r.banco = BankStore(db_).idByName(t.banco).value_or(0);
    // The account is searched within the bank resolved just above, so this order must stay; an
    // unmatched bank passes on as 0.
    r.conta = AccountStore(db_).idByName(t.conta, r.banco).value_or(0);
    if (const auto operation = OperationTypeStore(db_).byName(t.operacao)) {
        r.tipooperacao = operation->id;
        r.op = operation->op;
    }
    // Upper-cased before the lookup, like the upper-case names payeeKindNames offers.
    r.tipodestinatario
        = orNull(data::NameLookup(db_, "tipopessoa", "id", "descricao").idByName(t.tipoPessoa.toUpper()));
    return r;
}

qint64 TransactionStore::insert(const Transaction& t, const QDateTime& when) const
{
    return data::saveWithRetry(db_, [&] {
        // Resolving and taking the next identifier happen inside the retried lambda, so each
        // attempt works with fresh keys and a fresh identifier.
        const Resolved r = resolve(t);
        const qint64 id = data::nextId(db_, "transacoes", "idtransacoes");
        // The stored amount carries the operation's sign; the description is stored upper-case.
        db_.exec("INSERT INTO transacoes (idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario, "
                 "valor, data, descricao, tipooperacao) VALUES (:p_idtransacoes, :p_filial, :p_banco, :p_conta, "
                 ":p_iddestinatario, :p_tipodestinatario, :p_valor, :p_data, :p_descricao, :p_tipooperacao)",
            { { ":p_idtransacoes", id }, { ":p_filial", r.filial }, { ":p_banco", r.banco }, { ":p_conta", r.conta },
                { ":p_iddestinatario", t.iddestinatario }, { ":p_tipodestinatario", r.tipodestinatario },
                { ":p_valor", OperationTypeStore::signedAmount(r.op, t.valor) }, { ":p_data", when },
                { ":p_descricao", t.descricao.toUpper() }, { ":p_tipooperacao", r.tipooperacao } });
        return id;
    });
}

bool TransactionStore::update(qint64 id, const Transaction& t) const
{
    return data::saveWithRetry(db_, [&] {
        // Resolved again on each attempt, as in insert; data is not in the SET list, so the
        // original stamp stays.
        const Resolved r = resolve(t);
        // The type is written with the amount its sign came from, so the two always agree.
        return db_.exec("UPDATE transacoes SET filial = :p_filial, banco = :p_banco, conta = :p_conta, "
                        "iddestinatario = :p_iddestinatario, tipodestinatario = :p_tipodestinatario, "
                        "valor = :p_valor, descricao = :p_descricao, tipooperacao = :p_tipooperacao "
                        "WHERE idtransacoes = :p_idtransacoes",
                   { { ":p_filial", r.filial }, { ":p_banco", r.banco }, { ":p_conta", r.conta },
                       { ":p_iddestinatario", t.iddestinatario }, { ":p_tipodestinatario", r.tipodestinatario },
                       { ":p_valor", OperationTypeStore::signedAmount(r.op, t.valor) },
                       { ":p_descricao", t.descricao.toUpper() }, { ":p_tipooperacao", r.tipooperacao },
                       { ":p_idtransacoes", id } })
            > 0;
    });
}

bool TransactionStore::remove(qint64 id) const
{
    // A single statement outside saveWithRetry; the affected-row count shows whether the row
    // existed.
    return db_.exec("DELETE FROM transacoes WHERE idtransacoes = :p_idtransacoes", { { ":p_idtransacoes", id } }) > 0;
}

std::optional<StoredTransaction> TransactionStore::get(qint64 id) const
{
    // One query gathers the display texts; LEFT JOINs keep the row when bank, account, operation
    // or payee type are missing. Payee name and document come only for type 1 (fornecedor) and 3
    // (funcionario); any other type, including 2, leaves them null.
    const Rows r = Rows::fetch(db_,
        QString("SELECT t.idtransacoes, t.iddestinatario, t.tipodestinatario, t.valor, t.descricao, t.data, "
                "(SELECT %1 FROM filial WHERE codigo = t.filial) AS filial, b.banco, c.descricao AS conta, "
                "o.descricao AS operacao, p.descricao AS tipopessoa, "
                "CASE WHEN t.tipodestinatario = 1 THEN "
                "(SELECT fantasia FROM fornecedor WHERE idfornec = t.iddestinatario) "
                "WHEN t.tipodestinatario = 3 THEN "
                "(SELECT nome FROM funcionario WHERE matricula = t.iddestinatario) END AS destinatario, "
                "CASE WHEN t.tipodestinatario = 1 THEN "
                "(SELECT cnpj FROM fornecedor WHERE idfornec = t.iddestinatario) "
                "WHEN t.tipodestinatario = 3 THEN "
                "(SELECT cpf FROM funcionario WHERE matricula = t.iddestinatario) END AS documento "
                "FROM transacoes t LEFT JOIN banco b ON b.idbanco = t.banco LEFT JOIN conta c ON c.idconta = t.conta "
                "LEFT JOIN tipooperacaobanco o ON o.id = t.tipooperacao "
                "LEFT JOIN tipopessoa p ON p.id = t.tipodestinatario WHERE t.idtransacoes = :id")
            .arg(branchText),
        { { ":id", id } });
    if (r.isEmpty())
        return std::nullopt;
    StoredTransaction s;
    s.idtransacoes = r.value(0, "idtransacoes").toLongLong();
    s.filial = r.firstText("filial");
    s.banco = r.firstText("banco");
    s.conta = r.firstText("conta");
    s.operacao = r.firstText("operacao");
    s.tipoPessoa = r.firstText("tipopessoa").toUpper();
    // A missing or unknown payee type falls back to Supplier.
    s.kind = payeeKind(s.tipoPessoa).value_or(PayeeKind::Supplier);
    s.iddestinatario = r.value(0, "iddestinatario").toLongLong();
    s.destinatario = r.firstText("destinatario");
    s.documento = r.firstText("documento");
    // Stored with sign; the screen shows the magnitude, e.g. -150.00 becomes 150.00.
    s.valor = std::abs(data::toNumber(r.value(0, "valor")));
    s.descricao = r.firstText("descricao");
    s.data = data::toDateTime(r.value(0, "data"));
    return s;
}

QString TransactionStore::idText(qint64 id)
{
    // Example: 42 becomes "000000000042"; identifiers longer than twelve digits are not cut.
    return QString::number(id).rightJustified(12, '0');
}

QString TransactionStore::nextIdText() const
{
    // Read outside any save, so insert may still assign a different identifier.
    return idText(data::nextId(db_, "transacoes", "idtransacoes"));
}

QStringList TransactionStore::branchNames() const
{
    // Built with the same branchText expression as resolve, so a chosen entry matches again on
    // save.
    return Rows::fetch(db_, QString("SELECT %1 AS nome FROM filial ORDER BY codigo").arg(branchText)).texts("nome");
}

QStringList TransactionStore::bankNames() const
{
    return BankStore(db_).names();
}

QStringList TransactionStore::accountNames(const QString& banco) const
{
    // Accounts of the bank with this exact name, in identifier order.
    return Rows::fetch(db_,
        "SELECT c.descricao FROM conta c JOIN banco b ON c.idbanco = b.idbanco WHERE b.banco = :banco "
        "ORDER BY c.idconta",
        { { ":banco", banco } })
        .texts("descricao");
}

QStringList TransactionStore::operationNames() const
{
    return OperationTypeStore(db_).names();
}

QStringList TransactionStore::payeeKindNames() const
{
    // Upper-cased so each entry matches payeeKind's list and resolve's upper-case lookup.
    QStringList names = data::NameLookup(db_, "tipopessoa", "id", "descricao").names();
    for (QString& n : names)
        n = n.toUpper();
    return names;
}

std::optional<PayeeKind> TransactionStore::payeeKind(const QString& descricao)
{
    // The list index is the enum value: " cliente " trims and upper-cases to "CLIENTE", index 1,
    // Client.
    const qsizetype i = payeeKinds.indexOf(descricao.trimmed().toUpper());
    if (i < 0)
        return std::nullopt;
    return PayeeKind(i);
}

std::optional<ListStatement> TransactionStore::payeeStatement(PayeeKind kind, const QString& text, bool byDocument)
{
    ListStatement s;
    // Only the searched column's name is spliced in, from two fixed choices; the typed text always
    // goes in as a parameter.
    if (kind == PayeeKind::Supplier)
        s.sql = QString("SELECT a.idfornec AS id, a.fantasia AS nome, a.cnpj AS cgc FROM fornecedor a "
                        "WHERE UPPER(a.%1) LIKE :texto ORDER BY a.fantasia, a.idfornec")
                    .arg(byDocument ? "cnpj" : "fantasia");
    else if (kind == PayeeKind::Employee)
        s.sql = QString("SELECT a.matricula AS id, a.nome AS nome, a.cpf AS cgc FROM funcionario a "
                        "WHERE UPPER(a.%1) LIKE :texto ORDER BY a.nome, a.matricula")
                    .arg(byDocument ? "cpf" : "nome");
    else
        return std::nullopt;
    // Wrapped in % for a contains match, e.g. "abc" becomes "%ABC%"; the column is upper-cased in
    // SQL too, so case is ignored.
    s.params = { { ":texto", '%' + text.toUpper() + '%' } };
    return s;
}

Rows TransactionStore::payees(PayeeKind kind, const QString& text, bool byDocument) const
{
    const auto s = payeeStatement(kind, text, byDocument);
    // No statement (clients) gives empty Rows without a query.
    return s ? Rows::fetch(db_, s->sql, s->params) : Rows();
}

ListStatement TransactionStore::listStatement(const TransactionFilter& filter)
{
    ListStatement s;
    // Uses the listing form of condition, where the period selects identifiers through a subquery.
    s.sql = data::TDataModule1::lancamentoSql(condition(filter, s.params, true));
    return s;
}

ListStatement TransactionStore::reportStatement(const TransactionFilter& filter)
{
    // Inside each account, rows keep the listing's newest-identifier-first order.
    ListStatement s;
    // Rows without a bank (or account) come first on both engines.
    s.sql = data::TDataModule1::lancamentoSql(condition(filter, s.params, true),
        "CASE WHEN b.idbanco IS NULL THEN 0 ELSE 1 END, b.idbanco, "
        "CASE WHEN c.idconta IS NULL THEN 0 ELSE 1 END, c.idconta, t.idtransacoes DESC, t.data");
    return s;
}

TransactionTotals TransactionStore::totals(const TransactionFilter& filter) const
{
    Params params;
    // Non-listing form: the period compares t.data directly.
    const QString where = condition(filter, params, false);
    // Credit sums the non-negative amounts and debit the non-positive ones, so debit is zero or
    // negative, and a zero amount adds to neither. Example: 100, −30 and 0 give rows 3, credito
    // 100, debito −30, saldo 70.
    const Rows r = Rows::fetch(db_,
        "SELECT COUNT(*) AS linhas, SUM(CASE WHEN t.valor >= 0 THEN t.valor ELSE 0 END) AS credito, "
        "SUM(CASE WHEN t.valor <= 0 THEN t.valor ELSE 0 END) AS debito, SUM(t.valor) AS saldo "
        "FROM transacoes t"
            + (where.isEmpty() ? QString() : " WHERE " + where),
        params);
    TransactionTotals t;
    t.rows = r.value(0, "linhas").toLongLong();
    t.credito = data::toNumber(r.value(0, "credito"));
    t.debito = data::toNumber(r.value(0, "debito"));
    t.saldo = data::toNumber(r.value(0, "saldo"));
    return t;
}

} // namespace tramonel::finance
