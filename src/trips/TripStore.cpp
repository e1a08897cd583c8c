/*
 * Saves, loads and deletes a trip and the rows that hang on its number: the trip row, its gate
 * movement, its advance, its fuelings with their bank transactions, and its expenses. A new trip
 * goes through insert, which retries insertOnce. insertOnce looks up the driver and the
 * gatehouses, takes the new-id lock and renumbers when the number is already used, carrying the
 * screen's added rows along. It then writes the movement, the advance and the trip, in that order.
 * Names typed on the screen become numbers through the people stores, and reads use outer joins so
 * that a missing registration does not drop a row.
 */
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

// An empty optional binds as a null QVariant, so the column is stored as NULL rather than 0.
QVariant optionalNumber(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// True when a trip row holds the number. Only the viagem table is checked, not the tables that
// refer to trips.
bool tripExists(const Database& db, qint64 id)
{
    return db.scalar("SELECT COUNT(*) FROM viagem WHERE idviagem = :id", { { ":id", id } }).toInt() > 0;
}

} // namespace

// Both date and amount give a full advance row; neither gives a row with only its numbers; just
// one of them gives Warn, for which insertAdvance writes nothing.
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
    // MAX of an empty table is NULL, and the outer MAX skips NULLs. Example: viagem up to 40 and
    // despesa up to 42 give 43; with every table empty the result is NULL and the next number is
    // 1.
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
    // A gatehouse name that is not registered, or is empty, becomes 0.
    return people::GatehouseStore(db_).idByName(portaria).value_or(0);
}

// The driver's number and the commission copied from the employee at every save.
Params TripStore::driverParams(const TripValues& v) const
{
    const people::EmployeeStore employees(db_);
    const auto matricula = employees.idByName(v.motorista);
    // This refusal comes before anything is written. The commission may be empty and is then
    // stored as NULL.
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
    // Warn leaves the trip without an advance row. Update's advance statements match rows by trip
    // number, so they then change nothing.
    if (action == AdvanceAction::Warn)
        return;
    const qint64 id = data::nextId(db_, "adiantamento", "idadiantamento");
    // EmptyRow stores only the key and the trip number, leaving the amount, the dates and the note
    // NULL.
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
    // A fueling's bank transaction moves with it. Both updates also require the old number, so a
    // row already under another number is left alone.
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
    // Example: the screen offered 42, but another workstation saved trip 42 first. The trip is
    // then saved under nextNumber(), say 43, and the added fuelings and expenses are moved from 42
    // to 43.
    if (tripExists(db_, codviagem)) {
        r.idviagem = nextNumber();
        r.renumbered = true;
        moveAdded(added, codviagem, r.idviagem);
    }
    // Movement and advance are written before the trip row, and all three carry r.idviagem, which
    // is the new number when a renumbering took place.
    insertMovement(r.idviagem, v, saida, entrada);
    insertAdvance(r.idviagem, v, advance);
    // The driver's :func and :comissao from driverParams are completed with the trip's own values.
    trip.insert(trip.end(),
        { { ":id", r.idviagem }, { ":filial", v.codfilial }, { ":placa", v.placa }, { ":rota", v.rota },
            { ":situacao", v.situacao }, { ":obs", v.obs }, { ":frete", v.vlfrete } });
    db_.exec("INSERT INTO viagem (idviagem, codfilial, placa, codfunc, rota, situacao, obs, vlfrete, comissao) "
             "VALUES (:id, :filial, :placa, :func, :rota, :situacao, :obs, :frete, :comissao)",
        trip);
    return r;
}

// Each run of insertOnce starts again from the caller's codviagem and added rows, so a retry
// repeats the existence check and the renumbering.
InsertResult TripStore::insert(
    qint64 codviagem, const TripValues& v, AdvanceAction advance, const AddedRows& added) const
{
    // Another workstation saving a trip or movement under the same number between our
    // check and our insert fails the key; the second run sees it and renumbers.
    return data::saveWithRetry(db_, [&] { return insertOnce(codviagem, v, advance, added); });
}

