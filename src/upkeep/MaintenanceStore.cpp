#include "upkeep/MaintenanceStore.h"

#include "data/Rows.h"
#include "upkeep/UpkeepValues.h"

namespace tramonel::upkeep {

MaintenanceStore::MaintenanceStore(const data::Database& db)
    : db_(db)
{
}

void MaintenanceStore::write(qint64 id, const MaintenanceOrder& o, bool isNew) const
{
    const data::Params params { { ":id", id }, { ":codveiculo", o.codveiculo }, { ":codfilial", orNull(o.codfilial) },
        { ":tipo", o.tipo }, { ":dataentrada", o.dataentrada }, { ":datasaida", o.datasaida },
        { ":hodometro", orNull(o.hodometro) }, { ":codfornec", orNull(o.codfornec) }, { ":situacao", o.situacao },
        { ":descricao", o.descricao } };
    if (isNew)
        db_.exec("INSERT INTO manutencao (idmanutencao, codveiculo, codfilial, tipo, dataentrada, datasaida,"
                 " hodometro, codfornec, situacao, descricao) VALUES (:id, :codveiculo, :codfilial, :tipo,"
                 " :dataentrada, :datasaida, :hodometro, :codfornec, :situacao, :descricao)",
            params);
    else {
        db_.exec("DELETE FROM manutencaoitem WHERE idmanutencao = :id", { { ":id", id } });
        if (db_.exec("UPDATE manutencao SET codveiculo = :codveiculo, codfilial = :codfilial, tipo = :tipo,"
                     " dataentrada = :dataentrada, datasaida = :datasaida, hodometro = :hodometro,"
                     " codfornec = :codfornec, situacao = :situacao, descricao = :descricao"
                     " WHERE idmanutencao = :id",
                params)
            == 0)
            throw data::DbError(QString("A ordem de serviço %1 não existe mais.").arg(id));
    }
    qint64 line = data::nextId(db_, "manutencaoitem", "idmanutencaoitem");
    for (const ServiceLine& l : o.itens)
        db_.exec("INSERT INTO manutencaoitem (idmanutencaoitem, idmanutencao, servico, coditem, qtde, valorunitario)"
                 " VALUES (:linha, :id, :servico, :coditem, :qtde, :valor)",
            { { ":linha", line++ }, { ":id", id }, { ":servico", l.servico }, { ":coditem", orNull(l.coditem) },
                { ":qtde", l.qtde }, { ":valor", l.valorunitario } });
}

qint64 MaintenanceStore::insert(const MaintenanceOrder& order) const
{
    return data::saveWithRetry(db_, [&] {
        const qint64 id = data::nextId(db_, "manutencao", "idmanutencao");
        write(id, order, true);
        return id;
    });
}

void MaintenanceStore::update(qint64 idmanutencao, const MaintenanceOrder& order) const
{
    data::saveWithRetry(db_, [&] {
        write(idmanutencao, order, false);
        return true;
    });
}

std::optional<MaintenanceOrder> MaintenanceStore::get(qint64 idmanutencao) const
{
    const data::Params id { { ":id", idmanutencao } };
    const data::Rows r = data::Rows::fetch(db_,
        "SELECT codveiculo, codfilial, tipo, dataentrada, datasaida, hodometro, codfornec, situacao, descricao"
        " FROM manutencao WHERE idmanutencao = :id",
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
    const data::Rows lines = data::Rows::fetch(db_,
        "SELECT servico, coditem, qtde, valorunitario FROM manutencaoitem WHERE idmanutencao = :id"
        " ORDER BY idmanutencaoitem",
        id);
    for (int i = 0; i < lines.count(); ++i)
        o.itens << ServiceLine { lines.text(i, "servico"), lines.id(i, "coditem"), lines.number(i, "qtde").value_or(0),
            lines.number(i, "valorunitario").value_or(0) };
    return o;
}

void MaintenanceStore::remove(qint64 idmanutencao) const
{
    data::Transaction tx(db_);
    db_.exec("DELETE FROM manutencaoitem WHERE idmanutencao = :id", { { ":id", idmanutencao } });
    db_.exec("DELETE FROM manutencao WHERE idmanutencao = :id", { { ":id", idmanutencao } });
    tx.commit();
}

void MaintenanceStore::close(qint64 idmanutencao, const QDate& datasaida, double hodometro) const
{
    db_.exec("UPDATE manutencao SET situacao = :situacao, datasaida = :datasaida, hodometro = :hodometro"
             " WHERE idmanutencao = :id",
        { { ":situacao", QString(orderClosed) }, { ":datasaida", datasaida }, { ":hodometro", hodometro },
            { ":id", idmanutencao } });
}

void MaintenanceStore::reopen(qint64 idmanutencao) const
{
    db_.exec("UPDATE manutencao SET situacao = :situacao, datasaida = NULL, hodometro = NULL WHERE idmanutencao = :id",
        { { ":situacao", QString(orderOpen) }, { ":id", idmanutencao } });
}

data::ListStatement MaintenanceStore::listStatement(const MaintenanceFilter& f)
{
    data::ListStatement s;
    s.sql = "SELECT m.idmanutencao, v.placa, f.fantasia, m.tipo, m.dataentrada, m.datasaida, m.hodometro,"
            " o.fantasia AS oficina, m.situacao,"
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
    s.columns = { { "OS", data::CellFormat::Integer }, { "Placa" }, { "Filial" }, { "Tipo" },
        { "Entrada", data::CellFormat::Date }, { "Saída", data::CellFormat::Date }, { "Km", data::CellFormat::Integer },
        { "Oficina" }, { "Situação" }, { "Total", data::CellFormat::Money } };
    return s;
}

} // namespace tramonel::upkeep
