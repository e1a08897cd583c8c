/*
 * Stores workshop orders, their service lines and the bank transaction linked to each order. save
 * runs its work through data::saveWithRetry: it takes the given id or draws a new one, write
 * inserts or rewrites the order row and all its lines, and then the bank book linked through
 * "idmanutencao" is brought in step with the order. get reads an order and its lines back, and
 * names turns its codes into the texts a screen shows. close and reopen change only the state
 * columns, and listStatement builds the filtered query for the order list.
 */
#include "upkeep/MaintenanceStore.h"

#include "data/Rows.h"
#include "upkeep/UpkeepValues.h"

#include <cmath>

namespace tramonel::upkeep {

namespace {

// Description of the bank transaction; %1 takes the order id, so order 42 is booked as "MANUTENÇÃO
// OS 42".
const char* const payment = "MANUTENÇÃO OS %1";

} // namespace

// Sums qtde × valorunitario over every line and rounds the sum to two decimals. For example, 3 ×
// 3.333 gives 9.999, round(999.9) gives 1000, and the total is 10.00. An order with no lines
// totals 0.
double MaintenanceOrder::total() const
{
    double sum = 0;
    for (const ServiceLine& l : itens)
        sum += l.qtde * l.valorunitario;
    return std::round(sum * 100) / 100;
}

MaintenanceStore::MaintenanceStore(const data::Database& db, finance::NextId nextId)
    : db_(db)
    , nextId_(std::move(nextId))
{
}

// The transactions tied to orders through the idmanutencao column, drawing ids with the store's
// own generator.
finance::LinkedTransactions MaintenanceStore::bankBook() const
{
    return finance::LinkedTransactions(db_, "idmanutencao", nextId_);
}

// Builds the payment from the order's account and operation for its rounded total. It is dated on
// dataentrada, so the exit date that close fills never changes the booked date.
finance::LinkedTransaction MaintenanceStore::transaction(qint64 id, const MaintenanceOrder& o) const
{
    finance::LinkedTransaction t;
    t.filial = orNull(o.codfilial);
    t.payFrom(db_, o.idconta, o.idoperacao);
    t.destinatario = orNull(o.codfornec);
    t.amount = o.total();
    t.data = o.dataentrada;
    t.descricao = QString(payment).arg(id);
    return t;
}

// For an existing order, the old lines are deleted before the row is updated, and every line in
// o.itens is then inserted again. An UPDATE that touches no row means the order no longer exists,
// so DbError is thrown with a message for the user.
void MaintenanceStore::write(qint64 id, const MaintenanceOrder& o, bool isNew) const
{
    const data::Params params { { ":id", id }, { ":codveiculo", o.codveiculo }, { ":codfilial", orNull(o.codfilial) },
        { ":tipo", o.tipo }, { ":dataentrada", o.dataentrada }, { ":datasaida", o.datasaida },
        { ":hodometro", orNull(o.hodometro) }, { ":codfornec", orNull(o.codfornec) }, { ":situacao", o.situacao },
        { ":descricao", o.descricao }, { ":idconta", orNull(o.idconta) }, { ":idoperacao", orNull(o.idoperacao) } };
    if (isNew)
        db_.exec("INSERT INTO manutencao (idmanutencao, codveiculo, codfilial, tipo, dataentrada, datasaida,"
                 " hodometro, codfornec, situacao, descricao, idconta, idoperacao) VALUES (:id, :codveiculo,"
                 " :codfilial, :tipo, :dataentrada, :datasaida, :hodometro, :codfornec, :situacao, :descricao,"
                 " :idconta, :idoperacao)",
            params);
    else {
        db_.exec("DELETE FROM manutencaoitem WHERE idmanutencao = :id", { { ":id", id } });
        if (db_.exec("UPDATE manutencao SET codveiculo = :codveiculo, codfilial = :codfilial, tipo = :tipo,"
                     " dataentrada = :dataentrada, datasaida = :datasaida, hodometro = :hodometro,"
                     " codfornec = :codfornec, situacao = :situacao, descricao = :descricao,"
                     " idconta = :idconta, idoperacao = :idoperacao WHERE idmanutencao = :id",
                params)
            == 0)
            throw data::DbError(QString("A ordem de serviço %1 não existe mais.").arg(id));
    }
    // One call gives the first line id, and the loop numbers the rest upward from it. If it
    // returns 500, three lines get 500, 501 and 502, which is also the order in which get reads
    // them back.
    qint64 line = nextId_(db_, "manutencaoitem", "idmanutencaoitem");
    for (const ServiceLine& l : o.itens)
        db_.exec("INSERT INTO manutencaoitem (idmanutencaoitem, idmanutencao, servico, coditem, qtde, valorunitario)"
                 " VALUES (:linha, :id, :servico, :coditem, :qtde, :valor)",
            { { ":linha", line++ }, { ":id", id }, { ":servico", l.servico }, { ":coditem", orNull(l.coditem) },
                { ":qtde", l.qtde }, { ":valor", l.valorunitario } });
}

// The order is written first, then its transaction in one of three cases. With no account or
// operation, any linked transaction is removed. For a new order, or a stored order that has none
// yet, a transaction is inserted and its id is returned in idtransacoes. Otherwise the existing
// transaction is rewritten, and idtransacoes stays empty.
SavedOrder MaintenanceStore::save(std::optional<qint64> idmanutencao, const MaintenanceOrder& order) const
{
    return data::saveWithRetry(db_, [&] {
        SavedOrder saved;
        saved.idmanutencao = idmanutencao ? *idmanutencao : nextId_(db_, "manutencao", "idmanutencao");
        write(saved.idmanutencao, order, !idmanutencao);
        const finance::LinkedTransactions book = bankBook();
        if (!order.booksTransaction())
            book.remove(saved.idmanutencao);
        else if (!idmanutencao || !book.exists(saved.idmanutencao))
            saved.idtransacoes = book.insert(saved.idmanutencao, transaction(saved.idmanutencao, order));
        else
            book.update(saved.idmanutencao, transaction(saved.idmanutencao, order));
        return saved;
    });
}

qint64 MaintenanceStore::insert(const MaintenanceOrder& order) const
{
    return save(std::nullopt, order).idmanutencao;
}

void MaintenanceStore::update(qint64 idmanutencao, const MaintenanceOrder& order) const
{
    save(idmanutencao, order);
}

// Returns nullopt when no row matches. A null codveiculo reads as 0, and a null quantity or unit
// value on a line reads as 0. Lines come back in the order of their ids.
std::optional<MaintenanceOrder> MaintenanceStore::get(qint64 idmanutencao) const
{
    const data::Params id { { ":id", idmanutencao } };
    const data::Rows r = data::Rows::fetch(db_,
        "SELECT codveiculo, codfilial, tipo, dataentrada, datasaida, hodometro, codfornec, situacao, descricao,"
        " idconta, idoperacao FROM manutencao WHERE idmanutencao = :id",
        id);
    if (r.isEmpty())
        return std::nullopt;
    MaintenanceOrder o;
    o.codveiculo = r.id(0, "codveiculo").value_or(0);
    o.codfilial = r.id(0, "codfilial");
    o.tipo = r.text(0, "tipo");
    o.dataentrada = r.date(0, "dataentrada");
    o.datasaida = r.date(0, "datasaida");
    o.hodometro = r.number(0, "hodometro");
    o.codfornec = r.id(0, "codfornec");
    o.situacao = r.text(0, "situacao");
    o.descricao = r.text(0, "descricao");
    o.idconta = r.id(0, "idconta");
    o.idoperacao = r.id(0, "idoperacao");
    const data::Rows lines = data::Rows::fetch(db_,
        "SELECT servico, coditem, qtde, valorunitario FROM manutencaoitem WHERE idmanutencao = :id"
        " ORDER BY idmanutencaoitem",
        id);
    for (int i = 0; i < lines.count(); ++i)
        o.itens << ServiceLine { lines.text(i, "servico"), lines.id(i, "coditem"), lines.number(i, "qtde").value_or(0),
            lines.number(i, "valorunitario").value_or(0) };
    return o;
}

// Removes the bank transaction, then the lines, then the order, all inside one data::Transaction
// that commits only after the last delete.
void MaintenanceStore::remove(qint64 idmanutencao) const
{
    data::Transaction tx(db_);
    bankBook().remove(idmanutencao);
    db_.exec("DELETE FROM manutencaoitem WHERE idmanutencao = :id", { { ":id", idmanutencao } });
    db_.exec("DELETE FROM manutencao WHERE idmanutencao = :id", { { ":id", idmanutencao } });
    tx.commit();
}

// Each lookup runs only for a code that is set, and gives "" otherwise. A codveiculo of 0 counts
// as no vehicle. itens gets one entry per line, in line order, so entry i always names line i.
OrderNames MaintenanceStore::names(const MaintenanceOrder& o) const
{
    const auto name = [this](const char* sql, const std::optional<qint64>& id) {
        return id ? db_.scalar(sql, { { ":id", *id } }).toString() : QString();
    };
    OrderNames n;
    n.placa = name("SELECT placa FROM veiculo WHERE codveiculo = :id",
        o.codveiculo ? std::optional<qint64>(o.codveiculo) : std::nullopt);
    n.filial = name("SELECT fantasia FROM filial WHERE codigo = :id", o.codfilial);
    n.fornecedor = name("SELECT fantasia FROM fornecedor WHERE idfornec = :id", o.codfornec);
    n.conta = name("SELECT descricao FROM conta WHERE idconta = :id", o.idconta);
    n.operacao = name("SELECT descricao FROM tipooperacaobanco WHERE id = :id", o.idoperacao);
    for (const ServiceLine& l : o.itens)
        n.itens << name("SELECT item FROM item WHERE iditem = :id", l.coditem);
    return n;
}

// Touches only situacao, datasaida and hodometro. The lines and the bank transaction stay as they
// are.
void MaintenanceStore::close(qint64 idmanutencao, const QDate& datasaida, double hodometro) const
{
    db_.exec("UPDATE manutencao SET situacao = :situacao, datasaida = :datasaida, hodometro = :hodometro"
             " WHERE idmanutencao = :id",
        { { ":situacao", QString(orderClosed) }, { ":datasaida", datasaida }, { ":hodometro", hodometro },
            { ":id", idmanutencao } });
}

// Sets the order open again and nulls datasaida and hodometro.
void MaintenanceStore::reopen(qint64 idmanutencao) const
{
    db_.exec("UPDATE manutencao SET situacao = :situacao, datasaida = NULL, hodometro = NULL WHERE idmanutencao = :id",
        { { ":situacao", QString(orderOpen) }, { ":id", idmanutencao } });
}

// The query starts with WHERE 1 = 1 so that each filter can simply append an AND clause. The
// vehicle join is an inner join, while branch and workshop are outer joins, so an order without a
// workshop still lists with an empty oficina.
data::ListStatement MaintenanceStore::listStatement(const MaintenanceFilter& f)
{
    data::ListStatement s;
    s.sql = "SELECT m.idmanutencao, v.placa, f.fantasia, m.tipo, m.dataentrada, m.datasaida, m.hodometro,"
            " m.situacao, o.fantasia AS oficina,"
            " (SELECT SUM(i.qtde * i.valorunitario) FROM manutencaoitem i WHERE i.idmanutencao = m.idmanutencao)"
            " AS total"
            " FROM manutencao m JOIN veiculo v ON v.codveiculo = m.codveiculo"
            " LEFT JOIN filial f ON f.codigo = m.codfilial"
            " LEFT JOIN fornecedor o ON o.idfornec = m.codfornec WHERE 1 = 1";
    if (f.codfilial) {
        s.sql += " AND m.codfilial = :filial";
        s.params.emplace_back(":filial", *f.codfilial);
    }
    if (f.from.isValid()) {
        s.sql += " AND m.dataentrada >= :de";
        s.params.emplace_back(":de", f.from);
    }
    if (f.until.isValid()) {
        // The upper bound is exclusive on the next day, so the whole last day counts: until 31/03
        // becomes dataentrada < 01/04.
        s.sql += " AND m.dataentrada < :ate";
        s.params.emplace_back(":ate", f.until.addDays(1));
    }
    if (!f.placa.isEmpty()) {
        s.sql += " AND v.placa = :placa";
        s.params.emplace_back(":placa", f.placa);
    }
    if (!f.situacao.isEmpty()) {
        s.sql += " AND m.situacao = :situacao";
        s.params.emplace_back(":situacao", f.situacao);
    }
    s.sql += " ORDER BY m.dataentrada DESC, m.idmanutencao DESC";
    // One column per selected field, in the same order as the SELECT above.
    s.columns = { { "OS", data::CellFormat::Integer }, { "Placa" }, { "Filial" }, { "Tipo" },
        { "Entrada", data::CellFormat::Date }, { "Saída", data::CellFormat::Date }, { "Km", data::CellFormat::Integer },
        { "Situação" }, { "Oficina" }, { "Total", data::CellFormat::Money } };
    return s;
}

} // namespace tramonel::upkeep
