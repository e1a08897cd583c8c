#include "trips/TripStore.h"

#include "data/SqlValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tramonel::trips {

using data::Database;
using data::DbError;
using data::Params;
using data::Transaction;

namespace {

QString textOf(const Database& db, const QString& sql, const Params& params)
{
    const QVariant v = db.scalar(sql, params);
    return v.isNull() ? QString() : v.toString();
}

qint64 idOf(const Database& db, const QString& sql, const Params& params)
{
    const QVariant v = db.scalar(sql, params);
    return v.isNull() ? 0 : qint64(data::toNumber(v));
}

QStringList column(const Database& db, const QString& sql)
{
    QSqlQuery q = db.query(sql);
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    return list;
}

// The driver's commission percentage, copied into the trip at every save; no row: NULL.
QVariant driverCommission(const Database& db, const QString& nome)
{
    const QVariant v
        = db.scalar("SELECT COALESCE(a.comisao, 0) FROM funcionario a WHERE a.nome = :nome", { { ":nome", nome } });
    return v.isValid() ? QVariant(data::toNumber(v)) : QVariant();
}

QVariant optionalNumber(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

bool tripExists(const Database& db, qint64 id)
{
    return db.scalar("SELECT COUNT(*) FROM viagem WHERE idviagem = :id", { { ":id", id } }).toInt() > 0;
}

// Rows stored under the screen's number before the trip's first save follow the trip.
void moveChildren(const Database& db, qint64 from, qint64 to)
{
    for (const char* table : { "abastecimento", "despesa", "transacoes" })
        db.exec(QString("UPDATE %1 SET idviagem = :to WHERE idviagem = :from").arg(QLatin1String(table)),
            { { ":to", to }, { ":from", from } });
}

void insertMovement(const Database& db, qint64 idviagem, const TripValues& v)
{
    db.exec("INSERT INTO movimentaportaria (idmovimentacao, idviagem, kmsaida, datasaida, idpotariasaida, dataentrada, "
            "kmentrada, idportariaentrada) VALUES (:id, :viagem, :kmsaida, :datasaida, :psaida, :dataentrada, "
            ":kmentrada, :pentrada)",
        { { ":id", data::nextId(db, "movimentaportaria", "idmovimentacao") }, { ":viagem", idviagem },
            { ":kmsaida", v.kmSaida }, { ":datasaida", v.dataSaida },
            { ":psaida", gatehouseNumber(db, v.portariaSaida) }, { ":dataentrada", v.dataEntrada },
            { ":kmentrada", v.kmEntrada }, { ":pentrada", gatehouseNumber(db, v.portariaEntrada) } });
}

void insertAdvance(const Database& db, qint64 idviagem, const TripValues& v, AdvanceAction action)
{
    const qint64 id = data::nextId(db, "adiantamento", "idadiantamento");
    if (action == AdvanceAction::EmptyRow) {
        db.exec("INSERT INTO adiantamento (idadiantamento, idviagem) VALUES (:id, :viagem)",
            { { ":id", id }, { ":viagem", idviagem } });
    } else if (action == AdvanceAction::FullRow) {
        db.exec(
            "INSERT INTO adiantamento (idadiantamento, idviagem, valoradiantamento, obs, dataadiantamento, dataacerto) "
            "VALUES (:id, :viagem, :valor, :obs, :data, :acerto)",
            { { ":id", id }, { ":viagem", idviagem }, { ":valor", optionalNumber(v.valorAdiantamento) },
                { ":obs", v.obsAdiantamento }, { ":data", v.dataAdiantamento }, { ":acerto", v.dataAcerto } });
    }
}

void insertTripRow(const Database& db, qint64 idviagem, const TripValues& v)
{
    db.exec("INSERT INTO viagem (idviagem, codfilial, placa, codfunc, rota, situacao, obs, vlfrete, comissao) "
            "VALUES (:id, :filial, :placa, :func, :rota, :situacao, :obs, :frete, :comissao)",
        { { ":id", idviagem }, { ":filial", v.codfilial }, { ":placa", v.placa },
            { ":func", driverNumber(db, v.motorista) }, { ":rota", v.rota }, { ":situacao", v.situacao },
            { ":obs", v.obs }, { ":frete", v.vlfrete }, { ":comissao", driverCommission(db, v.motorista) } });
}

InsertResult insertTripOnce(const Database& db, qint64 codviagem, const TripValues& v, AdvanceAction advance)
{
    Transaction tx(db);
    InsertResult r { codviagem, false };
    if (tripExists(db, codviagem)) {
        r.idviagem = nextTripNumber(db);
        r.renumbered = true;
        moveChildren(db, codviagem, r.idviagem);
    }
    insertMovement(db, r.idviagem, v);
    insertAdvance(db, r.idviagem, v, advance);
    insertTripRow(db, r.idviagem, v);
    tx.commit();
    return r;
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

qint64 nextTripNumber(const Database& db)
{
    return idOf(db,
               "SELECT MAX(n) FROM (SELECT MAX(idviagem) n FROM viagem"
               " UNION ALL SELECT MAX(idviagem) FROM movimentaportaria"
               " UNION ALL SELECT MAX(idviagem) FROM adiantamento"
               " UNION ALL SELECT MAX(idviagem) FROM despesa"
               " UNION ALL SELECT MAX(idviagem) FROM abastecimento"
               " UNION ALL SELECT MAX(idviagem) FROM transacoes) t",
               {})
        + 1;
}

InsertResult insertTrip(const Database& db, qint64 codviagem, const TripValues& v, AdvanceAction advance)
{
    try {
        return insertTripOnce(db, codviagem, v, advance);
    } catch (const DbError& e) {
        // Another workstation saved a trip or movement under the same number between
        // our check and our insert: the second attempt sees it and renumbers.
        if (!e.isUniqueViolation() || db.inTransaction())
            throw;
        return insertTripOnce(db, codviagem, v, advance);
    }
}

void updateTrip(const Database& db, qint64 idviagem, const TripValues& v)
{
    Transaction tx(db);
    const Params trip { { ":id", idviagem } };
    if (v.dataAcerto.isValid())
        db.exec("UPDATE adiantamento SET dataacerto = :acerto WHERE idviagem = :id",
            { { ":acerto", v.dataAcerto }, { ":id", idviagem } });
    if (!v.valorAdiantamento && v.situacao == situacaoFechado)
        db.exec("UPDATE adiantamento SET valoradiantamento = 0 WHERE idviagem = :id", trip);
    db.exec(
        "UPDATE viagem SET codfilial = :filial, placa = :placa, codfunc = :func, rota = :rota, situacao = :situacao, "
        "obs = :obs, comissao = :comissao, vlfrete = :frete WHERE idviagem = :id",
        { { ":filial", v.codfilial }, { ":placa", v.placa }, { ":func", driverNumber(db, v.motorista) },
            { ":rota", v.rota }, { ":situacao", v.situacao }, { ":obs", v.obs },
            { ":comissao", driverCommission(db, v.motorista) }, { ":frete", v.vlfrete }, { ":id", idviagem } });
    if (v.dataAdiantamento.isValid() && v.valorAdiantamento)
        db.exec("UPDATE adiantamento SET valoradiantamento = :valor, valorgasto = :gasto, obs = :obs, "
                "dataadiantamento = :data WHERE idviagem = :id",
            { { ":valor", *v.valorAdiantamento }, { ":gasto", v.valorGasto }, { ":obs", v.obsAdiantamento },
                { ":data", v.dataAdiantamento }, { ":id", idviagem } });
    db.exec("UPDATE movimentaportaria SET idpotariasaida = :psaida, kmsaida = :kmsaida, datasaida = :datasaida, "
            "idportariaentrada = :pentrada, kmentrada = :kmentrada, dataentrada = :dataentrada WHERE idviagem = :id",
        { { ":psaida", gatehouseNumber(db, v.portariaSaida) }, { ":kmsaida", v.kmSaida }, { ":datasaida", v.dataSaida },
            { ":pentrada", gatehouseNumber(db, v.portariaEntrada) }, { ":kmentrada", v.kmEntrada },
            { ":dataentrada", v.dataEntrada }, { ":id", idviagem } });
    tx.commit();
}

void deleteTrip(const Database& db, qint64 idviagem)
{
    Transaction tx(db);
    for (const char* table :
        { "transacoes", "viagem", "abastecimento", "movimentaportaria", "adiantamento", "despesa" })
        db.exec(QString("DELETE FROM %1 WHERE idviagem = :id").arg(QLatin1String(table)), { { ":id", idviagem } });
    tx.commit();
}

std::optional<StoredTrip> storedTrip(const Database& db, qint64 idviagem)
{
    const QString spent = "(SELECT COALESCE(SUM(b.valortotal), 0) FROM abastecimento b WHERE b.idviagem = v.idviagem"
                          " AND b.pagoadiantamento = 'S') + (SELECT COALESCE(SUM(d.valor), 0) FROM despesa d"
                          " WHERE d.idviagem = v.idviagem AND d.pagoadiantamento = 'S')";
    QSqlQuery q = db.query(
        "SELECT v.idviagem, v.codfilial, f.fantasia, v.placa, vi.veiculo, v.situacao, fu.nome, v.rota, v.obs,"
        " COALESCE(v.vlfrete, 0), a.dataadiantamento, a.valoradiantamento, "
            + spent + ", a.valoradiantamento - (" + spent
            + "), a.obs, a.dataacerto, m.datasaida, m.kmsaida, p1.portaria, m.dataentrada, m.kmentrada, p2.portaria"
              " FROM viagem v"
              " LEFT JOIN filial f ON v.codfilial = f.codigo"
              " LEFT JOIN veiculo vi ON v.placa = vi.placa"
              " LEFT JOIN funcionario fu ON v.codfunc = fu.matricula"
              " LEFT JOIN adiantamento a ON a.idviagem = v.idviagem"
              " LEFT JOIN movimentaportaria m ON m.idviagem = v.idviagem"
              " LEFT JOIN portaria p1 ON m.idpotariasaida = p1.codigoportaria"
              " LEFT JOIN portaria p2 ON m.idportariaentrada = p2.codigoportaria"
              " WHERE v.idviagem = :id",
        { { ":id", idviagem } });
    if (!q.next())
        return std::nullopt;
    StoredTrip t;
    t.idviagem = q.value(0).toLongLong();
    t.codfilial = q.value(1);
    t.fantasia = q.value(2).toString();
    t.placa = q.value(3).toString();
    t.veiculo = q.value(4).toString();
    t.situacao = q.value(5).toString();
    t.motorista = q.value(6).toString();
    t.rota = q.value(7).toString();
    t.obs = q.value(8).toString();
    t.vlfrete = data::toNumber(q.value(9));
    t.dataAdiantamento = data::toDate(q.value(10));
    t.valorAdiantamento = q.value(11).isNull() ? QVariant() : QVariant(data::toNumber(q.value(11)));
    t.valorGasto = data::toNumber(q.value(12));
    t.valorRestante = q.value(13).isNull() ? QVariant() : QVariant(data::toNumber(q.value(13)));
    t.obsAdiantamento = q.value(14).toString();
    t.dataAcerto = data::toDate(q.value(15));
    t.dataSaida = data::toDate(q.value(16));
    t.kmSaida = q.value(17).isNull() ? QVariant() : QVariant(data::toNumber(q.value(17)));
    t.portariaSaida = q.value(18).toString();
    t.dataEntrada = data::toDate(q.value(19));
    t.kmEntrada = data::toNumber(q.value(20));
    t.portariaEntrada = q.value(21).toString();
    return t;
}

QString branchName(const Database& db, const QString& codigo)
{
    bool ok = false;
    const qint64 code = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return textOf(db, "SELECT fantasia FROM filial WHERE codigo = :codigo", { { ":codigo", code } });
}

QString vehicleName(const Database& db, const QString& placa)
{
    return textOf(db, "SELECT a.veiculo FROM veiculo a WHERE a.placa = :placa", { { ":placa", placa } });
}

qint64 driverNumber(const Database& db, const QString& nome)
{
    return idOf(db, "SELECT matricula FROM funcionario WHERE nome = :nome", { { ":nome", nome } });
}

qint64 gatehouseNumber(const Database& db, const QString& portaria)
{
    return idOf(
        db, "SELECT a.codigoportaria FROM portaria a WHERE a.portaria = :portaria", { { ":portaria", portaria } });
}

qint64 itemNumber(const Database& db, const QString& item)
{
    return idOf(db, "SELECT a.iditem FROM item a WHERE a.item = :item", { { ":item", item } });
}

qint64 supplierNumber(const Database& db, const QString& fantasia)
{
    return idOf(db, "SELECT a.idfornec FROM fornecedor a WHERE a.fantasia = :fantasia", { { ":fantasia", fantasia } });
}

QStringList gatehouseNames(const Database& db)
{
    return column(db, "SELECT portaria FROM portaria ORDER BY codfilial, portaria");
}

QStringList driverNames(const Database& db)
{
    return column(db, "SELECT nome FROM funcionario");
}

QStringList itemNames(const Database& db)
{
    return column(db, "SELECT a.item FROM item a");
}

QStringList activeSupplierNames(const Database& db)
{
    return column(db, "SELECT fantasia FROM fornecedor WHERE situacao = 'A'");
}

std::vector<FuelingRow> tripFuelings(const Database& db, qint64 idviagem)
{
    QSqlQuery q = db.query(
        "SELECT a.idabs, a.codfilial, fl.fantasia, a.hodometro, a.data, c.combustival, a.qtde, a.numdoc, a.valortotal,"
        " f.idfornec || ' - ' || f.fantasia, f.fantasia,"
        " (SELECT nome FROM funcionario WHERE matricula = a.codfunc), a.pagoadiantamento"
        " FROM abastecimento a"
        " LEFT JOIN fornecedor f ON a.codfornec = f.idfornec"
        " LEFT JOIN filial fl ON a.codfilial = fl.codigo"
        " LEFT JOIN combustivel c ON a.combustivel = c.codcombustival"
        " WHERE a.idviagem = :id ORDER BY a.idabs",
        { { ":id", idviagem } });
    std::vector<FuelingRow> rows;
    while (q.next()) {
        FuelingRow r;
        r.idabs = q.value(0).toLongLong();
        r.codfilial = q.value(1);
        r.fantasia = q.value(2).toString();
        r.hodometro = data::toNumber(q.value(3));
        r.data = data::toDate(q.value(4));
        r.combustivel = q.value(5).toString();
        r.qtde = data::toNumber(q.value(6));
        r.numdoc = data::toNumber(q.value(7));
        r.valortotal = data::toNumber(q.value(8));
        r.fornecedor = q.value(9).toString();
        r.fornecedor2 = q.value(10).toString();
        r.funcionario = q.value(11).toString();
        r.pagoadiantamento = q.value(12).toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

void deleteFueling(const Database& db, qint64 idabs)
{
    Transaction tx(db);
    db.exec("DELETE FROM abastecimento WHERE idabs = :id", { { ":id", idabs } });
    db.exec("DELETE FROM transacoes WHERE idabs = :id", { { ":id", idabs } });
    tx.commit();
}

std::vector<ExpenseRow> tripExpenses(const Database& db, qint64 idviagem)
{
    QSqlQuery q
        = db.query("SELECT d.iddespesa, d.idviagem, d.data, i.item, d.qtde, d.valor, f.fantasia, d.pagoadiantamento"
                   " FROM despesa d"
                   " LEFT JOIN item i ON d.coditem = i.iditem"
                   " LEFT JOIN fornecedor f ON d.codfornec = f.idfornec"
                   " WHERE d.idviagem = :id ORDER BY d.iddespesa",
            { { ":id", idviagem } });
    std::vector<ExpenseRow> rows;
    while (q.next()) {
        ExpenseRow r;
        r.iddespesa = q.value(0).toLongLong();
        r.idviagem = q.value(1).toLongLong();
        r.data = data::toDate(q.value(2));
        r.item = q.value(3).toString();
        r.qtde = data::toNumber(q.value(4));
        r.valor = data::toNumber(q.value(5));
        r.fantasia = q.value(6).toString();
        r.pagoadiantamento = q.value(7).toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

namespace {

Params expenseParams(const Database& db, const ExpenseValues& v)
{
    return { { ":data", v.data }, { ":item", itemNumber(db, v.item) }, { ":qtde", v.qtde }, { ":valor", v.valor },
        { ":fornec", supplierNumber(db, v.fornecedor) }, { ":pago", QString(v.pagoAdiantamento ? "S" : "N") } };
}

} // namespace

qint64 insertExpense(const Database& db, qint64 idviagem, const ExpenseValues& v)
{
    return data::insertWithNewId(db, "despesa", "iddespesa", [&](qint64 id) {
        Params p = expenseParams(db, v);
        p.insert(p.begin(), { { ":id", id }, { ":viagem", idviagem } });
        db.exec("INSERT INTO despesa (iddespesa, idviagem, data, coditem, qtde, valor, codfornec, pagoadiantamento) "
                "VALUES (:id, :viagem, :data, :item, :qtde, :valor, :fornec, :pago)",
            p);
    });
}

void updateExpense(const Database& db, qint64 iddespesa, const ExpenseValues& v)
{
    Params p = expenseParams(db, v);
    p.push_back({ ":id", iddespesa });
    db.exec("UPDATE despesa SET data = :data, coditem = :item, qtde = :qtde, valor = :valor, codfornec = :fornec, "
            "pagoadiantamento = :pago WHERE iddespesa = :id",
        p);
}

void deleteExpense(const Database& db, qint64 iddespesa)
{
    db.exec("DELETE FROM despesa WHERE iddespesa = :id", { { ":id", iddespesa } });
}

} // namespace tramonel::trips