void TripStore::update(qint64 idviagem, const TripValues& v) const
{
    // All the statements share one transaction, committed at the end. driverParams throws for an
    // unknown driver after the advance updates but before the trip row, and that throw skips the
    // commit.
    data::Transaction tx(db_);
    const Params trip { { ":id", idviagem } };
    // The settlement date is written only when one was given, so an empty box keeps the stored
    // date.
    if (v.dataAcerto.isValid())
        db_.exec("UPDATE adiantamento SET dataacerto = :acerto WHERE idviagem = :id",
            { { ":acerto", v.dataAcerto }, { ":id", idviagem } });
    // Closing a trip with the amount box empty sets the advance to 0 rather than leaving it NULL.
    // An open trip keeps its stored amount.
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
    // The advance's amount, spent value, note and date change only when both date and amount are
    // given; otherwise the stored ones stay.
    if (v.dataAdiantamento.isValid() && v.valorAdiantamento)
        db_.exec("UPDATE adiantamento SET valoradiantamento = :valor, valorgasto = :gasto, obs = :obs, "
                 "dataadiantamento = :data WHERE idviagem = :id",
            { { ":valor", *v.valorAdiantamento }, { ":gasto", v.valorGasto }, { ":obs", v.obsAdiantamento },
                { ":data", v.dataAdiantamento }, { ":id", idviagem } });
    // Gatehouse names are looked up again on every update, and unknown names become 0.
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
    // transacoes is also cleared by its own trip number. The fuelings are deleted only after the
    // statement above has read their idabs.
    for (const char* table :
        { "transacoes", "viagem", "abastecimento", "movimentaportaria", "adiantamento", "despesa" })
        db_.exec(QString("DELETE FROM %1 WHERE idviagem = :id").arg(QLatin1String(table)), { { ":id", idviagem } });
    tx.commit();
}

