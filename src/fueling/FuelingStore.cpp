#include "fueling/FuelingStore.h"

#include <QSqlQuery>

namespace tramonel::fueling {

using data::Database;
using data::DbError;

namespace {

const QString transactionDescription = QStringLiteral("ABASTECIMENTO");
// Payee kind of a fueling's transaction: the supplier.
constexpr int payeeSupplier = 1;

QStringList firstColumn(const Database& db, const QString& sql)
{
    QStringList names;
    QSqlQuery q = db.query(sql);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// A code found by name, or 0 when nothing matches: what the fueling row stores.
QVariant orZero(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v : QVariant(0);
}

QVariant nullable(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

// Identifiers found by name. Invalid when nothing matched (stored as null in the
// transaction; the fueling row stores 0 for the codes it has always kept as 0).
struct FuelingStore::Resolved {
    QVariant codfilial;
    QVariant codveiculo;
    QVariant combustivel;
    QVariant codfornec;
    QVariant codfunc;
    QVariant idconta;
    QVariant idbanco;
    QVariant idoperacao;
    QString op;
};

FuelingStore::FuelingStore(Database db, NextId nextId)
    : db_(std::move(db))
    , nextId_(std::move(nextId))
{
}

FuelingStore::Resolved FuelingStore::resolve(const Fueling& f) const
{
    Resolved r;
    r.codfilial = db_.scalar("SELECT codigo FROM filial WHERE fantasia = :n ORDER BY codigo", { { ":n", f.filial } });
    r.codveiculo
        = db_.scalar("SELECT codveiculo FROM veiculo WHERE placa = :n ORDER BY codveiculo", { { ":n", f.placa } });
    r.combustivel = db_.scalar("SELECT codcombustival FROM combustivel WHERE combustival = :n ORDER BY codcombustival",
        { { ":n", f.combustivel } });
    r.codfornec = db_.scalar(
        "SELECT idfornec FROM fornecedor WHERE fantasia = :n ORDER BY idfornec", { { ":n", f.fornecedor } });
    r.codfunc = db_.scalar(
        "SELECT matricula FROM funcionario WHERE nome = :n ORDER BY matricula", { { ":n", f.funcionario } });
    {
        QSqlQuery q = db_.query(
            "SELECT idconta, idbanco FROM conta WHERE descricao = :n ORDER BY idconta", { { ":n", f.conta } });
        if (q.next()) {
            r.idconta = q.value(0);
            r.idbanco = q.value(1);
        }
    }
    {
        QSqlQuery q = db_.query(
            "SELECT id, op FROM tipooperacaobanco WHERE descricao = :n ORDER BY id", { { ":n", f.operacao } });
        if (q.next()) {
            r.idoperacao = q.value(0);
            r.op = q.value(1).toString();
        }
    }
    return r;
}

template <class Work> auto FuelingStore::withRetry(Work&& work) const
{
    // Numbers are taken inside the transaction; a second workstation that took the same
    // number meanwhile makes an insert fail on the key, and the whole save runs once more.
    for (int attempt = 0;; ++attempt) {
        try {
            data::Transaction tx(db_);
            auto result = work();
            tx.commit();
            return result;
        } catch (const DbError& e) {
            if (!e.isUniqueViolation() || attempt > 0)
                throw;
        }
    }
}

SavedFueling FuelingStore::insert(const Fueling& f) const
{
    return withRetry([&] {
        const Resolved r = resolve(f);
        SavedFueling saved;
        saved.idabs = insertFueling(f, r);
        if (f.booksTransaction())
            saved.idtransacoes = insertTransaction(f, r, saved.idabs, f.idviagem);
        return saved;
    });
}

qint64 FuelingStore::insertFueling(const Fueling& f, const Resolved& r) const
{
    const qint64 idabs = nextId_(db_, "abastecimento", "idabs");
    db_.exec("INSERT INTO abastecimento (idabs, idviagem, codfilial, codveiculo, data, hodometro, combustivel, qtde, "
             "codfornec, codfunc, numdoc, pagoadiantamento, valortotal, idconta, idoperacao) VALUES (:idabs, "
             ":idviagem, :codfilial, :codveiculo, :data, :hodometro, :combustivel, :qtde, :codfornec, :codfunc, "
             ":numdoc, :pago, :valortotal, :idconta, :idoperacao)",
        { { ":idabs", idabs }, { ":idviagem", nullable(f.idviagem) },
            { ":codfilial", f.codfilial ? QVariant(*f.codfilial) : r.codfilial },
            { ":codveiculo", orZero(r.codveiculo) }, { ":data", f.data }, { ":hodometro", f.hodometro },
            { ":combustivel", orZero(r.combustivel) }, { ":qtde", f.qtde }, { ":codfornec", orZero(r.codfornec) },
            { ":codfunc", orZero(r.codfunc) }, { ":numdoc", f.numdoc },
            { ":pago", QString(f.pagoAdiantamento ? "S" : "N") }, { ":valortotal", f.valortotal },
            { ":idconta", orZero(r.idconta) }, { ":idoperacao", orZero(r.idoperacao) } });
    return idabs;
}

qint64 FuelingStore::insertTransaction(
    const Fueling& f, const Resolved& r, qint64 idabs, std::optional<qint64> idviagem) const
{
    const qint64 id = nextId_(db_, "transacoes", "idtransacoes");
    db_.exec("INSERT INTO transacoes (idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario, valor, "
             "data, descricao, tipooperacao, idabs, idviagem) VALUES (:id, :filial, :banco, :conta, :destinatario, "
             ":tipodestinatario, :valor, :data, :descricao, :tipooperacao, :idabs, :idviagem)",
        { { ":id", id }, { ":filial", r.codfilial }, { ":banco", r.idbanco }, { ":conta", r.idconta },
            { ":destinatario", r.codfornec }, { ":tipodestinatario", payeeSupplier },
            { ":valor", signedAmount(r.op, f.valortotal) }, { ":data", f.data },
            { ":descricao", transactionDescription }, { ":tipooperacao", r.idoperacao }, { ":idabs", idabs },
            { ":idviagem", nullable(idviagem) } });
    return id;
}

void FuelingStore::update(qint64 idabs, const Fueling& f) const
{
    withRetry([&] {
        const Resolved r = resolve(f);
        const int changed = db_.exec(
            "UPDATE abastecimento SET data = :data, hodometro = :hodometro, combustivel = :combustivel, "
            "qtde = :qtde, codfornec = :codfornec, codfunc = :codfunc, numdoc = :numdoc, "
            "pagoadiantamento = :pago, idconta = :idconta, idoperacao = :idoperacao, valortotal = :valortotal "
            "WHERE idabs = :idabs",
            { { ":data", f.data }, { ":hodometro", f.hodometro }, { ":combustivel", orZero(r.combustivel) },
                { ":qtde", f.qtde }, { ":codfornec", orZero(r.codfornec) }, { ":codfunc", orZero(r.codfunc) },
                { ":numdoc", f.numdoc }, { ":pago", QString(f.pagoAdiantamento ? "S" : "N") },
                { ":idconta", orZero(r.idconta) }, { ":idoperacao", orZero(r.idoperacao) },
                { ":valortotal", f.valortotal }, { ":idabs", idabs } });
        if (changed == 0)
            throw DbError(QString("O abastecimento %1 não existe mais.").arg(idabs));

        const bool booked
            = db_.scalar("SELECT COUNT(*) FROM transacoes WHERE idabs = :idabs", { { ":idabs", idabs } }).toInt() > 0;
        if (!f.booksTransaction()) {
            // No longer paid from an account: a leftover entry would show an unsigned amount
            // against no account in the bank book.
            db_.exec("DELETE FROM transacoes WHERE idabs = :idabs", { { ":idabs", idabs } });
        } else if (booked) {
            updateTransaction(f, r, idabs);
        } else {
            const QVariant trip
                = db_.scalar("SELECT idviagem FROM abastecimento WHERE idabs = :idabs", { { ":idabs", idabs } });
            insertTransaction(f, r, idabs,
                trip.isValid() && !trip.isNull() ? std::optional<qint64>(trip.toLongLong()) : std::nullopt);
        }
        return 0;
    });
}

void FuelingStore::updateTransaction(const Fueling& f, const Resolved& r, qint64 idabs) const
{
    db_.exec("UPDATE transacoes SET filial = :filial, banco = :banco, conta = :conta, iddestinatario = :destinatario, "
             "tipodestinatario = :tipodestinatario, valor = :valor, data = :data, descricao = :descricao, "
             "tipooperacao = :tipooperacao WHERE idabs = :idabs",
        { { ":filial", r.codfilial }, { ":banco", r.idbanco }, { ":conta", r.idconta },
            { ":destinatario", r.codfornec }, { ":tipodestinatario", payeeSupplier },
            { ":valor", signedAmount(r.op, f.valortotal) }, { ":data", f.data },
            { ":descricao", transactionDescription }, { ":tipooperacao", r.idoperacao }, { ":idabs", idabs } });
}

QString FuelingStore::nextTransactionText() const
{
    return transactionText(nextId_(db_, "transacoes", "idtransacoes"));
}

QString FuelingStore::vehicleName(const QString& placa) const
{
    return db_.scalar("SELECT veiculo FROM veiculo WHERE placa = :placa ORDER BY codveiculo", { { ":placa", placa } })
        .toString();
}

QStringList FuelingStore::branchNames() const
{
    return firstColumn(db_, "SELECT fantasia FROM filial ORDER BY codigo");
}

QStringList FuelingStore::fuelNames() const
{
    return firstColumn(db_, "SELECT combustival FROM combustivel ORDER BY codcombustival");
}

QStringList FuelingStore::employeeNames() const
{
    return firstColumn(db_, "SELECT nome FROM funcionario ORDER BY matricula");
}

QStringList FuelingStore::supplierNames() const
{
    return firstColumn(db_, "SELECT fantasia FROM fornecedor ORDER BY idfornec");
}

QStringList FuelingStore::accountNames() const
{
    return firstColumn(db_, "SELECT descricao FROM conta ORDER BY idconta");
}

QStringList FuelingStore::operationNames() const
{
    return firstColumn(db_, "SELECT descricao FROM tipooperacaobanco ORDER BY id");
}

QString FuelingStore::accountOf(qint64 idabs) const
{
    return db_
        .scalar("SELECT c.descricao FROM abastecimento a JOIN conta c ON c.idconta = a.idconta WHERE a.idabs = :idabs "
                "ORDER BY c.idconta",
            { { ":idabs", idabs } })
        .toString();
}

QString FuelingStore::operationOf(qint64 idabs) const
{
    return db_
        .scalar("SELECT o.descricao FROM abastecimento a JOIN tipooperacaobanco o ON o.id = a.idoperacao "
                "WHERE a.idabs = :idabs ORDER BY o.id",
            { { ":idabs", idabs } })
        .toString();
}

double FuelingStore::signedAmount(const QString& op, double amount)
{
    return op.trimmed().startsWith('-') ? -amount : amount;
}

QString FuelingStore::transactionText(qint64 id)
{
    return QString("%1").arg(id, 12, 10, QChar('0'));
}

} // namespace tramonel::fueling
