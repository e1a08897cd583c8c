#include "trips/TripStore.h"

#include "data/Rows.h"
#include "data/SqlValues.h"
#include "people/EmployeeStore.h"
#include "people/GatehouseStore.h"
#include "people/ItemStore.h"
#include "people/SupplierStore.h"

namespace tramonel::trips {

using data::Database;
using data::DbError;
using data::Params;
using data::Rows;

namespace {

QVariant optionalNumber(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

bool tripExists(const Database& db, qint64 id)
{
    return db.scalar("SELECT COUNT(*) FROM viagem WHERE idviagem = :id", { { ":id", id } }).toInt() > 0;
}

} // namespace

AdvanceAction advanceDecision(bool dateGiven, bool amountGiven)
{
    if (dateGiven && amountGiven)
        return AdvanceAction::FullRow;
    if (!dateGiven && !amountGiven)
        return AdvanceAction::EmptyRow;
    return AdvanceAction::Warn;
}

TripStore::TripStore(const Database& db)
    : db_(db)
{
}

qint64 TripStore::nextNumber() const
{
    const QVariant v = db_.scalar("SELECT MAX(n) FROM (SELECT MAX(idviagem) n FROM viagem"
                                  " UNION ALL SELECT MAX(idviagem) FROM movimentaportaria"
                                  " UNION ALL SELECT MAX(idviagem) FROM adiantamento"
                                  " UNION ALL SELECT MAX(idviagem) FROM despesa"
                                  " UNION ALL SELECT MAX(idviagem) FROM abastecimento"
                                  " UNION ALL SELECT MAX(idviagem) FROM transacoes) t");
    return (v.isNull() ? 0 : qint64(data::toNumber(v))) + 1;
}

qint64 TripStore::gatehouse(const QString& portaria) const
{
    return people::GatehouseStore(db_).idByName(portaria).value_or(0);
}

// The driver's number and the commission copied from the employee at every save.
Params TripStore::driverParams(const TripValues& v) const
{
    const people::EmployeeStore employees(db_);
    const auto matricula = employees.idByName(v.motorista);
    if (!matricula)
        throw DbError(QString("O motorista \"%1\" não está cadastrado.").arg(v.motorista));
    return { { ":func", *matricula }, { ":comissao", optionalNumber(employees.commission(*matricula)) } };
}

void TripStore::insertMovement(qint64 idviagem, const TripValues& v, qint64 saida, qint64 entrada) const
{
    db_.exec(
        "INSERT INTO movimentaportaria (idmovimentacao, idviagem, kmsaida, datasaida, idpotariasaida, dataentrada, "
        "kmentrada, idportariaentrada) VALUES (:id, :viagem, :kmsaida, :datasaida, :psaida, :dataentrada, "
        ":kmentrada, :pentrada)",
        { { ":id", data::nextId(db_, "movimentaportaria", "idmovimentacao") }, { ":viagem", idviagem },
            { ":kmsaida", v.kmSaida }, { ":datasaida", v.dataSaida }, { ":psaida", saida },
            { ":dataentrada", v.dataEntrada }, { ":kmentrada", v.kmEntrada }, { ":pentrada", entrada } });
}

void TripStore::insertAdvance(qint64 idviagem, const TripValues& v, AdvanceAction action) const
{
    if (action == AdvanceAction::Warn)
        return;
    const qint64 id = data::nextId(db_, "adiantamento", "idadiantamento");
    if (action == AdvanceAction::EmptyRow) {
        db_.exec("INSERT INTO adiantamento (idadiantamento, idviagem) VALUES (:id, :viagem)",
            { { ":id", id }, { ":viagem", idviagem } });
        return;
    }
    db_.exec(
        "INSERT INTO adiantamento (idadiantamento, idviagem, valoradiantamento, obs, dataadiantamento, dataacerto) "
        "VALUES (:id, :viagem, :valor, :obs, :data, :acerto)",
        { { ":id", id }, { ":viagem", idviagem }, { ":valor", optionalNumber(v.valorAdiantamento) },
            { ":obs", v.obsAdiantamento }, { ":data", v.dataAdiantamento }, { ":acerto", v.dataAcerto } });
}

// Only what this screen stored under the number follows the trip: rows another
// workstation's trip holds under it stay with that trip.
void TripStore::moveAdded(const AddedRows& added, qint64 from, qint64 to) const
{
    for (qint64 idabs : added.fuelings) {
        const Params p { { ":to", to }, { ":id", idabs }, { ":from", from } };
        db_.exec("UPDATE abastecimento SET idviagem = :to WHERE idabs = :id AND idviagem = :from", p);
        db_.exec("UPDATE transacoes SET idviagem = :to WHERE idabs = :id AND idviagem = :from", p);
    }
    for (qint64 iddespesa : added.expenses)
        db_.exec("UPDATE despesa SET idviagem = :to WHERE iddespesa = :id AND idviagem = :from",
            { { ":to", to }, { ":id", iddespesa }, { ":from", from } });
}

InsertResult TripStore::insertOnce(
    qint64 codviagem, const TripValues& v, AdvanceAction advance, const AddedRows& added) const
{
    InsertResult r { codviagem, false };
    // Looked up before the numbers are taken: other workstations wait while this one holds them.
    Params trip = driverParams(v);
    const qint64 saida = gatehouse(v.portariaSaida);
    const qint64 entrada = gatehouse(v.portariaEntrada);
    // Trip numbers are taken one workstation at a time, like every other new identifier.
    data::lockNewIds(db_, "viagem");
    if (tripExists(db_, codviagem)) {
        r.idviagem = nextNumber();
        r.renumbered = true;
        moveAdded(added, codviagem, r.idviagem);
    }
    insertMovement(r.idviagem, v, saida, entrada);
    insertAdvance(r.idviagem, v, advance);
    trip.insert(trip.end(),
        { { ":id", r.idviagem }, { ":filial", v.codfilial }, { ":placa", v.placa }, { ":rota", v.rota },
            { ":situacao", v.situacao }, { ":obs", v.obs }, { ":frete", v.vlfrete } });
    db_.exec("INSERT INTO viagem (idviagem, codfilial, placa, codfunc, rota, situacao, obs, vlfrete, comissao) "
             "VALUES (:id, :filial, :placa, :func, :rota, :situacao, :obs, :frete, :comissao)",
        trip);
    return r;
}

InsertResult TripStore::insert(
    qint64 codviagem, const TripValues& v, AdvanceAction advance, const AddedRows& added) const
{
    // Another workstation saving a trip or movement under the same number between our
    // check and our insert fails the key; the second run sees it and renumbers.
    return data::saveWithRetry(db_, [&] { return insertOnce(codviagem, v, advance, added); });
}

void TripStore::update(qint64 idviagem, const TripValues& v) const
{
    data::Transaction tx(db_);
    const Params trip { { ":id", idviagem } };
    if (v.dataAcerto.isValid())
        db_.exec("UPDATE adiantamento SET dataacerto = :acerto WHERE idviagem = :id",
            { { ":acerto", v.dataAcerto }, { ":id", idviagem } });
    if (!v.valorAdiantamento && v.situacao == situacaoFechado)
        db_.exec("UPDATE adiantamento SET valoradiantamento = 0 WHERE idviagem = :id", trip);
    Params row = driverParams(v);
    row.insert(row.end(),
        { { ":filial", v.codfilial }, { ":placa", v.placa }, { ":rota", v.rota }, { ":situacao", v.situacao },
            { ":obs", v.obs }, { ":frete", v.vlfrete }, { ":id", idviagem } });
    db_.exec(
        "UPDATE viagem SET codfilial = :filial, placa = :placa, codfunc = :func, rota = :rota, situacao = :situacao, "
        "obs = :obs, comissao = :comissao, vlfrete = :frete WHERE idviagem = :id",
        row);
    if (v.dataAdiantamento.isValid() && v.valorAdiantamento)
        db_.exec("UPDATE adiantamento SET valoradiantamento = :valor, valorgasto = :gasto, obs = :obs, "
                 "dataadiantamento = :data WHERE idviagem = :id",
            { { ":valor", *v.valorAdiantamento }, { ":gasto", v.valorGasto }, { ":obs", v.obsAdiantamento },
                { ":data", v.dataAdiantamento }, { ":id", idviagem } });
    db_.exec("UPDATE movimentaportaria SET idpotariasaida = :psaida, kmsaida = :kmsaida, datasaida = :datasaida, "
             "idportariaentrada = :pentrada, kmentrada = :kmentrada, dataentrada = :dataentrada WHERE idviagem = :id",
        { { ":psaida", gatehouse(v.portariaSaida) }, { ":kmsaida", v.kmSaida }, { ":datasaida", v.dataSaida },
            { ":pentrada", gatehouse(v.portariaEntrada) }, { ":kmentrada", v.kmEntrada },
            { ":dataentrada", v.dataEntrada }, { ":id", idviagem } });
    tx.commit();
}

void TripStore::remove(qint64 idviagem) const
{
    data::Transaction tx(db_);
    // A fueling's transaction goes with its fueling even if it lacks the trip number.
    db_.exec("DELETE FROM transacoes WHERE idabs IN (SELECT idabs FROM abastecimento WHERE idviagem = :id)",
        { { ":id", idviagem } });
    for (const char* table :
        { "transacoes", "viagem", "abastecimento", "movimentaportaria", "adiantamento", "despesa" })
        db_.exec(QString("DELETE FROM %1 WHERE idviagem = :id").arg(QLatin1String(table)), { { ":id", idviagem } });
    tx.commit();
}

std::vector<FuelingRow> TripStore::fuelings(qint64 idviagem) const
{
    const Rows rows = Rows::fetch(db_,
        "SELECT a.idabs, a.codfilial, fl.fantasia, a.hodometro, a.data, c.combustival, a.qtde, a.numdoc, a.valortotal,"
        " f.idfornec || ' - ' || f.fantasia AS fornecedor, f.fantasia AS fornecedor2,"
        " (SELECT nome FROM funcionario WHERE matricula = a.codfunc) AS funcionario, a.pagoadiantamento"
        " FROM abastecimento a"
        " LEFT JOIN fornecedor f ON a.codfornec = f.idfornec"
        " LEFT JOIN filial fl ON a.codfilial = fl.codigo"
        " LEFT JOIN combustivel c ON a.combustivel = c.codcombustival"
        " WHERE a.idviagem = :id ORDER BY a.idabs",
        { { ":id", idviagem } });
    std::vector<FuelingRow> out;
    for (int i = 0; i < rows.count(); ++i) {
        FuelingRow r;
        r.idabs = rows.value(i, "idabs").toLongLong();
        r.codfilial = rows.value(i, "codfilial");
        r.fantasia = rows.value(i, "fantasia").toString();
        r.hodometro = data::toNumber(rows.value(i, "hodometro"));
        r.data = data::toDate(rows.value(i, "data"));
        r.combustivel = rows.value(i, "combustival").toString();
        r.qtde = data::toNumber(rows.value(i, "qtde"));
        r.numdoc = data::toNumber(rows.value(i, "numdoc"));
        r.valortotal = data::toNumber(rows.value(i, "valortotal"));
        r.fornecedor = rows.value(i, "fornecedor").toString();
        r.fornecedor2 = rows.value(i, "fornecedor2").toString();
        r.funcionario = rows.value(i, "funcionario").toString();
        r.pagoadiantamento = rows.value(i, "pagoadiantamento").toString();
        out.push_back(std::move(r));
    }
    return out;
}

void TripStore::removeFueling(qint64 idabs) const
{
    data::Transaction tx(db_);
    db_.exec("DELETE FROM abastecimento WHERE idabs = :id", { { ":id", idabs } });
    db_.exec("DELETE FROM transacoes WHERE idabs = :id", { { ":id", idabs } });
    tx.commit();
}

std::vector<ExpenseRow> TripStore::expenses(qint64 idviagem) const
{
    const Rows rows = Rows::fetch(db_,
        "SELECT d.iddespesa, d.idviagem, d.data, i.item, d.qtde, d.valor, f.fantasia, d.pagoadiantamento"
        " FROM despesa d"
        " LEFT JOIN item i ON d.coditem = i.iditem"
        " LEFT JOIN fornecedor f ON d.codfornec = f.idfornec"
        " WHERE d.idviagem = :id ORDER BY d.iddespesa",
        { { ":id", idviagem } });
    std::vector<ExpenseRow> out;
    for (int i = 0; i < rows.count(); ++i) {
        ExpenseRow r;
        r.iddespesa = rows.value(i, "iddespesa").toLongLong();
        r.idviagem = rows.value(i, "idviagem").toLongLong();
        r.data = data::toDate(rows.value(i, "data"));
        r.item = rows.value(i, "item").toString();
        r.qtde = data::toNumber(rows.value(i, "qtde"));
        r.valor = data::toNumber(rows.value(i, "valor"));
        r.fantasia = rows.value(i, "fantasia").toString();
        r.pagoadiantamento = rows.value(i, "pagoadiantamento").toString();
        out.push_back(std::move(r));
    }
    return out;
}

// Unknown item and supplier names are stored as 0.
Params TripStore::expenseParams(const ExpenseValues& v) const
{
    return { { ":data", v.data }, { ":item", people::ItemStore(db_).idByName(v.item).value_or(0) }, { ":qtde", v.qtde },
        { ":valor", v.valor }, { ":fornec", people::SupplierStore(db_).idByName(v.fornecedor).value_or(0) },
        { ":pago", QString(v.pagoAdiantamento ? "S" : "N") } };
}

qint64 TripStore::insertExpense(qint64 idviagem, const ExpenseValues& v) const
{
    return data::insertWithNewId(db_, "despesa", "iddespesa", [&](qint64 id) {
        Params p = expenseParams(v);
        p.insert(p.begin(), { { ":id", id }, { ":viagem", idviagem } });
        db_.exec("INSERT INTO despesa (iddespesa, idviagem, data, coditem, qtde, valor, codfornec, pagoadiantamento) "
                 "VALUES (:id, :viagem, :data, :item, :qtde, :valor, :fornec, :pago)",
            p);
    });
}

void TripStore::updateExpense(qint64 iddespesa, const ExpenseValues& v) const
{
    Params p = expenseParams(v);
    p.push_back({ ":id", iddespesa });
    db_.exec("UPDATE despesa SET data = :data, coditem = :item, qtde = :qtde, valor = :valor, codfornec = :fornec, "
             "pagoadiantamento = :pago WHERE iddespesa = :id",
        p);
}

void TripStore::removeExpense(qint64 iddespesa) const
{
    db_.exec("DELETE FROM despesa WHERE iddespesa = :id", { { ":id", iddespesa } });
}

} // namespace tramonel::trips