std::vector<FuelingRow> TripStore::fuelings(qint64 idviagem) const
{
    // Outer joins keep a fueling whose supplier, branch or fuel is unregistered. The employee name
    // comes from a subquery and is NULL when no employee matches.
    const Rows in = Rows::fetch(db_,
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
    for (int i = 0; i < in.count(); ++i) {
        FuelingRow r;
        r.idabs = in.id(i, "idabs").value_or(0);
        r.codfilial = in.id(i, "codfilial");
        r.fantasia = in.text(i, "fantasia");
        r.hodometro = in.number(i, "hodometro");
        r.data = in.date(i, "data");
        r.combustivel = in.text(i, "combustival");
        r.qtde = in.number(i, "qtde");
        r.numdoc = in.number(i, "numdoc");
        r.valortotal = in.number(i, "valortotal");
        r.fornecedor = in.text(i, "fornecedor");
        r.fornecedor2 = in.text(i, "fornecedor2");
        r.funcionario = in.text(i, "funcionario");
        r.pagoadiantamento = in.text(i, "pagoadiantamento");
        out.push_back(std::move(r));
    }
    return out;
}

void TripStore::removeFueling(qint64 idabs) const
{
    data::Transaction tx(db_);
    // Both deletes commit together, and the transaction is found by idabs alone.
    db_.exec("DELETE FROM abastecimento WHERE idabs = :id", { { ":id", idabs } });
    db_.exec("DELETE FROM transacoes WHERE idabs = :id", { { ":id", idabs } });
    tx.commit();
}

std::vector<ExpenseRow> TripStore::expenses(qint64 idviagem) const
{
    // Rows come ordered by expense number. An unregistered item or supplier leaves that name NULL
    // without dropping the expense.
    const Rows in = Rows::fetch(db_,
        "SELECT d.iddespesa, d.idviagem, d.data, i.item, d.qtde, d.valor, f.fantasia, d.pagoadiantamento"
        " FROM despesa d"
        " LEFT JOIN item i ON d.coditem = i.iditem"
        " LEFT JOIN fornecedor f ON d.codfornec = f.idfornec"
        " WHERE d.idviagem = :id ORDER BY d.iddespesa",
        { { ":id", idviagem } });
    std::vector<ExpenseRow> out;
    for (int i = 0; i < in.count(); ++i) {
        ExpenseRow r;
        r.iddespesa = in.id(i, "iddespesa").value_or(0);
        r.idviagem = in.id(i, "idviagem").value_or(0);
        r.data = in.date(i, "data");
        r.item = in.text(i, "item");
        r.qtde = in.number(i, "qtde");
        r.valor = in.number(i, "valor");
        r.fantasia = in.text(i, "fantasia");
        r.pagoadiantamento = in.text(i, "pagoadiantamento");
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<TripHeader> TripStore::header(qint64 idviagem) const
{
    // Percentages are divided by 100.0: SQLite keeps a whole percentage as an integer and
    // would divide it as one. Outer joins: an unregistered vehicle, driver or branch, or a
    // missing movement, must not blank the trip's own figures.
    const Rows in = Rows::fetch(db_, R"(
SELECT A.IDVIAGEM,
       A.CODFILIAL,
       F.FANTASIA,
       A.PLACA,
       VE.VEICULO,
       FU.NOME,
       A.ROTA,
       A.SITUACAO,
       M.DATASAIDA,
       A.OBS,
       COALESCE(A.VLFRETE, 0) AS VLFRETE,
       A.COMISSAO AS PERCOMISAO,
       ROUND((A.COMISSAO / 100.0) * COALESCE(A.VLFRETE, 0), 2) AS VLCOMISAO
  FROM VIAGEM A
  LEFT JOIN VEICULO VE ON VE.PLACA = A.PLACA
  LEFT JOIN FUNCIONARIO FU ON FU.MATRICULA = A.CODFUNC
  LEFT JOIN FILIAL F ON F.CODIGO = A.CODFILIAL
  LEFT JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = A.IDVIAGEM
 WHERE A.IDVIAGEM = :viagem
 ORDER BY M.IDMOVIMENTACAO
)",
        { { ":viagem", idviagem } });
    // With no trip row the result is nothing, even if fuelings or expenses still carry the number.
    if (in.isEmpty())
        return std::nullopt;
    TripHeader h;
    // With several movements the join yields one row for each, and only the first, with the lowest
    // movement number, is read. So datasaida is that movement's date.
    h.idviagem = in.id(0, "IDVIAGEM").value_or(0);
    h.codfilial = in.id(0, "CODFILIAL");
    h.fantasia = in.text(0, "FANTASIA");
    h.placa = in.text(0, "PLACA");
    h.veiculo = in.text(0, "VEICULO");
    h.nome = in.text(0, "NOME");
    h.rota = in.text(0, "ROTA");
    h.situacao = in.text(0, "SITUACAO");
    h.datasaida = in.date(0, "DATASAIDA");
    h.obs = in.text(0, "OBS");
    h.idviagemformatado = tripNumberText(h.idviagem);
    h.vlfrete = in.number(0, "VLFRETE").value_or(0);
    h.percomisao = in.number(0, "PERCOMISAO");
    // Example: COMISSAO 10 and VLFRETE 1500 give 150.00. A NULL commission gives NULL, and a NULL
    // freight counts as 0, giving 0.
    h.vlcomisao = in.number(0, "VLCOMISAO");
    return h;
}

std::optional<Trip> TripStore::get(qint64 idviagem) const
{
    auto h = header(idviagem);
    // Without a header, the advance, movement, fuelings and expenses are not read at all.
    if (!h)
        return std::nullopt;
    return Trip { std::move(*h), tripAdvance(db_, idviagem), tripMovement(db_, idviagem), fuelings(idviagem),
        expenses(idviagem) };
}

// Unknown item and supplier names are stored as 0.
Params TripStore::expenseParams(const ExpenseValues& v) const
{
    // Item and supplier names are looked up on every save, and pagoAdiantamento is stored as the
    // letter S or N.
    return { { ":data", v.data }, { ":item", people::ItemStore(db_).idByName(v.item).value_or(0) }, { ":qtde", v.qtde },
        { ":valor", v.valor }, { ":fornec", people::SupplierStore(db_).idByName(v.fornecedor).value_or(0) },
        { ":pago", QString(v.pagoAdiantamento ? "S" : "N") } };
}

qint64 TripStore::insertExpense(qint64 idviagem, const ExpenseValues& v) const
{
    // The new expense number is handed to the lambda. It puts that number and the trip number in
    // front of the shared values before inserting.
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
    // The key goes last; the other values are the same ones an insert uses.
    p.push_back({ ":id", iddespesa });
    db_.exec("UPDATE despesa SET data = :data, coditem = :item, qtde = :qtde, valor = :valor, codfornec = :fornec, "
             "pagoadiantamento = :pago WHERE iddespesa = :id",
        p);
}

void TripStore::removeExpense(qint64 iddespesa) const
{
    db_.exec("DELETE FROM despesa WHERE iddespesa = :id", { { ":id", iddespesa } });
}

QString tripNumberText(qint64 idviagem)
{
    // Example: 42 gives "00000042", while 123456789 keeps all nine digits, since rightJustified
    // does not truncate by default.
    return QString::number(idviagem).rightJustified(8, QLatin1Char('0'));
}

} // namespace tramonel::trips
