/*
 * Turns a Fueling gathered by the entry into an abastecimento row, plus a linked bank transaction
 * when account and operation are both named, and reads a stored fueling or a period's list back.
 * Each save first resolves the typed names to codes through the branch, vehicle, fuel, supplier,
 * employee, account and operation stores. It then writes inside data::saveWithRetry, so the
 * lookups and writes of one save run in the same callback. The bank transaction is kept through
 * LinkedTransactions keyed by idabs, using the same id generator as the fueling.
 */
#include "fueling/FuelingStore.h"

#include "data/Rows.h"
#include "data/SqlValues.h"
#include "finance/AccountStore.h"
#include "finance/OperationTypeStore.h"
#include "fleet/FuelStore.h"
#include "fleet/VehicleStore.h"
#include "people/BranchStore.h"
#include "people/EmployeeStore.h"
#include "people/SupplierStore.h"

namespace tramonel::fueling {

using data::Database;
using data::DbError;

namespace {

// The description every bank transaction booked for a fueling carries.
const QString transactionDescription = QStringLiteral("ABASTECIMENTO");

// A code found by name, or 0 when nothing matches: what the fueling row stores.
QVariant orZero(const QVariant& v)
{
    // Null and invalid both become 0, so a name that matched nothing stores 0 in the fueling row,
    // not null.
    return v.isValid() && !v.isNull() ? v : QVariant(0);
}

QVariant nullable(const std::optional<qint64>& v)
{
    // An empty optional binds as a null QVariant, which is how a fueling without trip stores
    // idviagem.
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

FuelingStore::FuelingStore(const Database& db, NextId nextId)
    : db_(db)
    , nextId_(std::move(nextId))
{
}

FuelingStore::Resolved FuelingStore::resolve(const Fueling& f) const
{
    // Works like nullable: a missing match stays an invalid QVariant, which orZero later turns
    // into 0 for the fueling row, while the transaction receives it unchanged.
    const auto orNull = [](const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); };
    Resolved r;
    r.codfilial = orNull(people::BranchStore(db_).idByName(f.filial));
    r.codveiculo = orNull(fleet::VehicleStore(db_).idByPlate(f.placa));
    r.combustivel = orNull(fleet::FuelStore(db_).idByName(f.combustivel));
    r.codfornec = orNull(people::SupplierStore(db_).idByName(f.fornecedor));
    r.codfunc = orNull(people::EmployeeStore(db_).idByName(f.funcionario));
    // idconta and idbanco are set together from the one account found; when no account is named or
    // matched, both stay invalid.
    if (const auto account = finance::AccountStore(db_).byName(f.conta)) {
        r.idconta = account->idconta;
        r.idbanco = account->idbanco;
    }
    // idoperacao and op come from the same operation type row, or both stay unset.
    if (const auto operation = finance::OperationTypeStore(db_).byName(f.operacao)) {
        r.idoperacao = operation->id;
        r.op = operation->op;
    }
    return r;
}

SavedFueling FuelingStore::insert(const Fueling& f) const
{
    return data::saveWithRetry(db_, [&] {
        // Names are resolved inside the callback rather than before it, so they are read in the
        // same run as the writes.
        const Resolved r = resolve(f);
        SavedFueling saved;
        saved.idabs = insertFueling(f, r);
        // The fueling row is written first, because its idabs is the key the transaction is linked
        // by.
        if (f.booksTransaction())
            saved.idtransacoes = bankBook().insert(saved.idabs, transaction(f, r, nullable(f.idviagem)));
        return saved;
    });
}

qint64 FuelingStore::insertFueling(const Fueling& f, const Resolved& r) const
{
    // The new idabs is taken from nextId_ before the insert.
    const qint64 idabs = nextId_(db_, "abastecimento", "idabs");
    // A trip's branch code from the trip screen wins over the code found by name. Without it, the
    // resolved code is bound as it is, while vehicle, fuel, supplier, employee, account and
    // operation pass through orZero.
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

finance::LinkedTransaction FuelingStore::transaction(const Fueling& f, const Resolved& r, QVariant idviagem)
{
    // The transaction carries the resolved codes as they are, an unmatched one as an invalid
    // value, together with the fueling's amount, its date and the fixed description.
    return { r.codfilial, r.idbanco, r.idconta, r.codfornec, r.idoperacao, r.op, f.valortotal, f.data,
        transactionDescription, std::move(idviagem) };
}

void FuelingStore::update(qint64 idabs, const Fueling& f) const
{
    data::saveWithRetry(db_, [&] {
        const Resolved r = resolve(f);
        // Trip, branch and vehicle are not in the SET list, so an update never moves a fueling to
        // another trip or vehicle.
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
        // No row matched because the fueling is gone; the DbError ends the save with nothing of it
        // kept.
        if (changed == 0)
            throw DbError(QString("O abastecimento %1 não existe mais.").arg(idabs));

        const finance::LinkedTransactions book = bankBook();
        // Three cases: when account or operation is now missing, any linked transaction is
        // removed; an existing one is rewritten; otherwise a new one is inserted.
        if (!f.booksTransaction()) {
            book.remove(idabs);
        } else if (book.exists(idabs)) {
            book.update(idabs, transaction(f, r, {}));
        } else {
            // The new transaction needs the trip, which the update does not carry, so it is read
            // from the stored row; a fueling without trip gives null.
            const QVariant trip
                = db_.scalar("SELECT idviagem FROM abastecimento WHERE idabs = :idabs", { { ":idabs", idabs } });
            book.insert(idabs, transaction(f, r, trip));
        }
        return 0;
    });
}

finance::LinkedTransactions FuelingStore::bankBook() const
{
    return finance::LinkedTransactions(db_, "idabs", nextId_);
}

QString FuelingStore::nextTransactionText() const
{
    // Formats, through transactionText, the id that nextId_ gives for transacoes.
    return transactionText(nextId_(db_, "transacoes", "idtransacoes"));
}

std::optional<Fueling> FuelingStore::get(qint64 idabs) const
{
    // COALESCE makes the trip's branch and plate win over those stored on the fueling; every other
    // name comes from a left join and is empty when its code matches nothing.
    const data::Rows r = data::Rows::fetch(db_,
        "SELECT a.idviagem, COALESCE(v.codfilial, a.codfilial) AS codfilial, fl.fantasia AS filial,"
        " COALESCE(v.placa, ve.placa) AS placa, a.data, a.hodometro, c.combustival, a.qtde, a.valortotal,"
        " fo.fantasia AS fornecedor, fu.nome AS funcionario, a.numdoc, a.pagoadiantamento,"
        " ct.descricao AS conta, o.descricao AS operacao"
        " FROM abastecimento a"
        " LEFT JOIN viagem v ON v.idviagem = a.idviagem"
        " LEFT JOIN filial fl ON fl.codigo = COALESCE(v.codfilial, a.codfilial)"
        " LEFT JOIN veiculo ve ON ve.codveiculo = a.codveiculo"
        " LEFT JOIN combustivel c ON c.codcombustival = a.combustivel"
        " LEFT JOIN fornecedor fo ON fo.idfornec = a.codfornec"
        " LEFT JOIN funcionario fu ON fu.matricula = a.codfunc"
        " LEFT JOIN conta ct ON ct.idconta = a.idconta"
        " LEFT JOIN tipooperacaobanco o ON o.id = a.idoperacao"
        " WHERE a.idabs = :id",
        { { ":id", idabs } });
    if (r.isEmpty())
        return std::nullopt;
    // Reads a column as a whole number: null gives no value, and the qint64 cast drops any
    // fraction, so 12.9 becomes 12.
    const auto whole = [&](const char* field) {
        const QVariant v = r.value(0, field);
        return v.isNull() ? std::nullopt : std::optional<qint64>(qint64(data::toNumber(v)));
    };
    Fueling f;
    f.idviagem = whole("idviagem");
    f.codfilial = whole("codfilial");
    f.filial = r.firstText("filial");
    f.placa = r.value(0, "placa").toString();
    f.data = data::toDate(r.value(0, "data"));
    f.hodometro = data::toNumber(r.value(0, "hodometro"));
    f.combustivel = r.value(0, "combustival").toString();
    f.qtde = data::toNumber(r.value(0, "qtde"));
    f.valortotal = data::toNumber(r.value(0, "valortotal"));
    f.fornecedor = r.value(0, "fornecedor").toString();
    f.funcionario = r.value(0, "funcionario").toString();
    // A null document number reads as 0.
    f.numdoc = whole("numdoc").value_or(0);
    // Only an explicit "N" was not paid from the advance.
    f.pagoAdiantamento = r.value(0, "pagoadiantamento").toString() != "N";
    f.conta = r.value(0, "conta").toString();
    f.operacao = r.value(0, "operacao").toString();
    return f;
}

// Worked km/l: at odometer 152340 with 320 litres, and a previous reading of 151700, the result is
// (152340 − 151700) × 1.0 / 320 = 2.0. The column is null when there is no earlier reading, or
// when odometer, quantity or vehicle code is not above zero. A period from the 1st to the 5th
// binds :ate as the 6th, so a fueling on the 5th is listed at any hour.
data::ListStatement FuelingStore::listStatement(const FuelingPeriod& period)
{
    // Km/l reads the vehicle's latest earlier fueling that has a reading (by date, then
    // number), walking the index on vehicle and date back from this fueling's date (the
    // plain "<=" is what lets the engines seek there); "* 1.0" keeps SQLite from dividing
    // whole numbers as integers.
    QString sql = "SELECT a.idabs, a.idviagem, a.codfilial, a.data, v.veiculo, v.placa, a.hodometro, a.qtde,"
                  " a.numdoc, a.pagoadiantamento, a.valortotal, c.combustival, f.idfornec, f.fantasia,"
                  " CASE WHEN a.hodometro > 0 AND a.qtde > 0 AND a.codveiculo > 0 THEN"
                  " (a.hodometro - (SELECT p.hodometro FROM abastecimento p"
                  " WHERE p.codveiculo = a.codveiculo AND p.hodometro > 0"
                  " AND p.data <= a.data AND (p.data < a.data OR p.idabs < a.idabs)"
                  " ORDER BY p.data DESC, p.idabs DESC LIMIT 1)) * 1.0 / a.qtde END AS kml,"
                  " a.codveiculo, a.combustivel AS codcombustivel, a.codfornec, a.codfunc"
                  " FROM abastecimento a"
                  " LEFT JOIN veiculo v ON v.codveiculo = a.codveiculo"
                  " LEFT JOIN combustivel c ON c.codcombustival = a.combustivel"
                  " LEFT JOIN fornecedor f ON f.idfornec = a.codfornec"
                  " WHERE a.data >= :de AND a.data < :ate";
    // The last day counts whole, whatever time of day a fueling carries. An empty date
    // binds as null and selects nothing.
    data::Params params { { ":de", period.from }, { ":ate", period.to.addDays(1) } };
    // Without a branch code, every branch is listed; with one, only fuelings stored with that
    // code, since the trip's branch is not consulted here.
    if (period.codfilial) {
        sql += " AND a.codfilial = :filial";
        params.push_back({ ":filial", *period.codfilial });
    }
    // Date then idabs matches the order the km/l lookup walks, and the unique idabs gives rows
    // sharing a date a fixed order across pages.
    sql += " ORDER BY a.data, a.idabs";
    return { sql, params };
}

data::Rows FuelingStore::list(const FuelingPeriod& period) const
{
    const data::ListStatement l = listStatement(period);
    // The same statement, read whole into Rows without paging.
    return data::Rows::fetch(db_, l.sql, l.params);
}

QString FuelingStore::transactionText(qint64 id)
{
    // Pads to at least twelve digits, so 42 gives 000000000042; a longer number is not cut.
    return QString("%1").arg(id, 12, 10, QChar('0'));
}

} // namespace tramonel::fueling
